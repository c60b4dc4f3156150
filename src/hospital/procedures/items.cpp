// Procedures of the hospital's code lists: departments (revenue codes), examinations and other
// revenue items, sections, coded interpretations, employees, doctors, dosages, laboratory
// examinations and addresses. Searches are prefix searches written as ranges, so the typed text
// is taken literally and the indexes serve them.
#include "db/Procedures.h"
#include "Stored.h"

namespace {

using hospital::stored::kListLimit;

// The columns of a department as the revenue-code lookup reads them.
const char* const kRevenueColumns =
    "RevenueID, ItemName as Revenue, WithItems, AccountCode, GroupCode, SearchInventory, LocationID, CashCommunication, "
    "InvCode ";

// Departments the section's request lines may use.
db::Recordset searchRevenueCodes(db::ProcCall& c, bool sectionOnly) {
    const QString mode = c.trimmed(1);
    const QString text = c.trimmed(2);
    const QString active = sectionOnly ? QStringLiteral(" and OBActive = 'Y'") : QString();
    if (mode == QLatin1String("1"))
        return c.query(QStringLiteral("select ") + QLatin1String(kRevenueColumns) +
                           QStringLiteral("from BUILD_FILE.tbCoRevenueCode where RevenueID = ?1") + active,
                       {text});
    const QString match = QStringLiteral("((RevenueID >= ?1 and RevenueID < ?1 || char(1114111)) or "
                                         "(ItemName >= ?1 and ItemName < ?1 || char(1114111)))") + active;
    if (mode == QLatin1String("2"))
        return c.query(QStringLiteral("select count(*) as RecCount from BUILD_FILE.tbCoRevenueCode where ") + match, {text});
    return c.query(QStringLiteral("select ItemName as Revenue, RevenueID, LocationID from BUILD_FILE.tbCoRevenueCode "
                                  "where ") + match + QStringLiteral(" order by ItemName limit %1").arg(kListLimit),
                   {text});
}

// radiology..spRadio_SearchRevenueCodes 'section','mode','text': mode "1" the department with that
// code, "2" the count of departments whose code or name begins with the text (RecCount), "0" the
// list of them (name, code, location).
const db::ProcedureRegistrar radioRevenue("RADIOLOGY..spRadio_SearchRevenueCodes", 3, 3,
                                          [](db::ProcCall& c) { return searchRevenueCodes(c, true); });
// radiology..spCash_SearchRevenueCodes: the same over every department of the hospital.
const db::ProcedureRegistrar cashRevenue("RADIOLOGY..spCash_SearchRevenueCodes", 3, 3,
                                         [](db::ProcCall& c) { return searchRevenueCodes(c, false); });

// RADIOLOGY..spMRI_LoadExamEntry 'code': the examination record with its rates, section and
// report group.
const db::ProcedureRegistrar loadExam("RADIOLOGY..spMRI_LoadExamEntry", 1, 1, [](db::ProcCall& c) {
    return c.query(QStringLiteral(
                       "select o.OtherRevenueID as ExamID, o.OtherRevenue as Exam, o.SectionID, s.SectionName as Section, "
                       "o.RateA, o.RateB, o.RateC, o.RateD, o.RateE, o.Status, o.ReportGroup, g.ReportGroupName, "
                       "o.Classification, o.RevenueID "
                       "from BUILD_FILE.tbCoOtherRevenue o "
                       "left join BUILD_FILE.tbCoSection s on s.SectionID = o.SectionID "
                       "left join RADIOLOGY.tbRadioReportGroup g on g.RevenueID = o.RevenueID and g.ReportGroup = o.ReportGroup "
                       "where o.OtherRevenueID = ?1"),
                   {c.trimmed(0)});
});

// A code-list search: "=" the entry with the code itself, otherwise entries whose name (or code)
// begins with the text.
struct CodeList {
    QString select;     // columns and from, ending before the where
    QString codeColumn;
    QString nameColumn;
    QString extra;      // further condition, may use ?2
};

db::Recordset searchList(db::ProcCall& c, const CodeList& l, const QString& mode, const QString& text,
                         const QVariant& extraValue = QVariant()) {
    const QString extra = l.extra.isEmpty() ? QString() : QStringLiteral(" and ") + l.extra;
    QVariantList binds{text};
    if (extra.contains(QLatin1String("?2"))) binds << extraValue;
    if (mode == QLatin1String("="))
        return c.query(l.select + QStringLiteral(" where ") + l.codeColumn + QStringLiteral(" = ?1") + extra, binds);
    const QString column = mode == QLatin1String("#") ? l.codeColumn : l.nameColumn;
    return c.query(l.select + QStringLiteral(" where ") + column + QStringLiteral(" >= ?1 and ") + column +
                       QStringLiteral(" < ?1 || char(1114111)") + extra + QStringLiteral(" order by ") + column +
                       (column == l.codeColumn ? QString() : QStringLiteral(", ") + l.codeColumn) +
                       QStringLiteral(" limit %1").arg(kListLimit),
                   binds);
}

// BUILD_FILE..spSearch_Sections 'mode','text'
const db::ProcedureRegistrar sections("BUILD_FILE..spSearch_Sections", 2, 2, [](db::ProcCall& c) {
    return searchList(c, {QStringLiteral("select SectionName, SectionID from BUILD_FILE.tbCoSection"),
                          QStringLiteral("SectionID"), QStringLiteral("SectionName"), {}},
                      c.trimmed(0), c.trimmed(1));
});

// BUILD_FILE..spSearch_Employees 'mode','text'
const db::ProcedureRegistrar employees("BUILD_FILE..spSearch_Employees", 2, 2, [](db::ProcCall& c) {
    return searchList(c, {QStringLiteral("select LastName, FirstName, MiddleName, EmployeeID, Position "
                                         "from BUILD_FILE.tbCoEmployee"),
                          QStringLiteral("EmployeeID"), QStringLiteral("LastName"), QStringLiteral("ifnull(Status, 'A') = 'A'")},
                      c.trimmed(0), c.trimmed(1));
});

// RADIOLOGY..spSearch_Interpretations 'revenue','section','mode','text': coded interpretations of
// a revenue code and section (an empty one stands for all).
const db::ProcedureRegistrar interpretations("RADIOLOGY..spSearch_Interpretations", 4, 4, [](db::ProcCall& c) {
    const QString where = QStringLiteral("(?3 = '' or RevenueID = ?3 or ifnull(RevenueID, '') = '') and "
                                         "(?4 = '' or SectionID = ?4 or ifnull(SectionID, '') = '')");
    const QString mode = c.trimmed(2);
    const QString text = c.trimmed(3);
    const QString head = QStringLiteral("select Description, Code, SectionID, Interpretation from RADIOLOGY.tbOBInterpretation where ");
    if (mode == QLatin1String("="))
        return c.query(head + QStringLiteral("Code = ?1 and ") + where, {text, QVariant(), c.trimmed(0), c.trimmed(1)});
    const QString column = mode == QLatin1String("#") ? QStringLiteral("Code") : QStringLiteral("Description");
    return c.query(head + column + QStringLiteral(" >= ?1 and ") + column + QStringLiteral(" < ?1 || char(1114111) and ") +
                       where + QStringLiteral(" order by ") + column + QStringLiteral(" limit %1").arg(kListLimit),
                   {text, QVariant(), c.trimmed(0), c.trimmed(1)});
});

// BUILD_FILE..spSearch_Doctors 'active','mode','text': doctors; active "1" leaves out inactive ones.
const db::ProcedureRegistrar doctors("BUILD_FILE..spSearch_Doctors", 3, 3, [](db::ProcCall& c) {
    const bool active = c.trimmed(0) == QLatin1String("1");
    return searchList(c, {QStringLiteral("select LastName, FirstName, MiddleName, DoctorID, Specialty from BUILD_FILE.tbCoDoctor"),
                          QStringLiteral("DoctorID"), QStringLiteral("LastName"),
                          active ? QStringLiteral("ifnull(Status, 'A') = 'A'") : QString()},
                      c.trimmed(1), c.trimmed(2));
});

// BUILD_FILE..spSearch_Addresses 'mode','text': towns and provinces by town or address code.
const db::ProcedureRegistrar addresses("BUILD_FILE..spSearch_Addresses", 2, 2, [](db::ProcCall& c) {
    return searchList(c, {QStringLiteral("select Town, ZipCode, Province from BUILD_FILE.tbCoAddress"),
                          QStringLiteral("ZipCode"), QStringLiteral("Town"), {}},
                      c.trimmed(0), c.trimmed(1));
});

// BUILD_FILE..spSearch_Dosages 'mode','text'
const db::ProcedureRegistrar dosages("BUILD_FILE..spSearch_Dosages", 2, 2, [](db::ProcCall& c) {
    return searchList(c, {QStringLiteral("select Dosage, DosageID, Frequency from BUILD_FILE.tbCoDosage"),
                          QStringLiteral("DosageID"), QStringLiteral("Dosage"), {}},
                      c.trimmed(0), c.trimmed(1));
});

// BUILD_FILE..spSearch_LabExams 'active','mode','text'
const db::ProcedureRegistrar labExams("BUILD_FILE..spSearch_LabExams", 3, 3, [](db::ProcCall& c) {
    const bool active = c.trimmed(0) == QLatin1String("1");
    return searchList(c, {QStringLiteral("select LabExam, LabexamID, LabSectionID, RateA, RateB, RateC, RateD, RateE, RateF "
                                         "from BUILD_FILE.tbCoLabExam"),
                          QStringLiteral("LabexamID"), QStringLiteral("LabExam"),
                          active ? QStringLiteral("ifnull(Status, 'A') = 'A'") : QString()},
                      c.trimmed(1), c.trimmed(2));
});

// BUILD_FILE..spSearch_OtherRevenue 'department','active','mode','text': the items of a department.
const db::ProcedureRegistrar otherRevenue("BUILD_FILE..spSearch_OtherRevenue", 4, 4, [](db::ProcCall& c) {
    const bool active = c.trimmed(1) == QLatin1String("1");
    QString extra = QStringLiteral("RevenueID = ?2");
    if (active) extra += QStringLiteral(" and ifnull(Status, 'A') = 'A'");
    return searchList(c, {QStringLiteral("select OtherRevenue, OtherRevenueID, Fixrate, RateA, RateB, RateC, RateD, RateE, "
                                         "RateF, Rateg, RateH from BUILD_FILE.tbCoOtherRevenue"),
                          QStringLiteral("OtherRevenueID"), QStringLiteral("OtherRevenue"), extra},
                      c.trimmed(2), c.trimmed(3), c.trimmed(0));
});

}  // namespace
