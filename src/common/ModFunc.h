#pragma once
// Shared routines of the module ModFunc. The routines that read the database (the printing, the
// doctor's title) are members of a ModFunc made on the connection they run on; the rest need none.
#include <QString>
#include <QVariantList>

// --- report printing (the report engine) ---
#include "report/Kinds.h"
#include <QPair>
namespace report { class Report; class Table; }
// The full path of a template in the Report folder beside the program, with the workstation's own
// separators: every print opens it and every "is the template there" test looks for it here.
QString ReportTemplatePath(const QString& file);
// The location rule: the part before the first "." replaced by the database name.
void SetTableLogOn(report::Report& rpt, const QString& DatabaseName);
// The same for one table of an open report.
void SetTableLogOn(report::Table& Table, const QString& DatabaseName);

// A print, the one way every window prints: each listed name gives its value to the template's
// parameter fields of that name; fields of other names get nothing.
struct NamedReport {
    QString ReportFile;  // a file name in the Report folder beside the program, or a full path
    QString DatabaseName = QStringLiteral("RADIOLOGY");  // every table of the report is pointed at it
    QString WindowCaption;
    QList<QPair<QString, QVariant>> Parameters;  // name, value
    report::NameMatch Match = report::NameMatch::UpperCase;
    report::Destination Show = report::Destination::ModalViewer;  // or ModelessViewer, or Printer (no viewer)
    // The hospital's name and address also go into the report's two text properties
    // ({{institution.name}}, {{institution.address}}): the slips, request forms, ledger, results,
    // schedule and period reports. The other templates take them as parameters only.
    bool HospitalProperties = false;
    // The viewer options a print switches on (see frmReport):
    bool FitWidth = false;         // the viewer opens at page width: the income reports
    bool AskPrinter = false;       // the viewer's Print asks for the printer: the prints that fill the hospital properties
    bool CloseAfterPrint = false;  // the viewer closes once printed: prints of requests, results, cash and assessments
    bool FindBox = false;          // the viewer offers to find a text in the pages: census and audit prints
};

namespace db { class Connection; }

class ModFunc {
public:
    explicit ModFunc(db::Connection& connection) : conn_(connection) {}

    // Prints it, the report filled through this connection; a missing or broken template, a
    // refused value, a failed read or a print that reached no printer ends in a message and the
    // routine returns false. True once the report was filled and shown, or sent to the printer.
    bool PrintReport(const NamedReport& Print) const;
    // The doctor's title for printed results; "M.D." when there is none or on any error.
    QString GetDoctorTitle(const QString& DoctorID) const;

private:
    db::Connection& conn_;
};

// --- shared routines ---
// The key's character code after upper-casing (keys without a case come back unchanged).
int UpperCaseKey(int keyAscii);
// A file (not a folder) at this path.
bool FileExists(const QString& path);
