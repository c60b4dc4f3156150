#pragma once
// The pick list of registered out-patients.
#include "db/Statement.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace vb { class FlexGrid; }

class frmRegisteredOPD : public QDialog {
    Q_OBJECT
public:
    explicit frmRegisteredOPD(QWidget* parent = nullptr);
    ~frmRegisteredOPD() override;

    QString ResultCode() const { return resultCode_; }
    void setResultCode(const QString&) {}
    bool Valid() const { return valid_; }
    void setValid(bool) {}
    void setPatientRecord(const QString& v) { patientRecord_ = v; }
    QString PatientRecord() const { return {}; }
    void setPatientType(const QString&) {}

    // The registered out-patients statement: current "1" current registrations only, "0" all;
    // search type "0" by last name, "1" by admission number.
    static db::Statement spOutpatient(const QString& current, const QString& searchType, const QString& searchText);

    // Controls.
    QLabel* lblLabel0 = nullptr;  // "Registered Outpatients"
    QComboBox* cmbSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    QCheckBox* chkCurrent = nullptr;
    vb::FlexGrid* grdTable = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdClose = nullptr;

    void runSearch();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void layoutGrid();
    void selectCurrent();

    QString patientRecord_;
    QString resultCode_;
    bool valid_ = false;
    bool loaded_ = false;
};
