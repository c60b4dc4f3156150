#pragma once
// "Cash Patient Request Entry": the examinations of a paying or walk-in patient, priced and saved
// as the section's cash requests under the O.R. number of a paid assessment or a new charge-slip
// number. Filled by the cash patient selection, with an assessment's lines when it has one.
#include "charges/OutPatientEntryWindow.h"

class frmCashTrans : public charges::OutPatientEntryWindow {
    Q_OBJECT
public:
    explicit frmCashTrans(QWidget* parent = nullptr);

protected:
    // An HMO patient's examinations are priced at the second rate.
    Money examRate(const Morvane::clsOtherRevenueRecord& exam) const override;
    // Only the section's examinations are saved: other lines are named before the save.
    QString leftOutReason(const Line& line) const override;
    QString saveLines(charges::ChargePosting& posting, const std::vector<charges::ChargeItem>& lines) override;
};
