#pragma once
// "Out-Patient Request Entry": charges examinations, doctor's fees and supplies to a registered
// out-patient under a new charge-slip number, or under the OR number of a paid (cash) request.
#include "charges/ChargeEntryWindow.h"

class frmOutPatient : public requests::ChargeEntryWindow {
    Q_OBJECT
public:
    explicit frmOutPatient(QWidget* parent = nullptr);

    QLabel* lblRequestCaption;  // the title of the band
    QLineEdit* txtOPDNo;
    QLineEdit* txtORNo;  // stored hidden; an OR number puts the window in OR mode
    QLabel* lblORNo;
    QLabel* lblBanner;

    // --- the hand-over contract ---
    void setAccount(const QString& v) { account_ = v; }
    QString Account() const { return account_; }
    void setCompanyClassID(const QString& v) { companyClassID_ = v; }
    QString CompanyClassID() const { return companyClassID_; }
    // A cash request: Exam, Price, Quantity and Amount are locked at the first activation.
    void setCashRequest(bool v) { cashRequest_ = v; }
    bool CashRequest() const { return cashRequest_; }
    void setNursingRequest(bool v) { nursingRequest_ = v; }
    bool NursingRequest() const { return nursingRequest_; }
    void setRequestingNurse(const QString& v) { requestingNurse_ = v; }
    QString RequestingNurse() const { return requestingNurse_; }
    void setNursingRemarks(const QString& v) { nursingRemarks_ = v; }
    QString NursingRemarks() const { return nursingRemarks_; }
    // OPD number of a nursing-station request: the lines of that request are listed.
    void setIDNum(const QString& v);
    QString IDNum() const { return idNum_; }
    // True when the registration is charged to an HMO.
    bool Check_IfHMO(const QString& IdNum);

    // OR mode: the OR box begins with exactly "OR".
    bool orMode() const;

protected:
    bool isExamDepartment(const QString& department) const override;
    double examRate(const Morvane::clsOtherRevenueRecord& exam) const override;
    bool examCanEdit(const Morvane::clsOtherRevenueRecord& exam) const override;
    bool LoadDoctorFee(const QString& code) override;
    QString patientNumber() const override;
    void showPatientNumber(const requests::PatientDetails& patient) override;
    bool readyToSave() override;
    void addPatientNumberBoxes(QVBoxLayout* frame) override;
    QString leftOutReason(const Line& line) const override;
    bool zeroAmountAllowed() const override { return orMode(); }
    bool amountsAreGiven() const override { return orMode() || cashRequest_; }
    void tellMissingQuantity(const Line& line) override;
    QString givenReference() const override;
    requests::ChargeTarget chargeTarget() const override;
    void sendLine(requests::ChargePosting& posting, const Line& line, const QString& reference) override;
    QString savedMessage() const override;
    void Form_Load() override;
    void done(int result) override;

private:
    QString account_, companyClassID_, requestingNurse_, nursingRemarks_, idNum_;
    bool cashRequest_ = false, nursingRequest_ = false;
};
