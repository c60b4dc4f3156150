#pragma once
// What the out-patient request entry and the cash request entry share: the OPD and O.R. number
// boxes, the hand-over properties, the HMO test, the doctor's-fee lookup, the requesting-doctor
// check, and the locks of a cash or nursing request at the first showing. A window adds its
// title, its pricing and how it sends a line.
#include "charges/ChargeEntryWindow.h"
#include "charges/ChargePosting.h"

#include <optional>
#include <vector>

namespace charges {

class OutPatientEntryWindow : public ChargeEntryWindow {
    Q_OBJECT
public:
    QLabel* lblRequestCaption;  // the title of the band
    QLineEdit* txtOPDNo;
    QLineEdit* txtORNo;  // an OR number puts the window in OR mode
    QLabel* lblORNo;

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
    bool Check_IfHMO(const QString& IdNum) const;

    // OR mode: the OR box begins with exactly "OR" (its text as it stands, untrimmed).
    bool orMode() const;

    // A cash request handed over: the O.R. or assessment number and the priced lines, written
    // into the box and the grid (rows 1..n), and the statement the lines were read with (the
    // road's own list of the number's lines), which the save reads them through again; the window
    // is then a cash request.
    void setCashLines(const QString& number, const std::vector<ChargeItem>& lines, const db::Statement& linesRead);
    // The cash list's items of the patient's name as the list the number was chosen from read
    // them (after setCashLines): the save looks for the patient's other numbers among them.
    void setCashListRead(const std::optional<std::vector<CashListItem>>& items) { handOverCashList_ = items; }

protected:
    // A line as it was handed over (same row, department, code, quantity and amount): an
    // examination of the assessment or payment, not one added or typed over since.
    bool isHandedOverLine(const Line& line) const override;
    // Why a paid request leaves a line out: only the examinations paid under the O.R. number are
    // saved under it. Empty for any other line, and outside OR mode.
    QString unpaidLineReason(const Line& line) const;

protected:
    OutPatientEntryWindow(Kind kind, const QString& title, QWidget* parent);

    bool isExamDepartment(const QString& department) const override;
    bool examCanEdit(const Morvane::clsOtherRevenueRecord& exam) const override;
    bool LoadDoctorFee(const QString& code) override;
    QString patientNumber() const override;
    void showPatientNumber(const PatientDetails& patient) override;
    bool readyToSave() override;
    void addPatientNumberBoxes(QVBoxLayout* frame) override;
    bool zeroAmountAllowed() const override { return orMode(); }
    bool amountsAreGiven() const override { return orMode() || cashRequest_; }
    void tellMissingQuantity(const Line& line) override;
    ChargeTarget chargeTarget() const override;
    QString savedMessage() const override;
    void Form_Load() override;
    void done(int result) override;

    QString account_, companyClassID_, requestingNurse_, nursingRemarks_, idNum_;
    bool cashRequest_ = false, nursingRequest_ = false;
    // The number and lines of the cash request handed over (line i in grid row i + 1).
    QString handOverNumber_;
    db::Statement handOverLines_;
    std::optional<std::vector<CashListItem>> handOverCashList_;
    std::vector<ChargeItem> handedOver_;
};

}  // namespace charges
