#pragma once
// The result report: one layout for every formatted result, filled from the form's own
// description. The templates (Report/RadioResult*.rpt, CongenitalAnomaly.rpt) read two data
// sources registered here:
//   ResultHeader  (request number, format code): one row naming the patient, the request, the
//                 physician, the sonologist, the verifier and the interpretation;
//   ResultBoxes   (request number, format code): one row per result box, in the form's focus
//                 order page by page, with a heading row where a page begins (Heading, Caption, Value).
// The format code is the template's own; the request's stored FormType wins when a form serves
// it. The result is read from whichever store holds it.
#include <QDateTime>
#include <QString>
#include <optional>

namespace results {

// The report file of a format code, as the previous results print it; "" for a code without one.
QString reportOfFormType(const QString& formType);

// What the sheet that prints a result holds, as its save just stored it: the values the print
// takes from the sheet rather than from what the database gives back with the result.
struct PrintedFromSheet {
    QString requestNum;
    QString fileNum;
    QDateTime resultDate;
    QString coSonologist;  // the name; empty: none
};

// Prints a result with its report (a file of the Report folder) in a modal viewer captioned
// "RESULT": the request number, the hospital's name and address and the section's heading
// "OBSTETRICS & GYNECOLOGY". The result sheets and the previous results print through it; a
// sheet printing the result it just saved gives what it holds (`sheet`), which the print shows
// for that request.
void printResult(const QString& reportFile, const QString& requestNum, const std::optional<PrintedFromSheet>& sheet = std::nullopt);

// Makes the two data sources known to the report engine (once; later calls do nothing).
void registerResultReport();

}  // namespace results
