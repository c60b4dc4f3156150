// Pick lists over the hospital-sized register (Register.h): 200,000 patients and out-patient
// registrations, 1,000,000 request lines. Each benchmark re-runs a pick list for one typed letter
// (or a few), as the user's typing does.
#include "BenchSupport.h"
#include "Register.h"
#include "common/Globals.h"
#include "components/Ferrago.h"
#include "components/ListWindow.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"
#include "hospital/Hospital.h"
#include "lookups/frmSearch.h"
#include "lookups/frmSearchRequest.h"
#include "vb/FlexGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

struct Register {
    Register() {
        hospital::install(hospital::Data::SchemaOnly);
        db::setServerClock([] { return bench::registerNow(); });
        auto conn = db::Connection::openEmbedded({bench::registerFolder(), 5000});
        CurrentUser = TALVOR_User::clsCurrentUser::loggedIn(std::move(conn), QStringLiteral("BENCH"), QStringLiteral("E0001"),
                                                            QStringLiteral("BENCH"), QStringLiteral("B"));
        DeptRevenueID = QStringLiteral("WC");
    }
};

Register& reg() {
    static Register r;
    return r;
}

const char* const kLetters[] = {"S", "M", "B", "P", "A", "L", "D", "C"};

// The request pick list's statement for one typed letter, by last name, as the database answers it.
void BM_RequestListByLastNameLetter(benchmark::State& state) {
    reg();
    int i = 0;
    for (auto _ : state) {
        const db::Recordset rs = SQLConnection().open(db::proc(
            QStringLiteral("RADIOLOGY..spOB_SearchRequest"),
            {QStringLiteral("1"), QStringLiteral("WC"), QLatin1String(kLetters[i++ % std::size(kLetters)])}));
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
BENCHMARK(BM_RequestListByLastNameLetter)->Unit(benchmark::kMillisecond);

void BM_RequestListByLongerName(benchmark::State& state) {
    reg();
    for (auto _ : state) {
        const db::Recordset rs = SQLConnection().open(
            db::proc(QStringLiteral("RADIOLOGY..spOB_SearchRequest"), {QStringLiteral("1"), QStringLiteral("WC"), QStringLiteral("SANTOSMA")}));
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
BENCHMARK(BM_RequestListByLongerName)->Unit(benchmark::kMillisecond);

void BM_RequestListBySlipPrefix(benchmark::State& state) {
    reg();
    for (auto _ : state) {
        const db::Recordset rs = SQLConnection().open(
            db::proc(QStringLiteral("RADIOLOGY..spOB_SearchRequest"), {QStringLiteral("2"), QStringLiteral("WC"), QStringLiteral("C1")}));
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
BENCHMARK(BM_RequestListBySlipPrefix)->Unit(benchmark::kMillisecond);

void BM_RequestByNumber(benchmark::State& state) {
    reg();
    for (auto _ : state) {
        const db::Recordset rs = SQLConnection().open(
            db::proc(QStringLiteral("RADIOLOGY..spOB_SearchRequest"), {QStringLiteral("0"), QStringLiteral("WC"), QStringLiteral("654321")}));
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
BENCHMARK(BM_RequestByNumber)->Unit(benchmark::kMillisecond);

void BM_RegisteredOutpatientsLetter(benchmark::State& state) {
    reg();
    int i = 0;
    for (auto _ : state) {
        const db::Recordset rs = SQLConnection().open(
            db::proc(QStringLiteral("RADIOLOGY..spGlobal_RegisteredOPD"),
                     {QStringLiteral("1"), QStringLiteral("0"), QLatin1String(kLetters[i++ % std::size(kLetters)])}));
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
BENCHMARK(BM_RegisteredOutpatientsLetter)->Unit(benchmark::kMillisecond);

// The whole road of one typed letter in the generic pick list: the statement, binding the rows
// to the grid, the total.
void BM_GenericPickListTypedLetter(benchmark::State& state) {
    reg();
    frmSearch w;
    w.setSearchCaption(QStringLiteral("Requests"));
    w.setQuery(db::proc(QStringLiteral("RADIOLOGY..spOB_SearchRequest"), {QStringLiteral("1"), QStringLiteral("WC"), db::slot()}));
    w.show();
    QApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        w.txtSearchStr->setText(QString());
        Q_EMIT w.txtSearchStr->textEdited(QLatin1String(kLetters[i++ % std::size(kLetters)]));
        benchmark::DoNotOptimize(w.grdDispWindow->Rows());
    }
    w.hide();
}
BENCHMARK(BM_GenericPickListTypedLetter)->Unit(benchmark::kMillisecond);

void BM_RequestPickListSearch(benchmark::State& state) {
    reg();
    frmSearchRequest w;
    w.setFormTitle(QStringLiteral("Requests for Result Entry"));
    w.setQuery(db::proc(QStringLiteral("RADIOLOGY..spOB_SearchRequest"), {db::slot(QStringLiteral("@A")), QStringLiteral("WC"), db::slot(QStringLiteral("@B"))}));
    w.show();
    QApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        w.txtSearch->setText(QLatin1String(kLetters[i++ % std::size(kLetters)]));
        w.runSearch();
        benchmark::DoNotOptimize(w.grdTable->Rows());
    }
    w.hide();
}
BENCHMARK(BM_RequestPickListSearch)->Unit(benchmark::kMillisecond);

// The patient search component's out-patient list re-run for one typed letter.
void BM_ComponentOutpatientListLetter(benchmark::State& state) {
    reg();
    components::ListWindow w(SQLConnection(), [](const QString& t) {
        return db::proc(QStringLiteral("PATIENT_DATA..spSearch_Outpatients"), {QStringLiteral("N"), t});
    });
    int i = 0;
    for (auto _ : state) {
        w.runList(QLatin1String(kLetters[i++ % std::size(kLetters)]));
        benchmark::DoNotOptimize(w.rowCount());
    }
}
BENCHMARK(BM_ComponentOutpatientListLetter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const std::unique_ptr<QApplication> app = bench::offscreenApplication();
    reg();
    return bench::runBenchmarks(argc, argv);
}
