#pragma once
// "In-Patient Request Entry": charges examinations, doctor's fees and supplies to an admitted
// patient's account under one new charge-slip number, optionally printing the slip at once.
#include "charges/ChargeEntryWindow.h"

namespace Ferrago { struct InpatientRecord; }

class frmInPatient : public charges::ChargeEntryWindow {
    Q_OBJECT
public:
    explicit frmInPatient(QWidget* parent = nullptr);

    QLineEdit* txtAdmNo;
    QLineEdit* txtAdmDate;

    // --- the hand-over contract: a caller sets these before showing the window ---
    // Room class "A".."H" of the patient; selects the examination rate.
    QString RoomClassID() const { return roomClassID_; }
    void setRoomClassID(const QString& v) { roomClassID_ = v; }
    void setRequestingNurse(const QString& v) { requestingNurse_ = v; }
    QString RequestingNurse() const { return requestingNurse_; }
    // The window shows a nursing-station request.
    void setNursingRequest(bool v) { nursingRequest_ = v; }
    bool NursingRequest() const { return nursingRequest_; }
    void setNursingRemarks(const QString& v) { nursingRemarks_ = v; }
    QString NursingRemarks() const { return nursingRemarks_; }
    // Admission number of a nursing-station request (kept in CurrentInPatientID).
    void setIDNum(const QString& v);
    QString CurrentInPatientID() const { return currentInPatientID_; }
    // True when the admission's type is "PZ".
    bool isPirennaPatient(const QString& admissionNumber);

    // Event handlers.
    void txtSname_Accept();

protected:
    bool isExamDepartment(const QString& department) const override;
    Money examRate(const Morvane::clsOtherRevenueRecord& exam) const override;
    bool LoadDoctorFee(const QString& code) override;
    QString patientNumber() const override;
    void showPatientNumber(const charges::PatientDetails& patient) override;
    void addPatientNumberBoxes(QVBoxLayout* frame) override;
    void tellMissingQuantity(const Line& line) override;
    charges::ChargeTarget chargeTarget() const override;
    bool reportsLinesLeftOut() const override;
    QString saveLines(charges::ChargePosting& posting, const std::vector<charges::ChargeItem>& lines) override;
    QString savedMessage() const override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    // The checks of a patient found: a bill closed today, an admission not on file, cash basis.
    // Each refusal is told; false then.
    bool chargesAllowed(const Ferrago::InpatientRecord& patient);

    QString roomClassID_, requestingNurse_, nursingRemarks_;
    bool nursingRequest_ = false;
    QString currentInPatientID_;
    bool accepting_ = false;
};
