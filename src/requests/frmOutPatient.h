#pragma once
// "Out-Patient Request Entry": charges examinations, doctor's fees and supplies to a registered
// out-patient under a new charge-slip number, or under the OR number of a paid (cash) request.
#include "charges/OutPatientEntryWindow.h"

class frmOutPatient : public charges::OutPatientEntryWindow {
    Q_OBJECT
public:
    explicit frmOutPatient(QWidget* parent = nullptr);

    QLabel* lblBanner;

protected:
    Money examRate(const Morvane::clsOtherRevenueRecord& exam) const override;
    QString leftOutReason(const Line& line) const override;
    QString saveLines(charges::ChargePosting& posting, const std::vector<charges::ChargeItem>& lines) override;
};
