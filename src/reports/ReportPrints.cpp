/*
 * Holds the table of period reports and the lookup by code. Each entry names a template, a
 * database, a viewer caption, two viewer flags and a function that turns the two typed dates into
 * named parameters. The file also supplies shared pieces: the version-titled missing-template
 * message, date boxes with optional Enter-as-Tab, the checked-date read-back, the month/day/year
 * formatter, and DailyPreparation. DailyPreparation runs one stored procedure on a borrowed
 * connection before a daily template prints.
 */
#include "reports/ReportPrints.h"

#include "vb/DateBox.h"

#include "common/Globals.h"
#include "common/ModFunc.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"
#include "vb/Dialogs.h"
#include "vb/Runtime.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace reports {

namespace {

// The program's version as its message titles show it.
constexpr int kMajorVersion = 0;
// With these values, VersionTitle ends in " 0.1".
constexpr int kMinorVersion = 1;

// Empty when no user is logged in.
QString employeeName() { return session().CurrentUser ? session().CurrentUser->employeename() : QString(); }

// Enter in a date box moves the focus on, as Tab does; the key itself is dropped.
class EnterAsTab : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Unlike EnterRunsOk, Enter here moves on whatever modifiers are held.
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        auto* box = static_cast<QWidget*>(watched);
        if (QWidget* window = box->window()) {
            // The walk skips widgets that take no Tab focus or are disabled or hidden, and stops
            // when it comes back to the box. A box that is alone in the chain therefore keeps the
            // focus.
            QWidget* next = box->nextInFocusChain();
            while (next && next != box && (!(next->focusPolicy() & Qt::TabFocus) || !next->isEnabled() || !next->isVisible()))
                next = next->nextInFocusChain();
            // The ancestor check keeps the focus from leaving this window.
            if (next && next != box && window->isAncestorOf(next)) next->setFocus(Qt::TabFocusReason);
        }
        // The key is consumed even when no next widget was found.
        return true;
    }
};

}  // namespace

const std::vector<PeriodPrint>& PeriodPrints() {
    using V = NamedValues;
    // hospital() reads the session each time a print is made, not once when the static table is
    // built, so the values follow the current session.
    const auto hospital = [] { return V{{QStringLiteral("Hospital"), session().HospitalName}, {QStringLiteral("Address"), session().HospitalAddress}}; };
    // Built once on the first call. Each entry is code, file, database, caption, fitWidth,
    // testsFile, values. Pointers from FindPeriodPrint stay valid for the program's life. Example
    // for STAT: "01/01/2005" and "01/31/2005" give @StartDate and @EndDate with those exact
    // strings.
    static const std::vector<PeriodPrint> prints = {
        {QStringLiteral("MONTH"), QStringLiteral("MonthlyReport.rpt"), QStringLiteral("RADIOLOGY"), QStringLiteral("MonthlyReport"),
         false, false,
         [=](const QString& b, const QString& e) { return V{{QStringLiteral("FirstDay"), b}, {QStringLiteral("LastDay"), e}} + hospital(); }},
        {QStringLiteral("INCOMEIPD"), QStringLiteral("IncomeReport.rpt"), QStringLiteral("RAdiology"), QStringLiteral("Income Report (IPD)"),
         true, true,
         [](const QString& b, const QString& e) {
             return V{{QStringLiteral("ReportType"), QStringLiteral("MS")}, {QStringLiteral("@StartDate"), b}, {QStringLiteral("@EndDate"), e}};
         }},
        {QStringLiteral("INCOMEOPD"), QStringLiteral("IncomeReport_OPDNewer.rpt"), QStringLiteral("CLINICAL_AREA"),
         QStringLiteral("Income Report (OPD)"), true, true,
         [=](const QString& b, const QString& e) {
             // QList's + appends, so the parameters keep the written order, which must follow the
             // template's order.
             return V{{QStringLiteral("@StartDate"), b}, {QStringLiteral("@EndDate"), e}, {QStringLiteral("@RevenueID"), session().DeptRevenueID}} +
                    hospital();
         }},
        {QStringLiteral("STAT"), QStringLiteral("CensusMOnthly.rpt"), QStringLiteral("RADIOLOGY"), QStringLiteral("Statistical Report"),
         false, true, [](const QString& b, const QString& e) { return V{{QStringLiteral("@StartDate"), b}, {QStringLiteral("@EndDate"), e}}; }},
        {QStringLiteral("STATGROUPED"), QStringLiteral("RadioStatisticalGrouped.rpt"), QStringLiteral("RADIOLOGY"),
         QStringLiteral("Statistical Report"), false, true,
         [=](const QString& b, const QString& e) {
             // STATGROUPED and STATGROUPEDEXAMS pass the same values and differ only in their
             // template.
             return V{{QStringLiteral("@RevenueID"), session().DeptRevenueID}, {QStringLiteral("@StartDate"), b}, {QStringLiteral("@EndDate"), e}} +
                    hospital() + V{{QStringLiteral("PreparedBy"), employeeName()}};
         }},
        {QStringLiteral("STATGROUPEDEXAMS"), QStringLiteral("RadioStatisticalGroupedExams.rpt"), QStringLiteral("RADIOLOGY"),
         QStringLiteral("Statistical Report"), false, true,
         [=](const QString& b, const QString& e) {
             return V{{QStringLiteral("@RevenueID"), session().DeptRevenueID}, {QStringLiteral("@StartDate"), b}, {QStringLiteral("@EndDate"), e}} +
                    hospital() + V{{QStringLiteral("PreparedBy"), employeeName()}};
         }},
        {QStringLiteral("STATPIRENNA"), QStringLiteral("StatPirenna.rpt"), QStringLiteral("RADIOLOGY"),
         QStringLiteral("Statistical Report (PIRENNA)"), false, true,
         [](const QString& b, const QString& e) {
             return V{{QStringLiteral("@RevenueID"), session().DeptRevenueID},
                      {QStringLiteral("@StartDate"), b},
                      {QStringLiteral("@EndDate"), e},
                      {QStringLiteral("PreparedBy"), employeeName()}};
         }},
        {QStringLiteral("STATDOC"), QStringLiteral("MRIStatDoc.rpt"), QStringLiteral("RADIOLOGY"),
         QStringLiteral("Statistical Report by Referring Doctor"), false, true,
         [=](const QString& b, const QString& e) {
             return V{{QStringLiteral("@RevenueID"), session().DeptRevenueID}, {QStringLiteral("@StartDate"), b}, {QStringLiteral("@EndDate"), e}} +
                    hospital() + V{{QStringLiteral("SectionTitle"), QStringLiteral("WOMENS CARE NESTOVIA")}};
         }},
        {QStringLiteral("DOCCONTRIBUTION"), QStringLiteral("DoctorsContribution.rpt"), QStringLiteral("RADIOLOGY"),
         QStringLiteral("Doctors Contribution Report"), false, true,
         [=](const QString& b, const QString& e) {
             // The same values as STATDOC, but with the hospital fields first, because each
             // template reads its fields in its own order.
             return hospital() + V{{QStringLiteral("SectionTitle"), QStringLiteral("WOMENS CARE NESTOVIA")},
                                   {QStringLiteral("@StartDate"), b},
                                   {QStringLiteral("@EndDate"), e},
                                   {QStringLiteral("@RevenueID"), session().DeptRevenueID}};
         }},
    };
    return prints;
}

