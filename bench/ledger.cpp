// The charge-slip records of a patient with a long history: 3,000 charge slips of three lines
// each (a tenth of them cancelled, with their reversals), among 2,000 other patients with 100
// lines each. Measures what the user waits for: the patient's ledger found and printed to its
// last page, the reprint window's list of the patient's lines, and a slip's verification.
#include "BenchSupport.h"
#include "cash/frmLedger.h"
#include "cash/frmReprint.h"
#include "cash/frmVerifySlip.h"
#include "common/Globals.h"
#include "components/Ferrago.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"
#include "db/Procedures.h"
#include "hospital/Hospital.h"
#include "report/Document.h"
#include "report/Report.h"
#include "vb/FlexGrid.h"
#include "vb/Runtime.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kSlips = 3000;        // the patient's charge slips, three lines each
const int kOthers = bench::sized(2000);  // other patients
constexpr int kOtherLines = 100;    // lines of each other patient
const QString kPatient = QStringLiteral("2400001");
const QDateTime kNow(QDate(2024, 10, 16), QTime(15, 0));

struct Register {
    QTemporaryDir dir;
    bench::QuietDialogs quiet;

    Register() {
        hospital::install(hospital::Data::SchemaOnly);
        db::setServerClock([] { return kNow; });
        vb::setDialogHandler(&quiet);
        vb::setAppPath(QCoreApplication::applicationDirPath());
        auto conn = db::Connection::openEmbedded({bench::ownFolder(dir, QStringLiteral("ledger")), 5000});
        QElapsedTimer t;
        t.start();
        if (conn->open(db::sql(QStringLiteral("select count(*) from RADIOLOGY..tbKRAVRequest"))).number(0) == 0) generate(*conn);
        std::fprintf(stderr, "register ready in %.1f s\n", t.elapsed() / 1000.0);
        ::session().CurrentUser = TALVOR_User::clsCurrentUser::loggedIn(std::move(conn), QStringLiteral("BENCH"), QStringLiteral("E0001"),
                                                            QStringLiteral("BENCH"), QStringLiteral("B"));
        ::session().DeptRevenueID = QStringLiteral("WC");
        ::session().HospitalName = QStringLiteral("SAINT BRENDALE MEDICAL CENTER");
        ::session().HospitalAddress = QStringLiteral("114 Kalinaw Avenue, Marisol City");
        ::session().PatientSearch = std::make_unique<Ferrago::clsFerrago>();
        ::session().PatientSearch->Initialize_Classes();
        ::session().PatientSearch->setInitConnection(::session().CurrentUser->SQLConnection());
    }

    static void generate(db::Connection& c) {
        db::Transaction t(c);
        c.execute(db::sql(QStringLiteral(
            "insert into PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, Town, Province) "
            "values ('000900001', 'LACSAMANA', 'MILAGROS', 'DIZON', 'F', 'MARISOL CITY', 'ISLA VERDE')")));
        c.execute(db::sql(QStringLiteral("insert into PATIENT_DATA.tbPatient2 (IdNum, HospNum, AdmDate, RoomID, AccountNum) "
                                         "values (?, '000900001', '2024-09-01 07:45:00', '201', '000900001')"),
                          {kPatient}));
        // The patient's slips: an examination, a doctor's fee and a supply each, over two months.
        c.execute(db::sql(QStringLiteral(
            "with recursive n(i) as (select 0 union all select i + 1 from n where i < %1 * 3 - 1) "
            "insert into RADIOLOGY.tbKRAVRequest (RefNum, HospNum, IDNum, RevenueID, Department, ItemType, ExamID, Description, "
            "Quantity, Price, Amount, TransDate, Status, UserID, PatientType) "
            "select printf('C%dW', 100000 + i / 3), '000900001', ?, 'WC', "
            "case i % 3 when 0 then 'WC' when 1 then 'MD' else 'CS' end, case i % 3 when 0 then 'E' when 1 then 'D' else 'S' end, "
            "case i % 3 when 0 then printf('WC%03d', i % 40) when 1 then 'D0210' else '100232' end, "
            "case i % 3 when 0 then 'PELVIC ULTRASOUND (OBSTETRIC)' when 1 then 'PROF. FEE: DR. BUENCAMINO' else 'PROBE COVER' end, "
            "case i % 3 when 2 then 2 else 1 end, 0, case i % 3 when 0 then 1500 when 1 then 500 else 70 end, "
            "datetime('2024-08-16 08:00:00', printf('+%d minutes', (i / 3) * 27)), "
            "case when (i / 3) % 10 = 9 then 'C' else 'W' end, 'E0001', 'I' from n").arg(kSlips),
                          {kPatient}));
        c.execute(db::sql(QStringLiteral(
            "insert into RADIOLOGY.tbKRAVCancellation (RequestNum, RefNum, IDNum, Department, ItemID, Quantity, Amount, PatientType, "
            "SentBy, UserID, CancelDate) select RequestNum, RefNum, IDNum, Department, ExamID, -Quantity, -Amount, 'I', "
            "'RADIOLOGY..spOB_InCancellation2', 'E0001', datetime(TransDate, '+1 hour') "
            "from RADIOLOGY.tbKRAVRequest where IDNum = ? and Status = 'C'"),
                          {kPatient}));
        // Everyone else.
        c.execute(db::sql(QStringLiteral(
            "with recursive n(i) as (select 0 union all select i + 1 from n where i < %1 * %2 - 1) "
            "insert into RADIOLOGY.tbKRAVRequest (RefNum, HospNum, IDNum, RevenueID, Department, ItemType, ExamID, Description, "
            "Quantity, Amount, TransDate, Status, UserID) "
            "select printf('C%dW', 200000 + i / 2), printf('%09d', 100 + i % %1), printf('B%06d', i % %1), 'WC', 'WC', 'E', "
            "'WC001', 'PELVIC ULTRASOUND', 1, 1200, datetime('2023-01-01', printf('+%d minutes', i)), 'W', 'E0002' from n")
                              .arg(kOthers)
                              .arg(kOtherLines)));
        t.commit();
    }
};

