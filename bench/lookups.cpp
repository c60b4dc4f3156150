// Pick lists over a large register: 200,000 patients, 1,000,000 request lines and 150,000
// out-patient registrations, generated once into a temporary folder. Each benchmark re-runs a
// pick list for one typed letter (or a few), as the user's typing does.
#include "BenchSupport.h"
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
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kPatients = 200000;
constexpr int kRequests = 1000000;
constexpr int kRegistrations = 150000;

const char* const kSyllables[] = {"SAN", "TOS", "MA", "LA", "BA", "NAN", "DE", "GUZ", "MAN", "CRU", "REY", "ES", "VIL",
                                  "LA", "NUE", "VA", "PA", "DIL", "O", "CAM", "PO", "FA", "JAR", "DO", "BER", "NAR",
                                  "AQUI", "NO", "SO", "RI", "A", "NO", "GAT", "CHA", "LI", "TO", "LEN", "TI", "QUIM"};
const char* const kFirst[] = {"MARIA", "ANA", "ROSALINDA", "JOCELYN", "MARICEL", "BEATRIZ", "TERESA", "LIGAYA", "CRISTINA",
                              "PRECIOUS", "EDITHA", "LOURDES", "NORMA", "SHIELA", "CORAZON", "LEONORA", "REGINA"};
const char* const kExams[] = {"WC001", "WC002", "WC003", "WC004", "WC005", "WC006", "WC007", "WC008"};

QString lastName(QRandomGenerator& r) {
    const int n = 2 + int(r.bounded(2));
    QString s;
    for (int i = 0; i < n; ++i) s += QLatin1String(kSyllables[r.bounded(int(std::size(kSyllables)))]);
    return s;
}

struct Register {
    QTemporaryDir dir;
    std::unique_ptr<QApplication> app;
    double generateSeconds = 0;

    Register() {
        app = bench::offscreenApplication();
        hospital::install(hospital::Data::SchemaOnly);
        const QString path = bench::registerFolder(dir);
        auto conn = db::Connection::openEmbedded({path, 5000});
        QElapsedTimer t;
        t.start();
        if (conn->open(db::sql(QStringLiteral("select count(*) from PATIENT_DATA..tbMaster"))).number(0) < kPatients) generate(*conn);
        generateSeconds = t.elapsed() / 1000.0;
        CurrentUser = TALVOR_User::clsCurrentUser::loggedIn(std::move(conn), QStringLiteral("BENCH"), QStringLiteral("E0001"),
                                                            QStringLiteral("BENCH"), QStringLiteral("B"));
        DeptRevenueID = QStringLiteral("WC");
        std::fprintf(stderr, "register ready in %.1f s: %d patients, %d request lines, %d registrations\n",
                     generateSeconds, kPatients, kRequests, kRegistrations);

    }

    static void generate(db::Connection& c) {
        QRandomGenerator r(20241016);
        db::Transaction t(c);
        const db::Statement patient = db::sql(QStringLiteral(
            "insert into PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, Town) "
            "values (?, ?, ?, ?, 'F', ?, '2', 'MARISOL CITY')"));
        for (int i = 0; i < kPatients; ++i) {
            c.execute(db::sql(patient.text(), {QStringLiteral("%1").arg(100000000 + i, 9, 10, QLatin1Char('0')), lastName(r),
                                               QLatin1String(kFirst[r.bounded(int(std::size(kFirst)))]), lastName(r),
                                               QStringLiteral("19%1-0%2-1%3 00:00:00").arg(60 + r.bounded(40)).arg(1 + r.bounded(9)).arg(r.bounded(10))}));
        }
        for (int i = 0; i < kRegistrations; ++i) {
            const int p = int(r.bounded(kPatients));
            c.execute(db::sql(QStringLiteral("insert into PATIENT_DATA.tbOutPatient (IdNum, HospNum, AdmDate, DcrDate, AccountNum, OPDStatus) "
                                             "values (?, ?, '2024-10-16 09:00:00', ?, ?, 'A')"),
                              {QStringLiteral("OPD%1").arg(i, 7, 10, QLatin1Char('0')), QStringLiteral("%1").arg(100000000 + p, 9, 10, QLatin1Char('0')),
                               r.bounded(4) == 0 ? QVariant() : QVariant(QStringLiteral("2024-10-16 12:00:00")), QStringLiteral("ACC-1")}));
        }
        for (int i = 0; i < kRequests; ++i) {
            const int p = int(r.bounded(kPatients));
            const int slip = i / 3;  // about three lines to a charge slip
            const quint32 kind = r.bounded(10);
            c.execute(db::sql(QStringLiteral("insert into RADIOLOGY.tbKRAVRequest (RefNum, HospNum, IDNum, RevenueID, ItemType, ExamID, "
                                             "TransDate, Status) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                              {QStringLiteral("C%1W").arg(slip), QStringLiteral("%1").arg(100000000 + p, 9, 10, QLatin1Char('0')),
                               QStringLiteral("OPD%1").arg(p, 7, 10, QLatin1Char('0')),
                               kind < 6 ? QStringLiteral("WC") : QStringLiteral("XR"), kind == 9 ? QStringLiteral("S") : QStringLiteral("E"),
                               QLatin1String(kExams[r.bounded(int(std::size(kExams)))]),
                               QStringLiteral("2024-%1-%2 10:00:00").arg(1 + r.bounded(9), 2, 10, QLatin1Char('0')).arg(1 + r.bounded(28), 2, 10, QLatin1Char('0')),
                               r.bounded(20) == 0 ? QStringLiteral("C") : (r.bounded(3) == 0 ? QStringLiteral("R") : QStringLiteral("W"))}));
        }
        t.commit();
        c.execute(db::sql(QStringLiteral("analyze")));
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

BENCHMARK_MAIN();
