/*
 * The cash kind of the out-patient entry window: it shows the O.R. number, prices examinations by
 * HMO status, keeps only the section's lines and saves them as cash lines.
 */
#include "cash/frmCashTrans.h"

#include "common/Globals.h"
#include "components/Morvane.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using namespace charges;

frmCashTrans::frmCashTrans(QWidget* parent)
    : OutPatientEntryWindow(Kind::Cash, QStringLiteral("Cash Patient Request Entry"), parent) {
    setObjectName(QStringLiteral("frmCashTrans"));
    lblORNo->show();
    txtORNo->show();
    // The portable check box appears only when the session's department is named "MRI".
    chkPortable->setVisible(session().DepartmentName == QLatin1String("MRI"));
    lines_->InitGrid();
}

Money frmCashTrans::examRate(const Morvane::clsOtherRevenueRecord& exam) const {
    return Check_IfHMO(txtOPDNo->text()) ? exam.RateB : exam.RateA;
}

QString frmCashTrans::leftOutReason(const Line& line) const {
    // A line of another revenue department is named with this reason, and the section's own lines
    // go on to the unpaid-line check.
    if (line.department != session().DeptRevenueID)
        return QStringLiteral("a cash request holds the section's examinations only");
    return unpaidLineReason(line);
}

QString frmCashTrans::saveLines(ChargePosting& posting, const std::vector<ChargeItem>& lines) { return posting.saveCashLines(lines); }
