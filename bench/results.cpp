// The result sheets over a hospital-sized register: 200,000 patients, 1,000,000 request lines and
// 200,000 saved obstetric results, generated once (in one transaction, one prepared statement a
// table) into the folder "results" of NESTOVIA_BENCH_DIR, or a temporary folder. Each benchmark
// is one step the user waits for: a request loaded into the sheet, a saved result reloaded with
// it, and the result's print preview filled.
#include "BenchSupport.h"
#include "common/Globals.h"
#include "common/ModFunc.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"
#include "hospital/Hospital.h"
#include "report/Document.h"
#include "results/formatted/ResultReport.h"
#include "results/formatted/SheetFields.h"
#include "results/formatted/frmObstetrics.h"
#include "vb/Runtime.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const int kPatients = bench::sized(200000);
const int kRequests = bench::sized(1000000);
const int kResults = bench::sized(200000);  // the requests 1 .. kResults have a saved result
constexpr int kBoxes = 27;

QString hospNum(int p) { return QStringLiteral("%1").arg(300000000 + p, 9, 10, QLatin1Char('0')); }

struct Register {
    QTemporaryDir dir;
    bench::QuietDialogs quiet;

    Register() {
        vb::setDialogHandler(&quiet);
        hospital::install(hospital::Data::SchemaOnly);
        const QString path = bench::ownFolder(dir, QStringLiteral("results"));
        QDir().mkpath(path);
        auto conn = db::Connection::openEmbedded({path, 5000});
        QElapsedTimer t;
        t.start();
        if (conn->open(db::sql(QStringLiteral("select count(*) from RADIOLOGY..tbOBResult"))).number(0) < kResults) generate(*conn);
        std::fprintf(stderr, "register ready in %.1f s: %d patients, %d request lines, %d saved results\n",
                     t.elapsed() / 1000.0, kPatients, kRequests, kResults);
        ::session().CurrentUser = TALVOR_User::clsCurrentUser::loggedIn(std::move(conn), QStringLiteral("BENCH"), QStringLiteral("E0001"),
                                                            QStringLiteral("BENCH"), QStringLiteral("B"));
        ::session().DeptRevenueID = QStringLiteral("WC");
        ::session().HospitalName = QStringLiteral("SAINT BRENDALE MEDICAL CENTER");
    }

    ~Register() {
        ::session().CurrentUser.reset();
        vb::setDialogHandler(nullptr);
    }

    static void generate(db::Connection& c) {
        QRandomGenerator r(20241103);
        db::Transaction t(c);
        const QString patient = QStringLiteral(
            "insert into PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus) "
            "values (?, ?, 'MARIA', 'SANTOS', 'F', '1990-05-05 00:00:00', '2')");
        const QString fileNum = QStringLiteral(
            "insert into RADIOLOGY.tbRadioFileNum (RevenueID, FileNum, HospNum, LastName, FirstName, MiddleName, ControlNum, "
            "DateCreated) values ('WC', ?, ?, ?, 'MARIA', 'SANTOS', ?, '2023-01-01 00:00:00')");
        for (int p = 0; p < kPatients; ++p) {
            const QString last = QStringLiteral("PATIENT%1").arg(p);
            c.execute(db::sql(patient, {hospNum(p), last}));
            c.execute(db::sql(fileNum, {QStringLiteral("F%1").arg(p), hospNum(p), last, int(r.bounded(50))}));
        }
        const QString request = QStringLiteral(
            "insert into RADIOLOGY.tbKRAVRequest (RequestNum, RefNum, HospNum, IDNum, RevenueID, Department, ItemType, ExamID, "
            "Description, DoctorID, TransDate, Status, FormType) values (?, ?, ?, ?, 'WC', 'WC', 'E', 'WC001', "
            "'PELVIC ULTRASOUND (OBSTETRIC)', 'D0210', ?, ?, ?)");
        for (int i = 1; i <= kRequests; ++i) {
            const bool resulted = i <= kResults;
            c.execute(db::sql(request, {i, QStringLiteral("C%1W").arg(i / 3), hospNum(int(r.bounded(kPatients))),
                                        QStringLiteral("OPD%1").arg(i), QStringLiteral("2024-10-%1 10:00:00").arg(1 + r.bounded(28), 2, 10, QLatin1Char('0')),
                                        resulted ? QStringLiteral("R") : QStringLiteral("W"),
                                        resulted ? QVariant(QStringLiteral("2")) : QVariant()}));
        }
        QStringList boxColumns, marks;
        for (int b = 0; b < kBoxes; ++b) {
            boxColumns << QStringLiteral("Result%1").arg(b);
            marks << QStringLiteral("?");
        }
        const QString result = QStringLiteral(
            "insert into RADIOLOGY.tbOBResult (StoreKind, RequestNum, HospNum, IDNum, ExamCode, SonologistID, Sonologist, UserID, "
            "ResultDate, Remarks, Interpretation, BoxCount, %1) select 'O', ?, HospNum, IDNum, ExamID, 'D0107', "
            "'CORAZON VALDERAMA', 'E0001', TransDate, 'Cord around the neck.', "
            "'SINGLE LIVE INTRAUTERINE PREGNANCY, 32 WEEKS AGE OF GESTATION BY BIOMETRY.', %2, %3 "
            "from RADIOLOGY.tbKRAVRequest where RequestNum = ?").arg(boxColumns.join(QStringLiteral(", "))).arg(kBoxes).arg(marks.join(QStringLiteral(", ")));
        for (int i = 1; i <= kResults; ++i) {
            QVariantList values{QString::number(i)};
            for (int b = 0; b < kBoxes; ++b) values << QStringLiteral("VALUE %1").arg(b);
            values << i;
            c.execute(db::sql(result, values));
        }
        t.commit();
        c.execute(db::sql(QStringLiteral("analyze")));
    }
};

