#pragma once
// What the report dialogs print: the period reports of the date-range dialog, the daily reports
// with their preparations on the server, and the dialogs' shared pieces (the date boxes, the
// missing-template message).
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

class QLineEdit;
namespace db { class Connection; }

namespace vb { class DateBox; }

namespace reports {

// The values of a print by the names of the template's parameter fields.
using NamedValues = QList<QPair<QString, QVariant>>;

// A period report of the date-range dialog.
struct PeriodPrint {
    QString code;       // the upper-cased report code that chooses it
    QString file;       // its template in the Report folder
    QString database;   // passed exactly as written
    QString caption;    // of the viewer
    bool fitWidth = false;  // the viewer opens at page width
    bool testsFile = true;  // the template is looked for before printing
    // The values by the template's field names, in its order, from the two dates as typed.
    std::function<NamedValues(const QString& beginning, const QString& ending)> values;
};
// The positional period reports, in the order the codes are compared; nullptr for a code that
// is none of them.
const std::vector<PeriodPrint>& PeriodPrints();
const PeriodPrint* FindPeriodPrint(const QString& upperCode);

// "The file <path> does not exists. Please inform Technical Support.", critical icon, titled
// with the program's title and version; gives false when the template is missing.
bool TemplateIsThere(const QString& path);
// The title of that message: the program's title, a blank, major.minor.
QString VersionTitle();

// A date box of the report dialogs: the program's one date box (vb::DateBox, with its calendar),
// empty; Enter moves on as Tab does when asked.
vb::DateBox* DateBox(QWidget* parent, const char* name, bool enterMovesOn);
// The date a box holds, written in full ("1/5/2026" becomes "01/05/2026"), or (with "Invalid
// date <text>." shown, critical icon, and the focus put back in the box) an invalid date.
QDate CheckedDate(vb::DateBox* box);
// The month/day/year form of a date: "03/05/2005".
QString MonthDayYear(const QDate& d);

// The server-side preparations of the daily reports: each leaves the rows of one user's print
// of one day for the template to read.
class DailyPreparation {
public:
    explicit DailyPreparation(db::Connection& connection) : conn_(connection) {}
    void FilmConsumption(const QString& formattedDate, const QString& employeeCode);  // spRadio_InOutDailyRep
    void FilmWastage(const QString& formattedDate, const QString& employeeCode);      // spRadio_InOutDailyRep_Waste
    void DailyIn(const QString& formattedDate, const QString& employeeCode);          // spMRI_DailyIn

private:
    db::Connection& conn_;
};

}  // namespace reports
