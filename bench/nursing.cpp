// The pending ward requests, the request forms to print and the nursing log book over the
// hospital-sized register (Register.h): 1,000,000 request lines and 1,000,000 cash assessment
// lines over two years, 100,000 ward requests (a handful pending), 1,000,000 log-book rows. The
// lists are read as their windows read them, the alarm's count as the main window polls it, and
// a laboratory request is saved to the log book as its window saves it.
#include "BenchSupport.h"
#include "Register.h"
#include "assessment/NursingLogBook.h"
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
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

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

// A five-exam laboratory request for one admission of the register, as the laboratory request
// window builds it: the admission with the most laboratory rows in the log book's last two days,
// its own exams of those days first (those pending or processed today first), then the commonest
// others; each exam
// with what the two checks showed of it when it was put on the request.
struct LabRequest {
    QString idNum, hospNum;
    assessment::LogBookRequest request;
    int knownFindings = 0;  // exams put on the request with a pending or processed one in the log book

    LabRequest() {
        history();
        db::Connection& conn = SQLConnection();
        const QString since = bench::registerNow().addDays(-2).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const db::Recordset busiest = conn.open(db::sql(
            QStringLiteral("select IdNum, max(HospNum) as HospNum from STATION..tbNurseLogBook where RequestDate >= ? and "
                           "RevenueID = 'LB' group by IdNum order by count(*) desc, IdNum limit 1"),
            {since}));
        if (busiest.eof()) throw std::runtime_error("the register's log book has no laboratory request of the last two days");
        idNum = busiest.text("IdNum");
        hospNum = busiest.text("HospNum");
        QStringList codes;
        const QString today = bench::registerNow().toString(QStringLiteral("yyyy-MM-dd"));
        for (db::Recordset own = conn.open(db::sql(
                 QStringLiteral("select ItemID from STATION..tbNurseLogBook where IdNum = ? and RevenueID = 'LB' and RequestDate >= ? "
                                "group by ItemID order by max(Status = 'P' or date(ProcessDate) = ?) desc, count(*) desc, ItemID "
                                "limit 3"),
                 {idNum, since, today}));
             !own.eof(); own.moveNext())
            codes << own.text("ItemID");
        for (const auto& exam : bench::detail::kLabExams)
            if (codes.size() < 5 && !codes.contains(QLatin1String(exam[0]))) codes << QLatin1String(exam[0]);
        const assessment::NursingLogBook logBook(conn);
        for (const QString& code : codes) {
            const auto* exam = std::find_if(std::begin(bench::detail::kLabExams), std::end(bench::detail::kLabExams),
                                            [&](const auto& e) { return code == QLatin1String(e[0]); });
            const assessment::LogBookFindings known = logBook.Findings(idNum, code, QStringLiteral("LB"));
            knownFindings += known.isEmpty() ? 0 : 1;
            // The values in the order the window sends them (the request time is the save's).
            request.addRow({.hospitalNumber = hospNum,
                            .idNumber = idNum,
                            .patientType = QStringLiteral("O"),
                            .itemCode = code,
                            .amount = QStringLiteral("350"),
                            .quantity = QStringLiteral("1"),
                            .frequency = QStringLiteral(" "),
                            .section = QLatin1String((*exam)[2]),
                            .department = QStringLiteral("LB"),
                            .doctorCode = QStringLiteral("D0210"),
                            .blank = QStringLiteral(" "),
                            .encoder = ::session().CurrentUser->EmployeeCode(),
                            .remarks = QString(),
                            .description = QLatin1String((*exam)[1]),
                            .requestingSection = QString(),
                            .flag = QString(),
                            .itemMark = QStringLiteral("0"),
                            .specimen = QStringLiteral("BLOOD"),
                            .transplant = QString(),
                            .dialysis = QString(),
                            .zeroOrEmpty = QString(),
                            .laboratory = assessment::LogBookLine::Laboratory{.doctorName = QStringLiteral("DELA CRUZ ,JUAN"),
                                                                              .hiddenColumn16 = QVariant(0)}},
                           known);
        }
    }
};

