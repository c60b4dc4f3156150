#pragma once
#include "vb/Form.h"
// "Pending Requests": the section's pending ward requests of the nursing stations. A request is
// taken over into the in-patient or out-patient request entry (double-click or Enter), revoked,
// or its consultation form printed. The main window opens it from the pending-request panel.
#include <QDialog>

class QLabel;
class QPushButton;
namespace vb { class FlexGrid; }

// One pending ward request as the list shows it (the list's columns by position).
struct WardRequest {
    QString HospNum;       // 1
    QString IDNum;         // 2: admission number of an in-patient, or OPD number
    QString LastName;      // 3
    QString FirstName;     // 4
    QString MiddleName;    // 5
    QString ItemID;        // 6
    QString ItemDesc;      // 7
    QString HouseStreet;   // 10
    QString Barangay;      // 11
    QString Town;          // 12: town or province
    QString Sex;           // 13: "M" male, anything else female
    QString CivilStatus;   // 14: "0" to "5"
    QString BirthDate;     // 15
    QString Age;           // 16
    QString AdmDate;       // 17
    QString RoomID;        // 18
    QString DoctorID;      // 19
    QString DoctorName;    // 20
    QString Remarks;       // 22
    QString PatientType;   // 23: "I" in-patient, anything else out-patient
    QString RequestNum;    // 24
    QString NurseID;       // 25

    bool inPatient() const { return PatientType == QLatin1String("I"); }
};

class frmNursingRequest : public vb::Form {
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
    QPushButton* cmdCancel;  // "&Cancel Request"
    QPushButton* cmdClose;   // "&Close"
    QLabel* lblTitle;
    QLabel* lblHint;

    void Form_Load() override;
    void LoadPendingRequests();
    void grdRequest_DblClick();
    void Command1_Click();
    void cmdCancel_Click();
    void cmdClose_Click();

protected:

private:
    void takeOver(const WardRequest& request);
    // The room class of an in-patient's room; empty when the room is not found.
    QString roomClassOf(const QString& roomID) const;
    void showDefaultHeadings();
};
