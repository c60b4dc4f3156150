/*
 * Loads one examination row through a stored procedure into the members, setting Found_ to tell
 * whether it was there, and answers whether a revenue item's rate is fixed by reading its FixRate
 * mark.
 */
#include "clsLoadExam.h"

#include "db/Connection.h"

void clsLoadExam::LoadExam(const QString& examCode) {
    const db::Recordset rs = connection_.open(db::proc(QStringLiteral("RADIOLOGY..spMRI_LoadExamEntry"), {examCode}));
    // No row leaves every other member holding the previous examination; only Found_ changes.
    if (rs.isEmpty()) {
        Found_ = false;
        return;
    }
    Found_ = true;
    ExamID_ = rs.text("ExamID");
    Exam_ = rs.text("Exam");
    RateA_ = rs.number("RateA");
    RateB_ = rs.number("RateB");
    RateC_ = rs.number("RateC");
    RateD_ = rs.number("RateD");
    RateE_ = rs.number("RateE");
    Status_ = rs.text("Status");
    SectionID_ = rs.text("SectionID");
    Section_ = rs.text("Section");
    ReportGroup_ = rs.text("ReportGroup");
    ReportGroupName_ = rs.text("ReportGroupName");
    Classification_ = rs.text("Classification");
}

bool clsLoadExam::ISExamFixRate(const QString& revenueCode, const QString& itemCode) {
    // Only the section's own items have a fixed-rate mark; any other department's rate is fixed.
    if (revenueCode != QLatin1String("WC")) return true;
    const db::Recordset rs = connection_.open(
        db::sql(QStringLiteral("select isnull(Fixrate,'') [FixRate] from Build_File..tbcootherrevenue where OtherRevenueID = ?"),
                {itemCode}));
    // A missing item counts as fixed, and so does a Null mark, which isnull turns into ''; only a
    // mark of exactly "N" (the comparison is case-sensitive) lets the price be typed.
    return rs.isEmpty() || rs.text("FixRate") != QLatin1String("N");
}
