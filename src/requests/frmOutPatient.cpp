/*
 * Builds the out-patient request entry window on the shared entry window with Kind::OutPatient and
 * adds a "REGULAR PATIENT" banner. It supplies three hooks: the rate an examination charges, why a
 * line is left out of a save, and which posting routine stores the lines.
 */
#include "requests/frmOutPatient.h"

#include "common/Globals.h"
#include "components/Morvane.h"
#include "vb/Runtime.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

using namespace charges;

frmOutPatient::frmOutPatient(QWidget* parent)
    : OutPatientEntryWindow(Kind::OutPatient, QStringLiteral("Out-Patient Request Entry"), parent) {
    setObjectName(QStringLiteral("frmOutPatient"));

    lblBanner = new QLabel(QStringLiteral("REGULAR PATIENT"), this);
    lblBanner->setObjectName(QStringLiteral("lblBanner"));
    QFont banner(QStringLiteral("Arial"));
    banner.setPointSizeF(15.75);
    banner.setBold(true);
    lblBanner->setFont(banner);
    lblBanner->setAutoFillBackground(true);
    vb::setBackColor(lblBanner, vb::color(0x00FFE0C0));
    vb::setForeColor(lblBanner, vb::color(0x00800000));
    lblBanner->setAlignment(Qt::AlignCenter);
    // The banner goes at position 1 of the window's vertical layout; if the layout is not a
    // QVBoxLayout, no insertion is made.
    if (auto* root = qobject_cast<QVBoxLayout*>(layout())) root->insertWidget(1, lblBanner);

    // Loading.
    chkPortable->setVisible(session().DepartmentName == QLatin1String("OB"));
    lines_->InitGrid();
    showLegend(false);
}

Money frmOutPatient::examRate(const Morvane::clsOtherRevenueRecord& exam) const { return exam.RateA; }

QString frmOutPatient::leftOutReason(const Line& line) const {
    // This check runs before the unpaid-line check, so a doctor's fee on a paid (OR) request
    // reports this reason rather than the unpaid one.
    if (kindOf(line) == LineKind::DoctorFee && orMode()) return QStringLiteral("doctor's fees are not charged on a paid (OR) request");
    if (const QString unpaid = unpaidLineReason(line); !unpaid.isEmpty()) return unpaid;
    return ChargeEntryWindow::leftOutReason(line);
}

QString frmOutPatient::saveLines(ChargePosting& posting, const std::vector<ChargeItem>& lines) {
    // Nursing lines are posted as ward lines; all other lines go through the out-patient posting.
    return nursingLines() ? posting.saveWardLines(lines) : posting.saveOutPatientLines(lines);
}
