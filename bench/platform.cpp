// What the windows do most, on a register of hospital size: binding a large list into a grid,
// a stored-procedure round trip and a plain query through the dialect rewriter.
// The baseline is the sqlite3 command-line tool reading the same rows in the same run.
#include "db/Connection.h"
#include "hospital/Hospital.h"
#include "vb/FlexGrid.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kRows = 100000;

struct Register {
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> conn;
    Register() {
        hospital::install(hospital::Data::SchemaOnly);
        conn = db::Connection::openEmbedded({dir.path(), 5000});
        conn->execute(db::sql(QStringLiteral(
            "create table RADIOLOGY.tbBenchList (RequestNum integer primary key, HospNum text collate nocase, "
            "PatientName text collate nocase, Description text collate nocase, Amount real)")));
        db::Transaction t(*conn);
        conn->execute(db::sql(QStringLiteral(
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 100000) "
            "insert into RADIOLOGY.tbBenchList select i, printf('%08d', i * 7 % 1000003), "
            "printf('PATIENT %d, GIVEN NAME %d', i, i % 977), printf('PELVIC ULTRASOUND %d', i % 40), (i % 5000) * 1.25 from n")));
        t.commit();
        for (int i = 0; i < 200; ++i)
            conn->execute(db::sql(QStringLiteral("insert into STATION.tbNurseRequest (RevenueID, Status) values (?, ?)"),
                                  {i % 3 ? QStringLiteral("WC") : QStringLiteral("XR"), i % 2 ? QStringLiteral("P") : QStringLiteral("S")}));
    }
    QString file(const char* db) const { return QDir(dir.path()).filePath(QString::fromLatin1(db) + QStringLiteral(".db")); }
};

Register& reg() {
    static Register r;
    return r;
}

const QString kListQuery = QStringLiteral("select RequestNum, HospNum, PatientName, Description, Amount from RADIOLOGY..tbBenchList");

void BM_Sqlite3CliReads100kRows(benchmark::State& state) {
    const QString cmd = QStringLiteral("sqlite3 -batch '%1' 'select RequestNum, HospNum, PatientName, Description, Amount from tbBenchList' > /dev/null")
                            .arg(reg().file("RADIOLOGY"));
    for (auto _ : state) {
        if (std::system(cmd.toLocal8Bit().constData()) != 0) state.SkipWithError("sqlite3 failed");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_Sqlite3CliReads100kRows)->Unit(benchmark::kMillisecond);

void BM_OpenAndBind100kRowsIntoFlexGrid(benchmark::State& state) {
    vb::FlexGrid grid;
    for (auto _ : state) {
        db::Recordset rs = reg().conn->open(db::sql(kListQuery));
        grid.bind(rs);
        benchmark::DoNotOptimize(grid.Rows());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_OpenAndBind100kRowsIntoFlexGrid)->Unit(benchmark::kMillisecond);

void BM_Open100kRows(benchmark::State& state) {
    for (auto _ : state) {
        db::Recordset rs = reg().conn->open(db::sql(kListQuery));
        benchmark::DoNotOptimize(rs.recordCount());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_Open100kRows)->Unit(benchmark::kMillisecond);

void BM_Bind100kRowsModelOnly(benchmark::State& state) {
    db::Recordset rs = reg().conn->open(db::sql(kListQuery));
    vb::FlexGridModel model;
    for (auto _ : state) {
        model.bind(rs);
        benchmark::DoNotOptimize(model.rows());
    }
}
BENCHMARK(BM_Bind100kRowsModelOnly)->Unit(benchmark::kMillisecond);

void BM_ProcedureRoundTrip(benchmark::State& state) {
    for (auto _ : state) {
        db::Recordset rs = reg().conn->open(db::proc(QStringLiteral("RADIOLOGY..spRadio_CheckPending"), {QStringLiteral("WC")}));
        benchmark::DoNotOptimize(rs.text(0));
    }
}
BENCHMARK(BM_ProcedureRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_PlainQueryThroughRewriter(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        db::Recordset rs = reg().conn->open(db::sql(QStringLiteral("select isnull(PatientName,'') as Name, Amount from Radiology.dbo.tbBenchList where RequestNum = ?"),
                                                    {(i++ % kRows) + 1}));
        benchmark::DoNotOptimize(rs.text(0));
    }
}
BENCHMARK(BM_PlainQueryThroughRewriter)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    reg();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
