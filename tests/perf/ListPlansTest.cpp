// The lists the windows show over the hospital's history read through indexes that match their
// filter and order: every statement a list's procedure runs is explained, and no step may walk
// a whole table (SQLite's "SCAN <table>"), only the small intermediate results a statement builds
// for itself (named per list). Nor may a list walk a range of an index and then sort what it
// found (the whole range is read before the first row comes, so the list grows with the
// history), nor walk a range with no LIMIT to stop it, unless the range is bounded by what the
// list is (a week, one patient), said per list. The planner is shown the statistics of a
// hospital-sized store.
#include "db/Connection.h"
#include "db/Sqlite.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

using support::TestDatabase;

namespace {

struct Explained {
    QString sql;
    QStringList plan;  // the detail of each step
};

// Explains every statement run while it lives.
class PlanRecorder {
public:
    PlanRecorder() {
        db::sqlite::setStatementObserver([this](sqlite3* handle, const QString& sql, const QVariantList& values) {
            const QString head = sql.trimmed().left(6).toLower();
            if (head != QLatin1String("select") && !head.startsWith(QLatin1String("with"))) return;
            const db::Recordset rs = db::sqlite::run(handle, QStringLiteral("explain query plan ") + sql, values, true).rows;
            Explained e{sql, {}};
            const int detail = rs.fieldIndex(QStringLiteral("detail"));
            for (int r = 0; r < rs.recordCount(); ++r) e.plan << rs.cellText(r, detail);
            explained.push_back(e);
        });
    }
    ~PlanRecorder() { db::sqlite::setStatementObserver({}); }
    PlanRecorder(const PlanRecorder&) = delete;
    PlanRecorder& operator=(const PlanRecorder&) = delete;
    std::vector<Explained> explained;
};

// The steps of a plan that walk something whole, other than a subquery's own rows and the names
// allowed.
QStringList fullScans(const QStringList& plan, const QStringList& allowed) {
    static const QRegularExpression scan(QStringLiteral("^SCAN (\\S+)"));
    QStringList out;
    for (const QString& step : plan) {
        const QRegularExpressionMatch m = scan.match(step);
        // A constant row, or the rows a subquery of the statement gave.
        if (!m.hasMatch() || m.captured(1) == QLatin1String("CONSTANT") || m.captured(1).startsWith(QLatin1String("(subquery-"))) continue;
        if (!allowed.contains(m.captured(1), Qt::CaseInsensitive)) out << step;
    }
    return out;
}

// The steps of a statement that walk a range with no bound: every range walk (an index searched
// with < or >) when the statement sorts all its rows afterwards (a temporary tree for its whole
// order) or has no LIMIT. A statement whose ranges are bounded by what the list is passes
// boundedRanges.
QStringList unboundedRanges(const QString& sql, const QStringList& plan, bool boundedRanges) {
    static const QRegularExpression range(QStringLiteral("^SEARCH \\S+ .*\\([^)]*[<>][^)]*\\)"));
    static const QRegularExpression limit(QStringLiteral("\\blimit\\b"), QRegularExpression::CaseInsensitiveOption);
    // Sorting a block of rows the walk gave in the order's first terms (RIGHT PART OF) waits for
    // one block, not for the whole walk.
    static const QRegularExpression sorts(QStringLiteral("^USE TEMP B-TREE FOR ORDER BY"));
    const bool sorted = std::any_of(plan.begin(), plan.end(), [](const QString& step) { return sorts.match(step).hasMatch(); });
    QStringList out;
    if (boundedRanges) return out;
    for (const QString& step : plan)
        if (range.match(step).hasMatch() && (sorted || !limit.match(sql).hasMatch()))
            out << step + (sorted ? QStringLiteral(" (then sorted)") : QStringLiteral(" (no limit)"));
    return out;
}

struct ListCase {
    const char* list;        // as the user knows it
    const char* procedure;
    QVariantList values;
    QStringList allowed;     // a statement's own intermediate results, which may be walked whole
    bool boundedRanges = false;  // its ranges are bounded by what the list is
    const char* setup = nullptr;  // rows the list needs to take the road it is checked on
};

// A name shared by more patients than a list by name reads one by one.
const char* const kManySantos =
    "with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
    "insert into PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, Sex) select printf('S%08d', i), printf('SANTOS%d', i), 'ANA', 'F' from n";

// A hospital-number prefix shared by more patients than the pick list by number reads one by one,
// each with a current registration.
const char* const kManyNumbered =
    "with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
    "insert into PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, Sex) select printf('7%08d', i), 'SANTOS', 'ANA', 'F' from n;\n"
    "insert into PATIENT_DATA.tbOutPatient (IdNum, HospNum, AdmDate) "
    "select printf('OPD7%07d', substr(HospNum, 2)), HospNum, '2024-10-01 08:00:00' from PATIENT_DATA.tbMaster where HospNum like '7%'";

const ListCase kLists[] = {
    {"patient pick list by last name", "PATIENT_DATA..spSearch_Outpatients", {QStringLiteral("N"), QStringLiteral("SAN")}, {}},
    // A number of few patients reads each patient's registrations and sorts them: bounded by the
    // number of patients the procedure counts first; each half of the list stops at the limit.
    {"patient pick list by number", "PATIENT_DATA..spSearch_Outpatients", {QStringLiteral("#"), QStringLiteral("1000")}, {}, true},
    // A number of many patients walks the current registrations in number order under the limit
    // (the walk of o); what the list sorts are the two halves' 500 each.
    {"patient pick list by a number of many patients", "PATIENT_DATA..spSearch_Outpatients",
     {QStringLiteral("#"), QStringLiteral("7")}, {QStringLiteral("o")}, true, kManyNumbered},
    {"patient by registration number", "PATIENT_DATA..spSearch_Outpatients", {QStringLiteral("="), QStringLiteral("OPD1")}, {}},
    {"admitted patients by last name", "PATIENT_DATA..spSearch_Inpatients", {QStringLiteral("N"), QStringLiteral("SAN")}, {}},
    {"admitted patient by admission number", "PATIENT_DATA..spSearch_Inpatients", {QStringLiteral("="), QStringLiteral("IPD1")}, {}},
    // As the patient pick list by number.
    {"admitted patients by number", "PATIENT_DATA..spSearch_Inpatients", {QStringLiteral("#"), QStringLiteral("IPD1")}, {}, true},
    {"registered out-patients by last name", "RADIOLOGY..spGlobal_RegisteredOPD",
     {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("SAN")}, {}},
    {"registered out-patient by number", "RADIOLOGY..spGlobal_RegisteredOPD",
     {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("OPD1")}, {}},
    // A name of few patients reads each patient's lines and sorts them: bounded by the number of
    // patients the procedure counts first.
    {"requests by last name", "RADIOLOGY..spOB_SearchRequest", {QStringLiteral("1"), QStringLiteral("WC"), QStringLiteral("SAN")}, {}, true},
    // A name of many patients walks the newest lines in order under the limit; what it sorts are
    // the 500 it listed, and its range is the name's patients, gathered once into a set.
    {"requests by a name of many patients", "RADIOLOGY..spOB_SearchRequest",
     {QStringLiteral("1"), QStringLiteral("WC"), QStringLiteral("SAN")}, {QStringLiteral("listed")}, true, kManySantos},
    {"requests by charge slip", "RADIOLOGY..spOB_SearchRequest", {QStringLiteral("2"), QStringLiteral("WC"), QStringLiteral("C1")}, {}},
    {"request by number", "RADIOLOGY..spOB_SearchRequest", {QStringLiteral("0"), QStringLiteral("WC"), QStringLiteral("12")}, {}},
    {"requests to cancel by last name", "RADIOLOGY..spOB_SearchRequestCancel",
     {QStringLiteral("1"), QStringLiteral("WC"), QStringLiteral("SAN")}, {}},
    {"request-form list", "RADIOLOGY..spOB_RequestTransaction", {QStringLiteral("WC")},
     {QStringLiteral("recent"), QStringLiteral("statuses"), QStringLiteral("listed")}, true},  // one week
    {"request form lines", "RADIOLOGY..spOB_RequestForm", {QStringLiteral("WC"), QStringLiteral("000000001"), QStringLiteral("OR77")}, {}},
    {"pending ward requests", "RADIOLOGY..spOB_NurseRequest", {}, {}},
    {"pending ward requests count", "RADIOLOGY..spRadio_CheckPending", {QStringLiteral("WC")}, {}},
    {"patients with results by last name", "RADIOLOGY..spOB_ResultMaster", {QStringLiteral("1"), QStringLiteral("WC"), QStringLiteral("SAN")}, {}},
    // Walks the requests of every admission number beginning with the text, then sorts the
    // patients by name: grows with the history, as the pick lists by number.
    {"patients with results by number", "RADIOLOGY..spOB_ResultMaster", {QStringLiteral("0"), QStringLiteral("WC"), QStringLiteral("OPD1")}, {}, true},
    {"one patient's results", "RADIOLOGY..spOB_ResultFile", {QStringLiteral("000000001"), QStringLiteral("WC")}, {}},
    {"file numbers by owner", "RADIOLOGY..spSearch_FileNums", {QStringLiteral("WC"), QStringLiteral("N"), QStringLiteral("SAN")}, {}},
    {"file numbers by number", "RADIOLOGY..spSearch_FileNums", {QStringLiteral("WC"), QStringLiteral("#"), QStringLiteral("12")}, {}},
};

// A second connection on the store, whose planner sees the history tables at hospital scale (the
// statistics are read with the schema).
std::unique_ptr<db::Connection> atHospitalScale(TestDatabase& db) {
    db.exec(QStringLiteral("analyze"));
    QFile stats(QStringLiteral(NESTOVIA_SOURCE_DIR "/tests/perf/hospital_scale_stats.sql"));
    EXPECT_TRUE(stats.open(QIODevice::ReadOnly));
    db.exec(QString::fromUtf8(stats.readAll()));
    return db.openAnother();
}

std::string report(const std::vector<Explained>& explained) {
    std::string out;
    for (const Explained& e : explained) {
        out += "\n  " + e.sql.left(300).toStdString();
        for (const QString& step : e.plan) out += "\n    " + step.toStdString();
    }
    return out;
}

}  // namespace