std::unique_ptr<Register> theRegister;

Register& reg() {
    if (!theRegister) theRegister = std::make_unique<Register>();
    return *theRegister;
}

// The ledger window: the in-patient found by admission number, then "&View" prints the ledger,
// laid out to its last page.
void BM_LedgerFoundAndPrinted(benchmark::State& state) {
    reg();
    int pages = 0;
    for (auto _ : state) {
        report::setLastDocument(nullptr);
        frmLedger w;
        w.show();
        w.txtIDNum->setText(kPatient);
        w.Search();  // Enter in the admission box
        if (!w.cmdView->isEnabled()) state.SkipWithError("the patient was not found");
        w.cmdView->click();
        const auto doc = report::lastDocument();
        if (!doc) {
            state.SkipWithError("the ledger was not printed (Report/OBLedger.rpt beside the program?)");
            break;
        }
        pages = doc->pageCount();
        benchmark::DoNotOptimize(doc->pageText(pages - 1));
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_LedgerFoundAndPrinted)->Unit(benchmark::kMillisecond);

// The ledger's rows alone, as the report reads them.
void BM_LedgerRows(benchmark::State& state) {
    reg();
    for (auto _ : state) {
        db::Recordset rs = SQLConnection().open(db::proc(QStringLiteral("RADIOLOGY..spOB_PatientLedger"), {kPatient, ::session().DeptRevenueID}));
        // One row for each line charged and each line cancelled.
        if (rs.recordCount() != (kSlips + kSlips / 10) * 3) state.SkipWithError("unexpected ledger rows");
    }
}
BENCHMARK(BM_LedgerRows)->Unit(benchmark::kMillisecond);

// The reprint window: the patient found, the list of the patient's standing lines filled.
void BM_ReprintListsThePatientsLines(benchmark::State& state) {
    reg();
    for (auto _ : state) {
        frmReprint w;
        w.show();
        w.txtIdNum->setText(kPatient);
        w.Search();  // Enter in the admission box
        if (w.grdTable->Rows() != kSlips * 3 * 9 / 10 + 1) state.SkipWithError("unexpected list");
    }
}
BENCHMARK(BM_ReprintListsThePatientsLines)->Unit(benchmark::kMillisecond);

// A slip's verification by its number.
void BM_VerifySlip(benchmark::State& state) {
    reg();
    frmVerifySlip w;
    w.show();
    int slip = 0;
    for (auto _ : state) {
        w.txtRefNum->setText(QStringLiteral("C%1W").arg(100000 + (slip++ * 7) % kSlips));
        w.SearchSlip();  // Enter in the slip box
    }
}
BENCHMARK(BM_VerifySlip)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const std::unique_ptr<QApplication> app = bench::offscreenApplication();
    const int result = bench::runBenchmarks(argc, argv);
    theRegister.reset();  // the register's files go after the login, before the application
    return result;
}