const PeriodPrint* FindPeriodPrint(const QString& upperCode) {
    // An exact, case-sensitive match in table order, so the caller must upper-case the code first.
    for (const PeriodPrint& p : PeriodPrints())
        if (p.code == upperCode) return &p;
    return nullptr;
}


QString VersionTitle() {
    return QString::fromLatin1(vb::kProgramTitle) + QStringLiteral(" %1.%2").arg(kMajorVersion).arg(kMinorVersion);
}

bool TemplateIsThere(const QString& path) {
    // When the file exists, no message is shown.
    if (FileExists(path)) return true;
    vb::MsgBox(QStringLiteral("The file ") + path + QStringLiteral(" does not exists. Please inform Technical Support."), vb::vbCritical,
               VersionTitle());
    return false;
}

vb::DateBox* DateBox(QWidget* parent, const char* name, bool enterMovesOn) {
    // A null QDate leaves the box empty.
    auto* box = new vb::DateBox(QDate(), parent);
    box->setObjectName(QString::fromLatin1(name));
    if (enterMovesOn) box->installEventFilter(new EnterAsTab(box));
    return box;
}

QDate CheckedDate(vb::DateBox* box) {
    const QDate date = box->checkedDate();
    // Only a valid date is written back, so the box shows it in full. An invalid entry stays as
    // typed.
    if (date.isValid()) box->setDate(date);
    return date;
}

// Example: 5 March 2005 gives "03/05/2005".
QString MonthDayYear(const QDate& d) { return vb::Format(d, QStringLiteral("mm/dd/yyyy")); }

void DailyPreparation::FilmConsumption(const QString& formattedDate, const QString& employeeCode) {
    // The date string and employee code go as positional arguments to a procedure in the RADIOLOGY
    // database. conn_ is a reference, so the connection must outlive this object.
    conn_.execute(db::proc(QStringLiteral("RADIOLOGY..spRadio_InOutDailyRep"), {formattedDate, employeeCode}));
}

void DailyPreparation::FilmWastage(const QString& formattedDate, const QString& employeeCode) {
    conn_.execute(db::proc(QStringLiteral("RADIOLOGY..spRadio_InOutDailyRep_Waste"), {formattedDate, employeeCode}));
}

void DailyPreparation::DailyIn(const QString& formattedDate, const QString& employeeCode) {
    conn_.execute(db::proc(QStringLiteral("RADIOLOGY..spMRI_DailyIn"), {formattedDate, employeeCode}));
}

}  // namespace reports
