#pragma once
// Shared routines of the module ModFunc.
#include <QString>
#include <QVariantList>

// --- report printing (the report engine) ---
namespace report { class Report; }
// The report of the print in progress.
extern report::Report* CurrentReport;
// Opens the template at ReportPath, points its tables at DatabaseName, fills its parameter fields
// in order from Values and shows it in a new report viewer (modally), or prints it.
void ShowReport(const QString& DatabaseName, const QString& ReportPath, const QString& WindowCaption,
                bool ViewerFlag, const QVariantList& Values);
// The location rule: the part before the first "." replaced by the database name.
void SetTableLogOn(report::Report& rpt, const QString& DatabaseName);

// --- shared routines ---
// The key's character code after upper-casing (keys without a case come back unchanged).
int UpperCaseKey(int keyAscii);
// The doctor's title for printed results; "M.D." when there is none or on any error.
QString GetDoctorTitle(const QString& DoctorID);
// A file (not a folder) at this path.
bool FileExists(const QString& path);
