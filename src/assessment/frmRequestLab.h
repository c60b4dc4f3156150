#pragma once
// The laboratory request window: the laboratory exams requested for one patient, added through
// the exam entry and sent to the nursing log book in one save.
#include "assessment/NursingLogBook.h"
#include "assessment/PatientPanel.h"
#include "vb/Form.h"

#include <QStringList>
#include <functional>

class QLineEdit;
class QPushButton;
namespace vb { class FlexGrid; }

namespace assessment {
class frmRequestforLab;

class frmRequestLab : public vb::Form {
    Q_OBJECT
public:
    explicit frmRequestLab(QWidget* parent = nullptr);

    // The rows this window would send, each with its 24 log-book values.
    LogBookRequest Request() const;
    // Runs for each exam entry dialog before it is shown (tests drive it from here).
    void setExamEntryHook(std::function<void(frmRequestforLab&)> hook) { examEntryHook_ = std::move(hook); }

protected:
    void Form_Load() override;

private:
    void optType_Click(bool outpatient);
    void txtPname_Enter();
    void cmdReqDoc_Click();
    void cmdSave_Click();
    void clearOrders();
    void addOrders(const frmRequestforLab& entry);
    QStringList orderedCodes() const;  // the codes of the orders on the window

    PatientPanel panel_;
    QLineEdit *txtDoctorCode, *txtDoctorName;  // txtRequestingDoctor(1), txtRequestingDoctor(0)
    QPushButton *cmdReqDoc, *cmdSave, *cmdExit;
    vb::FlexGrid* mshflexOrders;
    QString patientType_;
    bool hasPatient_ = false;
    bool cashBasisRefused_ = false;  // the patient shown was refused: the account is under cash basis
    DeptPatient patient_;
    KnownFindings known_;  // what the log book showed of each ordered exam when it was entered
    std::function<void(frmRequestforLab&)> examEntryHook_;
};

// The "Laboratory Request" button of the main window.
void RunRequestLab(QWidget* parent);

}  // namespace assessment
