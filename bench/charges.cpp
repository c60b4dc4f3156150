// Charge entry over a large history: 100,000 patients with 1,000,000 request lines and 20,000
// priced items, on top of the demo code lists. Measures what the user waits for: the lookup run
// by Enter on a line's code (item listing, fixed-rate test, already-charged warning), and saving
// a 20-line charge slip through the in-patient window (14 examinations, 3 doctor's fees and 3
// supplies with their stock cards, in one transaction with the slip number drawn).
#include "BenchSupport.h"
#include "common/Globals.h"
#include "components/Morvane.h"
#include "components/Ostravin.h"
#include "components/TALVOR_User.h"
#include "components/Wellumar.h"
#include "db/Connection.h"
#include "db/Procedures.h"
#include "hospital/Hospital.h"
#include "lookups/SharedLookups.h"
#include "lookups/clsLoadExam.h"
#include "charges/ChargeLine.h"
#include "charges/ChargeRoutines.h"
#include "requests/frmInPatient.h"
#include "vb/Dialogs.h"
#include "vb/FlexGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// The generator and every benchmark draw their indices below these counts, so the helpers below
// only ever name rows that exist in the history.
const int kPatients = bench::sized(100000);
const int kRequestLines = bench::sized(1000000);
const int kItems = bench::sized(20000);

// The server clock is pinned to this moment, and generated request dates fall within the 730 days
// before it, so the history and the searches over it stay the same from run to run.
const QDateTime kNow(QDate(2024, 10, 16), QTime(15, 0));

// The helpers give nine-digit, six-digit and five-digit zero-padded codes: p = 42 gives
// "200000042" and "B000042", and i = 7 gives "WX00007".
QString hospNum(int p) { return QStringLiteral("%1").arg(200000000 + p, 9, 10, QLatin1Char('0')); }
QString admission(int p) { return QStringLiteral("B%1").arg(p, 6, 10, QLatin1Char('0')); }
QString item(int i) { return QStringLiteral("WX%1").arg(i, 5, 10, QLatin1Char('0')); }

// The history is built once per process. It installs the demo data, pins the clock, silences
// dialogs, fills the embedded store if needed, then logs a user in on that connection.
struct History {
    QTemporaryDir dir;
    std::unique_ptr<QApplication> app;
    bench::QuietDialogs quiet;

    History() {
        app = bench::offscreenApplication();
        hospital::install(hospital::Data::Demo);
        db::setServerClock([] { return kNow; });
        vb::setDialogHandler(&quiet);
        const QString path = bench::ownFolder(dir, QStringLiteral("charges"));
        QDir().mkpath(path);
        auto conn = db::Connection::openEmbedded({path, 5000});
        QElapsedTimer t;
        t.start();
        // Generation runs only when the store holds fewer admissions than kPatients, so a folder
        // left by an earlier run with enough rows is reused as it is.
        if (conn->open(db::sql(QStringLiteral("select count(*) from PATIENT_DATA..tbPatient2"))).number(0) < kPatients) generate(*conn);
        // The slip counter stands after every number the history holds, as a section's counter does.
        conn->execute(db::sql(QStringLiteral("update RADIOLOGY..tbKRAVOPD set CSlip = max(CSlip, ?)"), {kRequestLines / 3 + 1}));
        std::fprintf(stderr, "history ready in %.1f s\n", t.elapsed() / 1000.0);
        ::session().CurrentUser = TALVOR_User::clsCurrentUser::loggedIn(std::move(conn), QStringLiteral("BENCH"), QStringLiteral("E0001"),
                                                            QStringLiteral("BENCH"), QStringLiteral("B"));
        ::session().DeptRevenueID = QStringLiteral("WC");
        ::session().NursingRequestFlag = false;
        // This must follow the login, because the components are connected to the logged-in user's
        // connection.
        bench::connectComponents(::session().CurrentUser->SQLConnection());
    }

