// Procedures of the section's master files: examinations, exam groups, coded interpretations and
// the file numbers issued.
#include "db/Error.h"
#include "db/Procedures.h"
#include "Stored.h"

#include <cmath>

namespace {

using hospital::stored::kListLimit;

// A name or code that begins with the text (the text taken literally).
QString prefix(const QString& column, const QString& param) {
    return QStringLiteral("(%1 >= %2 and %1 < %2 || char(1114111))").arg(column, param);
}

// The first free code of a series: the prefix followed by a number of `width` digits.
QString nextCode(const db::ProcCall& c, const QString& table, const QString& column, const QString& head, int width) {
    qlonglong n = c.scalar(QStringLiteral("select count(*) from %1").arg(table)).toLongLong() + 1;
    for (;; ++n) {
        const QString code = head + QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
        if (c.scalar(QStringLiteral("select count(*) from %1 where %2 = ?1").arg(table, column), {code}).toInt() == 0)
            return code;
    }
}

void requireText(const db::ProcCall& c, int i, const QString& what) {
    if (c.trimmed(i).isEmpty()) throw db::Error(QStringLiteral("%1: the %2 is required.").arg(c.name(), what));
}

// RADIOLOGY..spRadio_ViewExams 'revenue','status','text': the examinations of the revenue code
// with the status (A active, I inactive) whose name or code begins with the text.
const db::ProcedureRegistrar viewExams("RADIOLOGY..spRadio_ViewExams", 3, 3, [](db::ProcCall& c) {
    return c.query(QStringLiteral("select OtherRevenueID as Code, OtherRevenue as Exam, SectionID, RateA, RateB, RateC, RateD, "
                                  "RateE, Classification, ReportGroup from BUILD_FILE.tbCoOtherRevenue "
                                  "where RevenueID = ?1 and upper(trim(ifnull(Status, 'A'))) = upper(?2) and (") +
                       prefix(QStringLiteral("OtherRevenue"), QStringLiteral("?3")) + QStringLiteral(" or ") +
                       prefix(QStringLiteral("OtherRevenueID"), QStringLiteral("?3")) +
                       QStringLiteral(") order by OtherRevenue, OtherRevenueID limit %1").arg(kListLimit),
                   {c.trimmed(0), c.trimmed(1).isEmpty() ? QStringLiteral("A") : c.trimmed(1), c.trimmed(2)});
});

// RADIOLOGY..spRadio_SaveExamBuild: revenue, code ("NEW" for a new examination, which gets the
// next code of the revenue code's series), name, section, rates A to E, status, classification,
// exam group. A name is required and every rate must be an amount of 0 or more (an empty rate is
// 0); "inf", "nan" and the like are no amounts.
const db::ProcedureRegistrar saveExam("RADIOLOGY..spRadio_SaveExamBuild", 12, 12, [](db::ProcCall& c) {
    const QString revenue = c.trimmed(0);
    requireText(c, 2, QStringLiteral("examination name"));
    QVariantList rates;
    for (int i = 4; i <= 8; ++i) {
        const QString rate = c.trimmed(i);
        bool ok = rate.isEmpty();
        const double v = ok ? 0.0 : rate.toDouble(&ok);
        if (!ok || !std::isfinite(v) || v < 0)
            throw db::Error(QStringLiteral("%1: a rate must be an amount of 0 or more.").arg(c.name()), db::ErrorKind::BadValue);
        rates << v;
    }
    QString code = c.trimmed(1);
    QVariantList values{code, c.arg(2), c.trimmed(3)};
    values << rates << c.trimmed(9) << c.trimmed(10) << c.trimmed(11) << revenue;
    if (code == QLatin1String("NEW")) {
        code = nextCode(c, QStringLiteral("BUILD_FILE.tbCoOtherRevenue"), QStringLiteral("OtherRevenueID"), revenue, 3);
        values[0] = code;
        c.exec(QStringLiteral("insert into BUILD_FILE.tbCoOtherRevenue (OtherRevenueID, OtherRevenue, SectionID, RateA, RateB, "
                              "RateC, RateD, RateE, Status, Classification, ReportGroup, RevenueID, Fixrate) "
                              "values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, 'Y')"),
               values);
    } else if (c.exec(QStringLiteral("update BUILD_FILE.tbCoOtherRevenue set OtherRevenue = ?2, SectionID = ?3, RateA = ?4, "
                                     "RateB = ?5, RateC = ?6, RateD = ?7, RateE = ?8, Status = ?9, Classification = ?10, "
                                     "ReportGroup = ?11 where OtherRevenueID = ?1 and RevenueID = ?12"),
                      values) == 0) {
        throw db::Error(QStringLiteral("The examination %1 cannot be found.").arg(code));
    }
    return c.query(QStringLiteral("select ?1 as Code"), {code});
});

// radiology..spRadio_SearchReportGroup 'revenue','text': the exam groups of the revenue code whose
// name or code begins with the text (name, code); the group with that very code comes first.
const db::ProcedureRegistrar searchGroups("RADIOLOGY..spRadio_SearchReportGroup", 2, 2, [](db::ProcCall& c) {
    return c.query(QStringLiteral("select ReportGroupName, ReportGroup from RADIOLOGY.tbRadioReportGroup "
                                  "where RevenueID = ?1 and (") +
                       prefix(QStringLiteral("ReportGroupName"), QStringLiteral("?2")) + QStringLiteral(" or ") +
                       prefix(QStringLiteral("ReportGroup"), QStringLiteral("?2")) +
                       QStringLiteral(") order by ReportGroup = ?2 desc, ReportGroupName limit %1").arg(kListLimit),
                   {c.trimmed(0), c.trimmed(1)});
});

// RADIOLOGY..spOB_ViewInterpretation 'revenue','text': coded interpretations of the revenue code
// (or of none) whose description or code begins with the text.
const db::ProcedureRegistrar viewInterpretations("RADIOLOGY..spOB_ViewInterpretation", 2, 2, [](db::ProcCall& c) {
    return c.query(QStringLiteral("select Code, Description, SectionID from RADIOLOGY.tbOBInterpretation "
                                  "where (RevenueID = ?1 or ifnull(RevenueID, '') = '') and (") +
                       prefix(QStringLiteral("Description"), QStringLiteral("?2")) + QStringLiteral(" or ") +
                       prefix(QStringLiteral("Code"), QStringLiteral("?2")) +
                       QStringLiteral(") order by Description, Code limit %1").arg(kListLimit),
                   {c.trimmed(0), c.trimmed(1)});
});

// RADIOLOGY..spOB_InsertInterpret 'revenue','NEW','description','section','text': a new coded
// interpretation under the next free four-digit code. A description is required.
const db::ProcedureRegistrar insertInterpretation("RADIOLOGY..spOB_InsertInterpret", 5, 5, [](db::ProcCall& c) {
    requireText(c, 2, QStringLiteral("description"));
    const QString code = nextCode(c, QStringLiteral("RADIOLOGY.tbOBInterpretation"), QStringLiteral("Code"), QString(), 4);
    c.exec(QStringLiteral("insert into RADIOLOGY.tbOBInterpretation (Code, Description, SectionID, Interpretation, RevenueID) "
                          "values (?1, ?2, ?3, ?4, ?5)"),
           {code, c.arg(2), c.trimmed(3), c.arg(4), c.trimmed(0)});
    return c.query(QStringLiteral("select ?1 as Code"), {code});
});

// RADIOLOGY..spOB_UpdateInterpret 'revenue','code','description','section','text'.
const db::ProcedureRegistrar updateInterpretation("RADIOLOGY..spOB_UpdateInterpret", 5, 5, [](db::ProcCall& c) {
    requireText(c, 2, QStringLiteral("description"));
    if (c.exec(QStringLiteral("update RADIOLOGY.tbOBInterpretation set Description = ?2, SectionID = ?3, Interpretation = ?4 "
                              "where Code = ?1"),
               {c.trimmed(1), c.arg(2), c.trimmed(3), c.arg(4)}) == 0)
        throw db::Error(QStringLiteral("The interpretation %1 cannot be found.").arg(c.trimmed(1)));
    return db::Recordset();
});

// RADIOLOGY..spRadio_LastFileNum 'revenue': the file number issued last under the revenue code.
const db::ProcedureRegistrar lastFileNum("RADIOLOGY..spRadio_LastFileNum", 1, 1, [](db::ProcCall& c) {
    return c.query(QStringLiteral("select FileNum, HospNum, DateCreated from RADIOLOGY.tbRadioFileNum where RevenueID = ?1 "
                                  "order by DateCreated desc, FileNum desc limit 1"),
                   {c.trimmed(0)});
});

// RADIOLOGY..spRadio_ListFileNum 'department','mode','text': file numbers issued (of every series
// when the department is empty): mode "0" latest first, "1" by file number, "2" file numbers that
// begin with the text, "3" patients whose last name begins with it.
const db::ProcedureRegistrar listFileNums("RADIOLOGY..spRadio_ListFileNum", 3, 3, [](db::ProcCall& c) {
    // A department narrows the list to its series (and lets the indexes by series serve it).
    const QString head = QStringLiteral(
        "select FileNum, HospNum, ifnull(LastName, '') || ', ' || ifnull(FirstName, '') || ' ' || ifnull(MiddleName, '') "
        "as PatientName, DateCreated, RevenueID from RADIOLOGY.tbRadioFileNum where ") +
        (c.trimmed(0).isEmpty() ? QStringLiteral("?1 = '' ") : QStringLiteral("RevenueID = ?1 "));
    const QString mode = c.trimmed(1);
    QString tail;
    if (mode == QLatin1String("1")) tail = QStringLiteral("order by FileNum");
    else if (mode == QLatin1String("2")) tail = QStringLiteral("and ") + prefix(QStringLiteral("FileNum"), QStringLiteral("?2")) + QStringLiteral(" order by FileNum");
    else if (mode == QLatin1String("3"))
        tail = QStringLiteral("and ") + prefix(QStringLiteral("LastName"), QStringLiteral("?2")) +
               QStringLiteral(" order by LastName, FirstName, FileNum");
    else tail = QStringLiteral("order by DateCreated desc, FileNum desc");
    QVariantList binds{c.trimmed(0)};
    if (tail.contains(QLatin1String("?2"))) binds << c.trimmed(2);
    return c.query(head + tail + QStringLiteral(" limit %1").arg(kListLimit), binds);
});

}  // namespace