// The register lives from the first benchmark that needs it until the benchmarks end, inside the
// application's lifetime.
std::unique_ptr<Register> theRegister;

Register& reg() {
    if (!theRegister) theRegister = std::make_unique<Register>();
    return *theRegister;
}

// Opens the sheet on one request (loading it and any saved result), then closes it.
void openAndClose(frmObstetrics& sheet, const QString& requestNum) {
    sheet.setResultRequestNum(requestNum);
    sheet.show();
    benchmark::DoNotOptimize(sheet.txtSname->text());
    sheet.close();
}

// A pending request (no saved result) loaded into the obstetric sheet: the request with its
// patient, the file number, the admitting diagnosis check and the saved-result check.
void BM_LoadRequestIntoSheet(benchmark::State& state) {
    reg();
    frmObstetrics sheet;
    QRandomGenerator r(7);
    for (auto _ : state) openAndClose(sheet, QString::number(kResults + 1 + int(r.bounded(kRequests - kResults))));
}
BENCHMARK(BM_LoadRequestIntoSheet)->Unit(benchmark::kMillisecond);

// A saved result reopened: the request, then the 27 boxes, texts and sonologist.
void BM_ReloadSavedResult(benchmark::State& state) {
    reg();
    frmObstetrics sheet;
    QRandomGenerator r(11);
    for (auto _ : state) {
        openAndClose(sheet, QString::number(1 + int(r.bounded(kResults))));
        if (results::boxText(sheet.txtResult[0]).isEmpty()) state.SkipWithError("the saved result did not come back");
    }
}
BENCHMARK(BM_ReloadSavedResult)->Unit(benchmark::kMillisecond);

// A saved result's print preview: the template read, its two data sources filled from the
// request and the store, the pages laid out (the viewer itself answers at once here).
void BM_ResultPrintPreview(benchmark::State& state) {
    reg();
    results::registerResultReport();
    QRandomGenerator r(13);
    for (auto _ : state) {
        results::printResult(QStringLiteral("RadioResultWomens_OB.rpt"), QString::number(1 + int(r.bounded(kResults))));
        if (!report::lastDocument() || report::lastDocument()->pageCount() < 1) state.SkipWithError("nothing was printed");
    }
}
BENCHMARK(BM_ResultPrintPreview)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const std::unique_ptr<QApplication> app = bench::offscreenApplication();
    const int result = bench::runBenchmarks(argc, argv);
    theRegister.reset();  // the register's files go after the login, before the application
    return result;
}