    static void generate(db::Connection& c) {
        // The fixed seed makes every generated history draw the same patients, items and dates.
        QRandomGenerator r(20241016);
        // All inserts share one transaction, which is committed only after the last request line.
        db::Transaction t(c);
        // Every fifth item (WX00000, WX00005, …) is stored with Fixrate 'N' and the rest with 'Y',
        // so the fixed-rate test meets both answers.
        for (int i = 0; i < kItems; ++i)
            c.execute(db::sql(QStringLiteral("insert into BUILD_FILE.tbCoOtherRevenue (OtherRevenueID, OtherRevenue, RevenueID, "
                                             "Fixrate, RateA, RateB, RateC, RateD, RateE, RateF, Rateg, RateH, Status) "
                                             "values (?, ?, 'WC', ?, 1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 'A')"),
                              {item(i), QStringLiteral("ULTRASOUND PROCEDURE %1").arg(i),
                               i % 5 == 0 ? QStringLiteral("N") : QStringLiteral("Y")}));
        for (int p = 0; p < kPatients; ++p) {
            c.execute(db::sql(QStringLiteral("insert into PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, Sex) "
                                             "values (?, ?, 'MARIA', 'F')"),
                              {hospNum(p), QStringLiteral("PATIENT%1").arg(p)}));
            c.execute(db::sql(QStringLiteral("insert into PATIENT_DATA.tbPatient2 (IdNum, HospNum, AdmDate, RoomID, OkeyOB) "
                                             "values (?, ?, '2024-10-01 08:00:00', '301-A', 1)"),
                              {admission(p), hospNum(p)}));
        }
        for (int i = 0; i < kRequestLines; ++i) {
            const int p = int(r.bounded(kPatients));
            c.execute(db::sql(QStringLiteral("insert into RADIOLOGY.tbKRAVRequest (RefNum, HospNum, IDNum, RevenueID, Department, "
                                             "ItemType, ExamID, Description, Quantity, Amount, TransDate, Status) "
                                             "values (?, ?, ?, 'WC', 'WC', 'E', ?, 'ULTRASOUND', 1, 1000, ?, 'W')"),
                              {QStringLiteral("C%1W").arg(i / 3), hospNum(p), admission(p), item(int(r.bounded(kItems))),
                               kNow.addDays(-qint64(r.bounded(730))).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}));
        }
        t.commit();
    }
};

// The function-local static builds the history on the first call, from whichever benchmark runs
// first, and later benchmarks reuse it.
History& history() {
    static History h;
    return h;
}

// Enter on an examination code: the item listing settles the typed code, the fixed-rate test of
// the next cell entry, and the already-charged warning over the patient's history.
void BM_ExamCodeLookup(benchmark::State& state) {
    history();
    // The fixed seed makes each run look up the same sequence of codes and patients.
    QRandomGenerator r(7);
    charges::ChargeRoutines routines(SQLConnection());
    for (auto _ : state) {
        const QString code = item(int(r.bounded(kItems)));
        const QString patient = admission(int(r.bounded(kPatients)));
        ::session().CodeSearch->setSearchMode(true);
        ::session().CodeSearch->setOtherSectionID(QStringLiteral("WC"));
        // The search mode and section are set before every search, so nothing left on the shared
        // CodeSearch by another benchmark changes the listing.
        if (!::session().CodeSearch->SearchListing(code, Morvane::ListOtherRevenue)) state.SkipWithError("item not found");
        benchmark::DoNotOptimize(ExamLookup().ISExamFixRate(QStringLiteral("WC"), code));
        // The warning takes the item name from the listing just found, so it depends on the
        // SearchListing call above having filled OtherRevenueRecord.
        routines.WarnIfAlreadyCharged(patient, QStringLiteral("WC"), code, ::session().CodeSearch->OtherRevenueRecord().OtherRevenue);
    }
}
BENCHMARK(BM_ExamCodeLookup)->Unit(benchmark::kMillisecond);

void BM_ItemListingExact(benchmark::State& state) {
    history();
    QRandomGenerator r(7);
    for (auto _ : state) {
        ::session().CodeSearch->setOtherSectionID(QStringLiteral("WC"));
        if (!::session().CodeSearch->SearchListing(item(int(r.bounded(kItems))), Morvane::ListOtherRevenue)) state.SkipWithError("item not found");
    }
}
BENCHMARK(BM_ItemListingExact)->Unit(benchmark::kMillisecond);

void BM_AlreadyChargedWarning(benchmark::State& state) {
    history();
    QRandomGenerator r(7);
    charges::ChargeRoutines routines(SQLConnection());
    for (auto _ : state)
        routines.WarnIfAlreadyCharged(admission(int(r.bounded(kPatients))), QStringLiteral("WC"), item(int(r.bounded(kItems))),
                                      QStringLiteral("X"));
}
BENCHMARK(BM_AlreadyChargedWarning)->Unit(benchmark::kMillisecond);

