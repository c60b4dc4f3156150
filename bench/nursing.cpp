// The pending ward requests and the request forms to print over a large history: 100,000
// patients, 1,000,000 request lines over two years, 100,000 ward requests (a handful pending)
// and 100,000 cash assessment lines, generated once into a temporary folder. The lists are read
// as their windows read them, and the alarm's count as the main window polls it.
#include "BenchSupport.h"
#include "common/Globals.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"
#include "db/Procedures.h"
#include "hospital/Hospital.h"
#include "requests/frmTransaction.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kPatients = 100000;
constexpr int kRequestLines = 1000000;
constexpr int kWardRequests = 100000;
constexpr int kPendingEvery = 7000;  // one ward request in so many is still pending
constexpr int kAssessments = 100000;
constexpr int kDays = 730;

const QDateTime kNow(QDate(2024, 10, 16), QTime(15, 0));

QString hospNum(int p) { return QStringLiteral("%1").arg(100000000 + p, 9, 10, QLatin1Char('0')); }
QString daysAgo(QRandomGenerator& r, int days) {
    return kNow.addDays(-qint64(r.bounded(days))).addSecs(-qint64(r.bounded(36000))).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

struct History {
    QTemporaryDir dir;
    std::unique_ptr<QApplication> app;
    bench::QuietDialogs quiet;

    History() {
        app = bench::offscreenApplication();
        hospital::install(hospital::Data::SchemaOnly);
        db::setServerClock([] { return kNow; });
        vb::setDialogHandler(&quiet);
        const QString path = bench::registerFolder(dir);
        auto conn = db::Connection::openEmbedded({path, 5000});
        QElapsedTimer t;
        t.start();
        if (conn->open(db::sql(QStringLiteral("select count(*) from STATION..tbNurseRequest"))).number(0) < kWardRequests) generate(*conn);
        std::fprintf(stderr, "history ready in %.1f s\n", t.elapsed() / 1000.0);
        CurrentUser = TALVOR_User::clsCurrentUser::loggedIn(std::move(conn), QStringLiteral("BENCH"), QStringLiteral("E0001"),
                                                            QStringLiteral("BENCH"), QStringLiteral("B"));
        DeptRevenueID = QStringLiteral("WC");
    }

    static void generate(db::Connection& c) {
        QRandomGenerator r(20241016);
        db::Transaction t(c);
        for (int p = 0; p < kPatients; ++p)
            c.execute(db::sql(QStringLiteral("insert into PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, Sex, BirthDate) "
                                             "values (?, ?, 'MARIA', 'F', '1990-05-05 00:00:00')"),
                              {hospNum(p), QStringLiteral("PATIENT%1").arg(p)}));
        for (int i = 0; i < kRequestLines; ++i) {
            const int p = int(r.bounded(kPatients));
            const quint32 kind = r.bounded(10);
            c.execute(db::sql(QStringLiteral("insert into RADIOLOGY.tbKRAVRequest (RefNum, HospNum, IDNum, RevenueID, ItemType, ExamID, "
                                             "Description, TransDate, Status, Printed) values (?, ?, ?, ?, ?, 'WC001', 'PELVIC ULTRASOUND', ?, ?, ?)"),
                              {QStringLiteral("C%1W").arg(i / 3), hospNum(p), QStringLiteral("OPD%1").arg(p),
                               kind < 6 ? QStringLiteral("WC") : QStringLiteral("XR"), kind == 9 ? QStringLiteral("S") : QStringLiteral("E"),
                               daysAgo(r, kDays), r.bounded(20) == 0 ? QStringLiteral("C") : QStringLiteral("W"),
                               r.bounded(2) == 0 ? QVariant(QStringLiteral("Y")) : QVariant()}));
        }
        for (int i = 0; i < kWardRequests; ++i) {
            const int p = int(r.bounded(kPatients));
            c.execute(db::sql(QStringLiteral("insert into STATION.tbNurseRequest (RevenueID, PatientType, HospNum, IdNum, ItemID, ItemDesc, "
                                             "DoctorID, NurseID, StationID, RequestDate, Status) values (?, 'O', ?, ?, 'WC001', "
                                             "'PELVIC ULTRASOUND', 'D0210', 'N0207', 'NS2', ?, ?)"),
                              {r.bounded(3) == 0 ? QStringLiteral("XR") : QStringLiteral("WC"), hospNum(p), QStringLiteral("OPD%1").arg(p),
                               daysAgo(r, kDays), i % kPendingEvery == 0 ? QStringLiteral("P") : QStringLiteral("S")}));
        }
        for (int i = 0; i < kAssessments; ++i) {
            const int p = int(r.bounded(kPatients));
            const QString when = daysAgo(r, kDays);
            c.execute(db::sql(QStringLiteral("insert into BILLING.tbCashAssessment (AssessNum, HospNum, IdNum, RevenueID, ItemID, "
                                             "Description, AssessDate, Ornumber, ORDate) values (?, ?, 'CASH', ?, 'WC002', "
                                             "'CONGENITAL ANOMALY SCAN', ?, ?, ?)"),
                              {QStringLiteral("A%1").arg(i / 2), hospNum(p), r.bounded(2) == 0 ? QStringLiteral("WC") : QStringLiteral("XR"),
                               when, r.bounded(4) == 0 ? QVariant() : QVariant(QStringLiteral("OR%1").arg(i / 2)), when}));
        }
        t.commit();
        c.execute(db::sql(QStringLiteral("analyze")));
    }
};

History& history() {
    static History h;
    return h;
}

// The main window's 30-second poll.
void BM_PendingCount(benchmark::State& state) {
    history();
    for (auto _ : state) {
        const db::Recordset rs = SQLConnection().open(db::proc(QStringLiteral("RADIOLOGY..spRadio_CheckPending"), {QStringLiteral("WC")}));
        benchmark::DoNotOptimize(rs.number(0));
    }
}
BENCHMARK(BM_PendingCount)->Unit(benchmark::kMillisecond);

// The pending list's statement.
void BM_PendingWardRequests(benchmark::State& state) {
    history();
    for (auto _ : state) {
        const db::Recordset rs = SQLConnection().open(db::proc(QStringLiteral("RADIOLOGY..spOB_NurseRequest")));
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
BENCHMARK(BM_PendingWardRequests)->Unit(benchmark::kMillisecond);

// The request-form list's statement: the last seven days of a two-year history.
void BM_RequestTransactions(benchmark::State& state) {
    history();
    for (auto _ : state) {
        const db::Recordset rs = SQLConnection().open(db::proc(QStringLiteral("Radiology..spOB_RequestTransaction"), {QStringLiteral("WC")}));
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
BENCHMARK(BM_RequestTransactions)->Unit(benchmark::kMillisecond);

// The whole loading of the request-form list: the statement, the grid, shading and markers.
void BM_RequestFormListLoading(benchmark::State& state) {
    history();
    frmTransaction w;
    for (auto _ : state) {
        w.ShowList();
        benchmark::DoNotOptimize(w.grdList->Rows());
    }
}
BENCHMARK(BM_RequestFormListLoading)->Unit(benchmark::kMillisecond);

// The lines one request form prints.
void BM_RequestFormLines(benchmark::State& state) {
    history();
    for (auto _ : state) {
        const db::Recordset rs = SQLConnection().open(db::proc(QStringLiteral("RADIOLOGY..spOB_RequestForm"),
                                                              {QStringLiteral("WC"), hospNum(4711), QStringLiteral("C123456W")}));
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
BENCHMARK(BM_RequestFormLines)->Unit(benchmark::kMillisecond);

// The settings window's check that a charge-slip number was issued.
void BM_ChargeSlipNumberCheck(benchmark::State& state) {
    history();
    for (auto _ : state) {
        const db::Recordset rs = SQLConnection().open(db::proc(QStringLiteral("Laboratory..Verifiy_Chargeslip"), {QStringLiteral("C333333W")}));
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
BENCHMARK(BM_ChargeSlipNumberCheck)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
