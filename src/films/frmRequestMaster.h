#pragma once
// "Request Inquiry": the patients with requests of the section, searched by admission number or
// last name; the first step of picking a request for its film records.
#include "films/RequestLists.h"

class QComboBox;
class QLineEdit;

class frmRequestMaster : public films::RequestPickList {
    Q_OBJECT
public:
    explicit frmRequestMaster(QWidget* parent = nullptr);

    // Read after the window closed, when Valid: the patient's hospital number and name
    // ("LAST, FIRST MIDDLE"), and the request number of the row chosen.
    QString RecordName() const { return recordName_; }
    QString RequestCode() const { return requestCode_; }

    QComboBox* cmbSearch;
    QLineEdit* txtSearch;

    // Lists the patients for the search mode and text.
    void ListRequestPatients();

protected:
    void Form_Load() override;
    QString takeRow(int row) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString recordName_, requestCode_;
};