class ListPlans : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListPlans, EveryStatementReadsThroughAnIndex) {
    const ListCase& c = GetParam();
    TestDatabase db;
    if (c.setup) db.exec(QString::fromLatin1(c.setup));
    const auto connection = atHospitalScale(db);
    PlanRecorder recorder;
    connection->open(db::proc(QString::fromLatin1(c.procedure), c.values));
    ASSERT_FALSE(recorder.explained.empty()) << c.list << ": no statement was run";
    for (const Explained& e : recorder.explained) {
        const QStringList scans = fullScans(e.plan, c.allowed);
        EXPECT_TRUE(scans.isEmpty()) << c.list << ": " << scans.join(QStringLiteral("; ")).toStdString() << report({e});
        const QStringList ranges = unboundedRanges(e.sql, e.plan, c.boundedRanges);
        EXPECT_TRUE(ranges.isEmpty()) << c.list << ": " << ranges.join(QStringLiteral("; ")).toStdString() << report({e});
    }
}

INSTANTIATE_TEST_SUITE_P(AtHospitalScale, ListPlans, ::testing::ValuesIn(kLists), [](const auto& tested) {
    QString name = QString::fromLatin1(tested.param.list);
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    return QString::number(tested.index).rightJustified(2, QLatin1Char('0')).toStdString() + "_" + name.toStdString();
});

