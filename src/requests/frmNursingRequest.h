#pragma once
// "Pending Requests": the section's pending ward requests of the nursing stations. A request is
// taken over into the in-patient or out-patient request entry (double-click or Enter), revoked,
// or its consultation form printed. The main window opens it from the pending-request panel.
#include "vb/ListForm.h"
#include "charges/NursingRequests.h"

class QLabel;
class QPushButton;

class frmNursingRequest : public ListForm {
    Q_OBJECT
public:
    explicit frmNursingRequest(QWidget* parent = nullptr);
    ~frmNursingRequest() override;

    // Prints the consultation form of one request (RadioConsultation.rpt, by its @REQUESTNUM).
    void PrintConsultation(const QString& requestNum);

    // The request of a list row (the current row when none is given).
    WardRequest requestAt(int row) const;
    WardRequest currentRequest() const;

    vb::FlexGrid* grdRequest;
    QPushButton* Command1;   // "&Print RequestForm"
    QPushButton* cmdCancel;  // "Cancel &Request"
    QPushButton* cmdClose;   // "&Close"
    QLabel* lblTitle;
    QLabel* lblHint;

    void Form_Load() override;
    void LoadPendingRequests();
    void grdRequest_DblClick();
    void Command1_Click();
    void cmdCancel_Click();
    void cmdClose_Click();

private:
    void takeOver(const WardRequest& request);
    // The three actions work on the current row; an empty list (or the headings alone) has none.
    bool hasRequestRow() const;
};