LabRequest& labRequest() {
    static LabRequest r;
    return r;
}

qint64 lastLogID() {
    return qint64(SQLConnection().open(db::sql(QStringLiteral("select coalesce(max(LogID), 0) from STATION..tbNurseLogBook"))).number(0));
}

// The rows sent since `before` are deleted again (the log book keeps its size); how many there were.
int removeSince(qint64 before) {
    return SQLConnection().execute(
        db::sql(QStringLiteral("delete from STATION..tbNurseLogBook where LogID > ?"), {before}));
}

// The log book's save as it is (the two checks read again for every exam inside the transaction,
// then the server's time and the five appends), against the same transaction without the
// re-reads (the server's time and the five bare STATION..Nurse_AppendNurseLogBook calls, as the
// save was before), alternately in one run. Each save commits; the rows it sent are then deleted
// outside the timing, so every iteration meets the same log book. The time is the save's; the
// counters give both medians and their ratio, and the median of the five exams' two checks alone
// (what the re-reads add to the time the save holds the store).
void BM_LabRequestSaveVsAppends(benchmark::State& state) {
    LabRequest& lab = labRequest();
    db::Connection& conn = SQLConnection();
    const assessment::NursingLogBook logBook(conn);
    std::vector<double> save, appends, rereads;
    for (auto _ : state) {
        qint64 before = lastLogID();
        QElapsedTimer t;
        t.start();
        const assessment::LogBookSaveResult result = logBook.save(lab.request);
        save.push_back(double(t.nsecsElapsed()) / 1e6);
        state.PauseTiming();
        if (removeSince(before) != lab.request.size() || result.sent != lab.request.size() || !result.takenMeanwhile.empty()) {
            state.SkipWithError("the save did not send the request's five rows");
            break;
        }
        t.restart();
        for (const assessment::LogBookRequest::Row& row : lab.request.rows())
            benchmark::DoNotOptimize(logBook.Findings(lab.idNum, row.line.itemCode, QStringLiteral("LB")));
        rereads.push_back(double(t.nsecsElapsed()) / 1e6);
        before = lastLogID();
        t.restart();
        {
            db::Transaction transaction(conn);
            logBook.LoadServerDate();
            const QString time = assessment::LogBookTime(ServerDate);
            for (const assessment::LogBookRequest::Row& row : lab.request.rows())
                conn.execute(db::proc(QStringLiteral("STATION..Nurse_AppendNurseLogBook"), row.line.values(time)));
            transaction.commit();
        }
        appends.push_back(double(t.nsecsElapsed()) / 1e6);
        if (removeSince(before) != lab.request.size()) {
            state.SkipWithError("the appends did not send the request's five rows");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["save_ms"] = bench::median(save);
    state.counters["appends_ms"] = bench::median(appends);
    state.counters["ratio"] = bench::median(appends) > 0 ? bench::median(save) / bench::median(appends) : 0;
    state.counters["rereads_ms"] = bench::median(rereads);
    state.counters["known"] = lab.knownFindings;
}
BENCHMARK(BM_LabRequestSaveVsAppends)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(300));

// The check made when an exam is put on a request: both check procedures for the request's first
// exam (one the admission has pending or processed today) on the whole log book.
void BM_LogBookItemCheck(benchmark::State& state) {
    LabRequest& lab = labRequest();
    const assessment::NursingLogBook logBook(SQLConnection());
    const QString code = lab.request.rows().front().line.itemCode;
    int found = 0;
    for (auto _ : state) {
        const assessment::LogBookFindings f = logBook.Findings(lab.idNum, code, QStringLiteral("LB"));
        found = int(f.requestedAt.size() + f.processedAt.size());
    }
    state.counters["found"] = found;
}
BENCHMARK(BM_LogBookItemCheck)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const std::unique_ptr<QApplication> app = bench::offscreenApplication();
    history();
    return bench::runBenchmarks(argc, argv);
}