// The rows of one charge slip as its print reads them.
void BM_ChargeSlipRows(benchmark::State& state) {
    history();
    QRandomGenerator r(5);
    for (auto _ : state) {
        // Slip numbers below kRequestLines / 3 are ones the generator wrote. Admission 0 is passed
        // whatever patients the drawn slip's lines belong to.
        const int slip = int(r.bounded(kRequestLines / 3));
        db::Recordset rs = SQLConnection().open(db::proc(QStringLiteral("RADIOLOGY..spOB_ChargeSlip"),
                                                         {QStringLiteral("C%1W").arg(slip), admission(0)}));
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
BENCHMARK(BM_ChargeSlipRows)->Unit(benchmark::kMillisecond);

// A supply line's Enter: the item at its location.
void BM_SupplyCodeLookup(benchmark::State& state) {
    history();
    for (auto _ : state)
        if (!::session().DrugInfo->Drug().SearchDrug(QStringLiteral("100232"), QStringLiteral("233"))) state.SkipWithError("no supply");
}
BENCHMARK(BM_SupplyCodeLookup)->Unit(benchmark::kMillisecond);

// Save of a 20-line slip from the in-patient window, as the Save button does it.
void BM_SaveTwentyLineSlip(benchmark::State& state) {
    history();
    QRandomGenerator r(11);
    for (auto _ : state) {
        // Timing is paused while the window is built and its grid filled, so only the Save click
        // is measured.
        state.PauseTiming();
        frmInPatient w;
        const int p = int(r.bounded(kPatients));
        w.txtHospNo->setText(hospNum(p));
        w.txtAdmNo->setText(admission(p));
        w.txtRoomNo->setText(QStringLiteral("301-A"));
        w.txtDoctorID->setText(QStringLiteral("D0210"));
        w.txtDoctor->setText(QStringLiteral("BUENCAMINO, RAFAEL"));
        vb::FlexGrid* g = w.grdTable;
        // With 21 rows, rows 1 to 20 take the slip's lines, and row 0 is not filled.
        g->setRows(21);
        for (int line = 1; line <= 20; ++line) {
            auto set = [&](int col, const QString& text) { g->setTextMatrix(line, col, text); };
            if (line <= 14) {
                set(charges::colDepartment, QStringLiteral("WC"));
                set(charges::colCode, item(line * 97 % kItems));
                set(charges::colExam, QStringLiteral("ULTRASOUND PROCEDURE"));
                set(charges::colPrice, QStringLiteral("1000.00"));
                set(charges::colQuantity, QStringLiteral("1"));
                set(charges::colAmount, QStringLiteral("1000.00"));
                set(charges::colCanEdit, QStringLiteral("N"));
            } else if (line <= 17) {
                set(charges::colDepartment, QStringLiteral("MD"));
                set(charges::colCode, line == 15 ? QStringLiteral("D0210") : line == 16 ? QStringLiteral("D0214") : QStringLiteral("D0112"));
                set(charges::colExam, QStringLiteral("DR. FEE"));
                set(charges::colQuantity, QStringLiteral("1"));
                set(charges::colAmount, QStringLiteral("500.00"));
            } else {
                set(charges::colDepartment, QStringLiteral("CS"));
                set(charges::colCode, QStringLiteral("100232"));
                set(charges::colExam, QStringLiteral("PROBE COVER, LATEX-FREE"));
                set(charges::colPrice, QStringLiteral("35.00"));
                set(charges::colQuantity, QStringLiteral("2"));
                set(charges::colAmount, QStringLiteral("70.00"));
                set(charges::colLocationID, QStringLiteral("233"));
            }
        }
        // Only the click itself falls inside the measured time.
        state.ResumeTiming();
        w.cmdSave->click();
        state.PauseTiming();
        // A result other than Accepted means the save did not go through. The message the quiet
        // dialog handler last received is reported, and the loop ends.
        if (w.result() != QDialog::Accepted) {
            const std::string why = "the slip was not saved: " + history().quiet.last.toStdString();
            state.SkipWithError(why.c_str());
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveTwentyLineSlip)->Unit(benchmark::kMillisecond);

}  // namespace

// All benchmarks run through bench::runBenchmarks with the command-line arguments, and its result
// is the program's exit code.
int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
