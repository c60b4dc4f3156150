// The pending ward requests and the request forms to print over the hospital-sized register
// (Register.h): 1,000,000 request lines and 1,000,000 cash assessment lines over two years,
// 100,000 ward requests (a handful pending). The lists are read as their windows read them, and
// the alarm's count as the main window polls it.
#include "BenchSupport.h"
#include "Register.h"
#include "common/Globals.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"
#include "db/Procedures.h"
#include "hospital/Hospital.h"
#include "requests/frmTransaction.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

using bench::hospNum;

struct History {
    bench::QuietDialogs quiet;

    History() {
        hospital::install(hospital::Data::SchemaOnly);
        db::setServerClock([] { return bench::registerNow(); });
        vb::setDialogHandler(&quiet);
        auto conn = db::Connection::openEmbedded({bench::registerFolder(), 5000});
        ::session().CurrentUser = TALVOR_User::clsCurrentUser::loggedIn(std::move(conn), QStringLiteral("BENCH"), QStringLiteral("E0001"),
                                                            QStringLiteral("BENCH"), QStringLiteral("B"));
        ::session().DeptRevenueID = QStringLiteral("WC");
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
        QCoreApplication::processEvents();  // the grid tells its views of the shading and markers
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

int main(int argc, char** argv) {
    const std::unique_ptr<QApplication> app = bench::offscreenApplication();
    history();
    return bench::runBenchmarks(argc, argv);
}