// The check itself: a list that filters on an unindexed expression is caught.
TEST(ListPlansCheck, AWholeTableWalkIsCaught) {
    TestDatabase db;
    PlanRecorder recorder;
    db.conn().open(db::sql(QStringLiteral("select HospNum from PATIENT_DATA..tbMaster where upper(LastName) like 'SAN%' order by LastName")));
    ASSERT_EQ(recorder.explained.size(), 1u);
    EXPECT_FALSE(fullScans(recorder.explained[0].plan, {}).isEmpty()) << report(recorder.explained);
    recorder.explained.clear();
    db.conn().open(db::sql(QStringLiteral("select HospNum from PATIENT_DATA..tbMaster where LastName >= 'SAN' and LastName < 'SAO' order by LastName")));
    ASSERT_EQ(recorder.explained.size(), 1u);
    EXPECT_TRUE(fullScans(recorder.explained[0].plan, {}).isEmpty()) << report(recorder.explained);
}

// The check of ranges: a prefix walked and then sorted by another column is caught, and so is a
// prefix walked with no limit; walked in its index's order under a limit it passes.
TEST(ListPlansCheck, ARangeSortedOrWalkedWithoutALimitIsCaught) {
    TestDatabase db;
    PlanRecorder recorder;
    const auto plan = [&](const char* sql) {
        recorder.explained.clear();
        db.conn().open(db::sql(QString::fromLatin1(sql)));
        EXPECT_EQ(recorder.explained.size(), 1u);
        return recorder.explained.empty() ? QStringList() : unboundedRanges(recorder.explained[0].sql, recorder.explained[0].plan, false);
    };
    EXPECT_FALSE(plan("select RequestNum from RADIOLOGY..tbKRAVRequest where RefNum >= 'C1' and RefNum < 'C2' "
                      "order by TransDate desc limit 500").isEmpty());
    EXPECT_FALSE(plan("select RequestNum from RADIOLOGY..tbKRAVRequest where RefNum >= 'C1' and RefNum < 'C2'").isEmpty());
    EXPECT_TRUE(plan("select RequestNum from RADIOLOGY..tbKRAVRequest where RefNum >= 'C1' and RefNum < 'C2' "
                     "order by RefNum limit 500").isEmpty());
    EXPECT_TRUE(plan("select RequestNum from RADIOLOGY..tbKRAVRequest where RefNum = 'C1W' order by TransDate").isEmpty());
}
