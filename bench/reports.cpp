// The section's period reports over a year of a busy section: 360,000 request lines of 2024
// (about a thousand a day) for 20,000 patients, generated once into a temporary folder (or
// NESTOVIA_BENCH_DIR). The monthly transaction report of one month (about 30,000 lines) is timed
// to its first page and to its whole PDF; the statistical report of the whole year beside it.
// The templates are those of the Report folder beside the program.
#include "BenchSupport.h"
#include "db/Connection.h"
#include "hospital/Hospital.h"
#include "report/Report.h"
#include "ViewerSupport.h"
#include "vb/Runtime.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const int kPatients = bench::sized(20000);
const int kAdmitted = bench::sized(2000);  // the first patients are in-patients
const int kLines = bench::sized(360000);

struct Section {
    QTemporaryDir dir;
    QString folder;  // the store, and the PDF written last (kept to be looked at)
    std::unique_ptr<QApplication> app;
    std::unique_ptr<db::Connection> conn;

    Section() {
        app = bench::offscreenApplication();
        hospital::install(hospital::Data::SchemaOnly);
        folder = bench::ownFolder(dir, QStringLiteral("reports"));
        conn = db::Connection::openEmbedded({folder, 5000});
        QElapsedTimer t;
        t.start();
        if (conn->open(db::sql(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVRequest"))).number(0) < kLines) generate(*conn);
        std::fprintf(stderr, "section ready in %.1f s: %d request lines of 2024, %d patients\n", t.elapsed() / 1000.0, kLines, kPatients);
    }

    static void generate(db::Connection& c) {
        db::Transaction t(c);
        // The sizes stand in the statements as %1 (lines), %2 (patients) and %3 (in-patients).
        auto run = [&](const char* text) {
            c.execute(db::sql(QString::fromLatin1(text).replace(QLatin1String("%1"), QString::number(kLines))
                                  .replace(QLatin1String("%2"), QString::number(kPatients))
                                  .replace(QLatin1String("%3"), QString::number(kAdmitted))));
        };
        run("with recursive n(i) as (select 1 union all select i + 1 from n where i < %2) "
            "insert into PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex) "
            "select printf('%09d', i), printf('PATIENT%05d', i), 'MARIA', 'CRUZ', 'F' from n");
        run("with recursive n(i) as (select 1 union all select i + 1 from n where i < %3) "
            "insert into PATIENT_DATA.tbPatient2 (IdNum, HospNum, AdmDate, RoomID) "
            "select printf('%07d', i), printf('%09d', i), '2024-01-01 08:00:00', '301' from n");
        run("insert into BUILD_FILE.tbCoOtherRevenue (OtherRevenueID, OtherRevenue, RevenueID, ReportGroup, Classification) values "
            "('WC001', 'PELVIC ULTRASOUND (OBSTETRIC)', 'WC', 'OB', 'A'), ('WC002', 'CONGENITAL ANOMALY SCAN', 'WC', 'OB', 'A'), "
            "('WC003', 'BIOPHYSICAL PROFILE', 'WC', 'OB', 'A'), ('WC005', 'TRANSVAGINAL ULTRASOUND', 'WC', 'GY', 'A'), "
            "('WC006', 'PELVIC ULTRASOUND (GYNECOLOGIC)', 'WC', 'GY', 'A')");
        run("insert into RADIOLOGY.tbRadioReportGroup (RevenueID, ReportGroup, ReportGroupName) values "
            "('WC', 'OB', 'OBSTETRIC SCANS'), ('WC', 'GY', 'GYNECOLOGIC SCANS')");
        // About a thousand lines a day, spread over the day's working hours; one in twenty cancelled.
        run("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
            "insert into RADIOLOGY.tbKRAVRequest (RefNum, HospNum, IDNum, RevenueID, Department, ItemType, ExamID, Description, "
            "Quantity, Price, Amount, DoctorID, DoctorName, TransDate, Status, Film1) "
            "select printf('C%dW', i / 3), printf('%09d', 1 + i % %2), "
            "case when 1 + i % %2 <= %3 then printf('%07d', 1 + i % %2) else printf('OPD%07d', 1 + i % %2) end, "
            "'WC', 'WC', 'E', e.code, e.name, 1, e.price, e.price, printf('D%04d', i % 40), printf('DOCTOR %d', i % 40), "
            "datetime('2024-01-01 07:00:00', printf('+%d seconds', (i * 31536000) / %1)), case when i % 20 = 0 then 'C' else 'W' end, i % 3 "
            "from n join (select 0 as k, 'WC001' as code, 'PELVIC ULTRASOUND (OBSTETRIC)' as name, 1200.0 as price "
            "union all select 1, 'WC002', 'CONGENITAL ANOMALY SCAN', 3500.0 union all select 2, 'WC003', 'BIOPHYSICAL PROFILE', 1800.0 "
            "union all select 3, 'WC005', 'TRANSVAGINAL ULTRASOUND', 1500.0 union all select 4, 'WC006', 'PELVIC ULTRASOUND (GYNECOLOGIC)', 1650.0) e "
            "on e.k = i % 5");
        t.commit();
        run("analyze");
    }

    std::unique_ptr<report::Report> open(const char* file, const QVariantList& values) {
        auto rpt = report::Report::open(vb::AppPath() + QStringLiteral("/Report/") + QString::fromLatin1(file));
        rpt->setInstitutionName(QStringLiteral("SAINT BRENDALE MEDICAL CENTER"));
        rpt->setInstitutionAddress(QStringLiteral("114 Kalinaw Avenue, Marisol City"));
        rpt->logOnTables(QStringLiteral("RADIOLOGY"));
        rpt->setParameterValues(values);
        return rpt;
    }
};

Section& section() {
    static Section s;
    return s;
}

const QVariantList kOctober = {QStringLiteral("10/01/2024"), QStringLiteral("10/31/2024"), QStringLiteral("SAINT BRENDALE MEDICAL CENTER"),
                               QStringLiteral("114 Kalinaw Avenue, Marisol City")};

// From the OK of the date-range dialog to page 1 laid out, ready for the viewer.
void BM_MonthlyReportFirstPage(benchmark::State& state) {
    Section& s = section();
    int pages = 0;
    for (auto _ : state) {
        auto rpt = s.open("MonthlyReport.rpt", kOctober);
        auto document = rpt->fill(*s.conn, QStringLiteral("MonthlyReport"));
        // What the viewer waits for before it shows page 1; the rest is laid out while it shows.
        document->layoutFirstPage();
        pages = document->pagesLaidOut();
    }
    state.counters["pages_laid_out"] = pages;
}
BENCHMARK(BM_MonthlyReportFirstPage)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));

// The same report in the viewer until every page is there with the count: the viewer answers the
// user meanwhile (the pages are laid out in slices on the event loop).
void BM_MonthlyReportEveryPageInViewer(benchmark::State& state) {
    Section& s = section();
    int pages = 0;
    for (auto _ : state) {
        auto rpt = s.open("MonthlyReport.rpt", kOctober);
        pages = bench::showInViewer(rpt->fill(*s.conn, QStringLiteral("MonthlyReport")), bench::Shown::EveryPage)->pageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_MonthlyReportEveryPageInViewer)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));

// The same report written whole to a PDF file.
void BM_MonthlyReportWholePdf(benchmark::State& state) {
    Section& s = section();
    const QString path = QDir(s.folder).filePath(QStringLiteral("MonthlyReport.pdf"));
    for (auto _ : state) {
        auto rpt = s.open("MonthlyReport.rpt", kOctober);
        rpt->fill(*s.conn, QStringLiteral("MonthlyReport"))->savePdf(path);
    }
    state.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_MonthlyReportWholePdf)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));

// The statistical report of the whole year: the statement does the counting, one page comes out.
void BM_StatisticalReportOfTheYear(benchmark::State& state) {
    Section& s = section();
    for (auto _ : state) {
        auto rpt = s.open("CensusMOnthly.rpt", {QStringLiteral("01/01/2024"), QStringLiteral("12/31/2024")});
        benchmark::DoNotOptimize(rpt->fill(*s.conn, QStringLiteral("Statistical Report"))->pageText(0));
    }
}
BENCHMARK(BM_StatisticalReportOfTheYear)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
