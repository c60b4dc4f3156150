// A list report at hospital scale: a month of 6,000 examinations over many pages. What the user
// waits for: the first page in the viewer, and the whole PDF.
#include "BenchSupport.h"
#include "db/Connection.h"
#include "hospital/Hospital.h"
#include "report/Report.h"
#include "ViewerSupport.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Row count of the generated month. It is bound as the limit of the recursive statement and
// multiplies the iterations in the items figure of the whole-PDF benchmark.
constexpr int kRows = 6000;

// One month's rows go into a single table ordered by ExamNo, followed by the Amount total and the
// row count, so 6,000 rows run over many A4 pages.
const char* kList = R"(# The examinations of one month.
[report]
page = A4 portrait
margins = 12
font = DejaVu Sans 9

[parameters]
Month = text

[table exams]
table = RADIOLOGY.dbo.tbBenchExams
where = Month = {Month}
order = ExamNo
totals = Amount

[formats]
Amount = #,##0.00

[page header]
<p align="center"><b>{{institution.name}}</b></p>
<p align="center"><b>EXAMINATIONS OF THE MONTH</b> {{Month}}</p>

[body]
<table width="100%" cellspacing="0" cellpadding="2" border="1">
<tr><th>No.</th><th>Date</th><th>Hospital No.</th><th>Patient</th><th>Examination</th><th>Amount</th></tr>
{{#exams.rows}}
<tr><td>{{ExamNo}}</td><td>{{ExamDate}}</td><td>{{HospNum}}</td><td>{{PatientName}}</td><td>{{Examination}}</td><td align="right">{{Amount}}</td></tr>
{{/exams.rows}}
</table>
<p align="right"><b>Total {{exams.sum.Amount}}</b> ({{exams.count}} examinations)</p>
)";

// The fixture is built once: the schema, an embedded database in a temporary folder, the generated
// examinations, and the template written beside them.
struct Setup {
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> conn;
    QString list;
    Setup() {
        // The schema is installed before the connection opens and before the create statement that
        // names the RADIOLOGY schema.
        hospital::install(hospital::Data::SchemaOnly);
        conn = db::Connection::openEmbedded({dir.path(), 5000});
        conn->execute(db::sql(QStringLiteral(
            "create table RADIOLOGY.tbBenchExams (Month text collate nocase, ExamNo integer, ExamDate text, HospNum text, "
            "PatientName text, Examination text, Amount real)")));
        // Every row gets month '2024-03', so the Month parameter selects all kRows rows. The day
        // cycles as 1 + i % 31: i = 30 gives 03/31/2024 and i = 31 gives 03/01/2024.
        conn->execute(db::sql(QStringLiteral(
                                  "with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                                  "insert into RADIOLOGY.tbBenchExams select '2024-03', i, printf('03/%02d/2024', 1 + i % 31), "
                                  "printf('%08d', 100000 + i * 7), printf('PATIENT %d, MARIA', i), "
                                  "printf('OBSTETRIC ULTRASOUND, VIEW %d', i % 40), (i % 500) * 2.5 + 650 from n"),
                              {kRows}));
        // f is closed when the constructor ends, which writes the template out before any fill
        // opens it by name.
        QFile f(dir.filePath(QStringLiteral("BenchExams.rpt")));
        f.open(QIODevice::WriteOnly);
        f.write(kList);
        list = f.fileName();
    }
};

// Released before the application and the database layer go (see main).
std::unique_ptr<Setup>& held() {
    // The fixture is held by pointer rather than as a local static object, so main can destroy it
    // at a chosen point.
    static std::unique_ptr<Setup> s;
    return s;
}

Setup& setup() {
    // The fixture is built on the first call, and every later call reuses the same database and
    // template.
    if (!held()) held() = std::make_unique<Setup>();
    return *held();
}

// Each call opens and fills afresh, so every timed iteration pays for template parsing and the
// query.
std::shared_ptr<report::Document> fill() {
    auto rpt = report::Report::open(setup().list);
    rpt->setInstitutionName(QStringLiteral("ST. BRIGID GENERAL HOSPITAL"));
    rpt->logOnTables(QStringLiteral("RADIOLOGY"));
    rpt->setParameterValues({QStringLiteral("2024-03")});
    return rpt->fill(*setup().conn, QStringLiteral("EXAMINATIONS"));
}

// From the print's start (template, rows, layout text) to the viewer holding what `shown` asks
// for: its first page drawn, or every page with the page count shown.
void showInViewer(benchmark::State& state, bench::Shown shown, const char* counter) {
    setup();
    int pages = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const auto viewer = bench::showInViewer(fill(), shown);
        // The time is taken before the loop body ends, so destroying the viewer is not counted
        // (UseManualTime).
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        // This keeps the page count the viewer reports in the last iteration. With FirstPage it is
        // the count known when the first page is shown.
        pages = viewer->pageCount();
    }
    state.counters[counter] = pages;
}

void BM_List6000FirstPageInViewer(benchmark::State& state) { showInViewer(state, bench::Shown::FirstPage, "pages_at_first"); }
BENCHMARK(BM_List6000FirstPageInViewer)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::iterations(5));

void BM_List6000EveryPageInViewer(benchmark::State& state) { showInViewer(state, bench::Shown::EveryPage, "pages"); }
BENCHMARK(BM_List6000EveryPageInViewer)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::iterations(5));

// From the print's start to the whole PDF written.
void BM_List6000WholePdf(benchmark::State& state) {
    setup();
    int pages = 0;
    for (auto _ : state) {
        auto doc = fill();
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QPdfWriter writer(&out);
        writer.setResolution(300);
        doc->render(writer);
        benchmark::DoNotOptimize(out.size());
        // The page count is read after render. The counter keeps the value from the last
        // iteration.
        pages = doc->pageCount();
    }
    state.counters["pages"] = pages;
    // Items are rows times iterations: for example, 5 iterations give 30,000.
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_List6000WholePdf)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));

// The part of both before any layout: template, rows and layout text.
void BM_List6000Fill(benchmark::State& state) {
    setup();
    for (auto _ : state) benchmark::DoNotOptimize(fill());
}
BENCHMARK(BM_List6000Fill)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));

}  // namespace

int main(int argc, char** argv) {
    auto app = bench::offscreenApplication();
    // quiet lives until main returns, so it outlives every use of the handler. The handler is
    // cleared before that.
    bench::QuietDialogs quiet;
    vb::setDialogHandler(&quiet);
    const int status = bench::runSpecified(argc, argv);
    // The fixture (its connection and temporary folder) is released while the handler and the
    // application still exist.
    held().reset();
    vb::setDialogHandler(nullptr);
    return status;
}
