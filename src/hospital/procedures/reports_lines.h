#pragma once
// What the report procedures share: the days a report covers and the section's request lines of a
// period, each with the patient's name and kind.
#include "db/Procedures.h"

#include <QDate>

namespace hospital::reports {

// The day a value names (a date, or a month/day/year text); invalid when it names none.
QDate dayOf(const db::ProcCall& c, int i);
// The stored form of the start of a day and of the start of the day after.
QString dayStart(const QDate& d);
QString dayAfter(const QDate& d);

// A select of the section's request lines (?1 revenue code, ?2 from, ?3 before), cancelled lines
// left out (the cancel mark compared as the store compares texts: "c" and "C " are marks too), with PatientName and PatientType ('I' or 'O': an admission number is an in-patient's)
// beside the line's own columns. Used as a sub-query: `from (linesOfPeriod()) l`.
QString linesOfPeriod();
// The binds of linesOfPeriod: revenue code, first day, last day (both days included).
QVariantList periodBinds(const QString& revenue, const QDate& first, const QDate& last);
// The same for a report called with the revenue code, the first and the last day as its first
// three values.
QVariantList periodBinds(const db::ProcCall& c);
// The kind of patient a type column ('I' or 'O') holds, as the reports show it.
QString patientKind(const QString& typeColumn);
// The films of all sizes a line of `table` used ("l" for l.Film1 + ... + l.Film7).
QString filmsUsed(const QString& table);

}  // namespace hospital::reports
