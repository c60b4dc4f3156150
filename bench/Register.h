#pragma once
// The hospital-sized register the benchmarks run on, made once and reused between runs:
//   200,000 patients, each with an out-patient registration (one in four still current),
//   1,000,000 request lines over two years in time order (about three to a charge slip),
//   1,000,000 cash assessment lines over the same two years, three in four paid,
//   100,000 ward requests, one in 7,000 still pending,
//   1,000,000 nursing log-book rows (laboratory and central-supply requests of one to five items
//   for an admission of the last five days), pending for their first hours, a third of those of
//   the last two days and one in fifty older ones still pending, the rest processed (some today);
// and beside it a quarter of it (the same two years, a quarter of the patients and lines), for
// the benchmarks that show how a list grows with the history. A smoke run makes both a hundredth
// of that. The slip counter stands after the last slip number of the history.
// It is written straight into the store's files in one transaction with prepared statements, and
// kept in NESTOVIA_BENCH_DIR (default: bench-register in the build folder). A folder holding a
// store that is not a benchmark register is never written into.
#include "db/Connection.h"
#include "db/EmbeddedStore.h"
#include "db/EmbeddedStoreSettings.h"
#include "BenchSupport.h"
#include "hospital/Hospital.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>

#ifndef NESTOVIA_BENCH_DEFAULT_DIR
#define NESTOVIA_BENCH_DEFAULT_DIR "bench-register"
#endif

namespace bench {

constexpr int kPendingEvery = 7000;
constexpr int kHistoryDays = 730;
// Bumped whenever what the generator writes changes: an older register is made again.
inline const char* const kRegisterVersion = "5";

// How much history a register holds.
enum class History { Whole, Quarter };

struct Size {
    int patients;
    int requestLines;
    int assessmentLines;
    int wardRequests;
    int logBookRows;
};

inline Size sizeOf(History h) {
    const int part = h == History::Whole ? 1 : 4;
    return {sized(200000) / part, sized(1000000) / part, sized(1000000) / part, sized(100000) / part, sized(1000000) / part};
}

// What a register records of its generator: the version and the number of request lines.
inline QString versionOf(const Size& size) { return QStringLiteral("%1/%2").arg(QLatin1String(kRegisterVersion)).arg(size.requestLines); }

// The server's clock in the benchmarks: the last day of the history.
inline QDateTime registerNow() { return QDateTime(QDate(2024, 10, 16), QTime(15, 0)); }

inline QString hospNum(int p) { return QStringLiteral("%1").arg(100000000 + p, 9, 10, QLatin1Char('0')); }
inline QString opdNum(int p) { return QStringLiteral("OPD%1").arg(p, 7, 10, QLatin1Char('0')); }

namespace detail {

inline const char* const kSyllables[] = {"SAN", "TOS", "MA", "LA", "BA", "NAN", "DE", "GUZ", "MAN", "CRU", "REY", "ES", "VIL",
                                         "LA", "NUE", "VA", "PA", "DIL", "O", "CAM", "PO", "FA", "JAR", "DO", "BER", "NAR",
                                         "AQUI", "NO", "SO", "RI", "A", "NO", "GAT", "CHA", "LI", "TO", "LEN", "TI", "QUIM"};
inline const char* const kFirst[] = {"MARIA", "ANA", "ROSALINDA", "JOCELYN", "MARICEL", "BEATRIZ", "TERESA", "LIGAYA", "CRISTINA",
                                     "PRECIOUS", "EDITHA", "LOURDES", "NORMA", "SHIELA", "CORAZON", "LEONORA", "REGINA"};
inline const char* const kExams[][2] = {{"WC001", "PELVIC ULTRASOUND"}, {"WC002", "CONGENITAL ANOMALY SCAN"},
                                        {"WC003", "BIOPHYSICAL PROFILE"}, {"WC004", "TRANSVAGINAL ULTRASOUND"},
                                        {"WC005", "BREAST ULTRASOUND"}, {"WC006", "FOLLICLE MONITORING"}};

// The laboratory's exams and the supplies central supply is asked for most, the commonest first.
inline const char* const kLabExams[][3] = {
    {"L0101", "COMPLETE BLOOD COUNT", "HEMA"}, {"L0201", "URINALYSIS", "CLIN"}, {"L0301", "FASTING BLOOD SUGAR", "CHEM"},
    {"L0102", "PLATELET COUNT", "HEMA"}, {"L0302", "CREATININE", "CHEM"}, {"L0303", "BLOOD UREA NITROGEN", "CHEM"},
    {"L0304", "SODIUM", "CHEM"}, {"L0305", "POTASSIUM", "CHEM"}, {"L0103", "BLOOD TYPING", "BBNK"}, {"L0104", "PROTIME", "HEMA"},
    {"L0306", "SGPT", "CHEM"}, {"L0307", "SGOT", "CHEM"}, {"L0308", "LIPID PROFILE", "CHEM"}, {"L0401", "HBSAG", "SERO"},
    {"L0402", "VDRL", "SERO"}, {"L0202", "FECALYSIS", "CLIN"}, {"L0309", "URIC ACID", "CHEM"}, {"L0310", "HBA1C", "CHEM"},
    {"L0501", "BLOOD CULTURE", "MICR"}, {"L0502", "URINE CULTURE", "MICR"}, {"L0403", "PREGNANCY TEST", "SERO"},
    {"L0311", "75G OGTT", "CHEM"}, {"L0105", "CROSSMATCHING", "BBNK"}, {"L0312", "MAGNESIUM", "CHEM"}};
constexpr int kSupplies = 300;

// An index below n, the small ones more often (a request asks for the common items most).
inline int commonFirst(QRandomGenerator& r, int n) { return int(qMin(r.bounded(n), r.bounded(n))); }

inline QByteArray lastName(QRandomGenerator& r) {
    const int n = 2 + int(r.bounded(2));
    QByteArray s;
    for (int i = 0; i < n; ++i) s += kSyllables[r.bounded(int(std::size(kSyllables)))];
    return s;
}

inline QByteArray stamp(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1(); }

// The moment of the i-th of n events spread evenly over the history, oldest first.
inline QDateTime moment(qint64 i, qint64 n) {
    const QDateTime first = registerNow().addDays(-kHistoryDays);
    return first.addSecs(qint64(kHistoryDays) * 86400 * i / n);
}

class Raw {
public:
    explicit Raw(const QString& folder) {
        const QString main = QDir(folder).filePath(db::store::mainFileName());
        if (sqlite3_open_v2(QFile::encodeName(main).constData(), &h_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) fail("open");
        for (const QString& name : db::hospitalDatabases())
            exec(QStringLiteral("attach database '%1' as %2").arg(QDir(folder).filePath(db::store::fileNameOf(name)), name).toUtf8());
    }
    ~Raw() { sqlite3_close_v2(h_); }
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;

    void exec(const QByteArray& sql) {
        if (sqlite3_exec(h_, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) fail(sql.constData());
    }
    sqlite3* handle() const { return h_; }
    [[noreturn]] void fail(const char* what) const {
        throw std::runtime_error(std::string("register: ") + what + ": " + sqlite3_errmsg(h_));
    }

private:
    sqlite3* h_ = nullptr;
};

// One prepared insert, its values bound by position, run once per row.
class Insert {
public:
    Insert(Raw& raw, const char* sql) : raw_(raw) {
        if (sqlite3_prepare_v2(raw.handle(), sql, -1, &st_, nullptr) != SQLITE_OK) raw.fail(sql);
    }
    ~Insert() { sqlite3_finalize(st_); }
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;
    Insert& text(int i, const QByteArray& v) {
        sqlite3_bind_text(st_, i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Insert& null(int i) {
        sqlite3_bind_null(st_, i);
        return *this;
    }
    Insert& real(int i, double v) {
        sqlite3_bind_double(st_, i, v);
        return *this;
    }
    void run() {
        if (sqlite3_step(st_) != SQLITE_DONE) raw_.fail("insert");
        sqlite3_reset(st_);
    }

private:
    Raw& raw_;
    sqlite3_stmt* st_ = nullptr;
};

inline void generate(Raw& raw, const Size& size) {
    const int kPatients = size.patients, kRequestLines = size.requestLines, kAssessmentLines = size.assessmentLines,
              kWardRequests = size.wardRequests;
    QRandomGenerator r(20241016);
    raw.exec("pragma cache_size = -262144");
    for (const QString& name : db::hospitalDatabases()) raw.exec(QStringLiteral("pragma %1.synchronous = off").arg(name).toUtf8());
    raw.exec("begin");
    {
        Insert patient(raw, "insert into PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, Town) "
                            "values (?, ?, ?, ?, 'F', ?, '2', 'MARISOL CITY')");
        Insert opd(raw, "insert into PATIENT_DATA.tbOutPatient (IdNum, HospNum, AdmDate, DcrDate, AccountNum, OPDStatus) "
                        "values (?, ?, ?, ?, ?, 'A')");
        for (int p = 0; p < kPatients; ++p) {
            const QByteArray birth = QStringLiteral("19%1-0%2-1%3 00:00:00").arg(60 + r.bounded(40)).arg(1 + r.bounded(9)).arg(r.bounded(10)).toLatin1();
            patient.text(1, hospNum(p).toLatin1()).text(2, lastName(r)).text(3, kFirst[r.bounded(int(std::size(kFirst)))])
                .text(4, lastName(r)).text(5, birth).run();
            const QDateTime admitted = moment(p, kPatients);
            opd.text(1, opdNum(p).toLatin1()).text(2, hospNum(p).toLatin1()).text(3, stamp(admitted));
            if (r.bounded(4) == 0) opd.null(4);
            else opd.text(4, stamp(admitted.addSecs(3 * 3600)));
            opd.text(5, hospNum(p).toLatin1()).run();
        }
    }
    {
        Insert line(raw, "insert into RADIOLOGY.tbKRAVRequest (RefNum, HospNum, IDNum, RevenueID, ItemType, ExamID, Description, "
                         "Quantity, Price, Amount, TransDate, Status, Printed, UserID) values (?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, 'E0001')");
        int p = 0;
        for (int i = 0; i < kRequestLines; ++i) {
            if (i % 3 == 0) p = int(r.bounded(kPatients));  // about three lines to a charge slip, one patient each
            const quint32 kind = r.bounded(10);
            const auto& exam = kExams[r.bounded(int(std::size(kExams)))];
            const double price = 500 + 50 * r.bounded(40);
            line.text(1, QByteArray("C") + QByteArray::number(i / 3) + "W").text(2, hospNum(p).toLatin1()).text(3, opdNum(p).toLatin1())
                .text(4, kind < 6 ? "WC" : "XR").text(5, kind == 9 ? "S" : "E").text(6, exam[0]).text(7, exam[1])
                .real(8, price).real(9, price).text(10, stamp(moment(i, kRequestLines)))
                .text(11, r.bounded(20) == 0 ? "C" : (r.bounded(3) == 0 ? "R" : "W"));
            if (r.bounded(2) == 0) line.text(12, "Y");
            else line.null(12);
            line.run();
        }
    }
    {
        Insert line(raw, "insert into BILLING.tbCashAssessment (AssessNum, HospNum, IdNum, RevenueID, ItemID, Description, Quantity, "
                         "Amount, AssessDate, Ornumber, ORDate, UserID) values (?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, 'E0001')");
        int p = 0;
        for (int i = 0; i < kAssessmentLines; ++i) {
            if (i % 2 == 0) p = int(r.bounded(kPatients));  // two lines to an assessment
            const auto& exam = kExams[r.bounded(int(std::size(kExams)))];
            const QDateTime when = moment(i, kAssessmentLines);
            line.text(1, QByteArray("A") + QByteArray::number(i / 2)).text(2, hospNum(p).toLatin1()).text(3, "CASH")
                .text(4, r.bounded(2) == 0 ? "WC" : "XR").text(5, exam[0]).text(6, exam[1]).real(7, 500 + 50 * r.bounded(40))
                .text(8, stamp(when));
            if (r.bounded(4) == 0) line.null(9).null(10);
            else line.text(9, QByteArray("OR") + QByteArray::number(i / 2)).text(10, stamp(when.addSecs(1800)));
            line.run();
        }
    }
    {
        Insert ward(raw, "insert into STATION.tbNurseRequest (RevenueID, PatientType, HospNum, IdNum, ItemID, ItemDesc, DoctorID, "
                         "NurseID, StationID, RequestDate, Status) values (?, 'O', ?, ?, 'WC001', 'PELVIC ULTRASOUND', 'D0210', "
                         "'N0207', 'NS2', ?, ?)");
        for (int i = 0; i < kWardRequests; ++i) {
            const int p = int(r.bounded(kPatients));
            ward.text(1, r.bounded(3) == 0 ? "XR" : "WC").text(2, hospNum(p).toLatin1()).text(3, opdNum(p).toLatin1())
                .text(4, stamp(moment(i, kWardRequests))).text(5, i % kPendingEvery == 0 ? "P" : "S").run();
        }
    }
    {
        // One request (one to five items, one department, one time) at a time for an admission of
        // the five days before it, in time order.
        Insert row(raw, "insert into STATION.tbNurseLogBook (HospNum, IdNum, PatientType, ItemID, Amount, Quantity, Frequency, "
                        "SectionID, RequestDate, RevenueID, DoctorID, Reserved12, UserID, Remarks, Description, StatFlag, ItemMark, "
                        "SpecimenID, DoctorName, Status, ProcessDate) values (?, ?, 'O', ?, ?, '1', ' ', ?, ?, ?, 'D0210', ' ', "
                        "'N0207', '', ?, ?, '0', ?, 'DELA CRUZ ,JUAN', ?, ?)");
        const int kLogBookRows = size.logBookRows;
        const int recent = qMax(1, kPatients * 5 / kHistoryDays);  // the admissions of five days
        const QDateTime now = registerNow();
        for (int i = 0; i < kLogBookRows;) {
            const int admitted = int(qint64(i) * kPatients / kLogBookRows);
            const int p = qMax(0, admitted - int(r.bounded(recent)));
            const QDateTime at = moment(i, kLogBookRows);
            const bool lab = r.bounded(10) < 7;
            const qint64 age = at.secsTo(now);
            const bool pending = age < 4 * 3600 || (age < 2 * 86400 ? r.bounded(3) == 0 : r.bounded(50) == 0);
            const QDateTime processed = at.addSecs(1200 + r.bounded(7 * 3600));
            const bool done = !pending && processed < now;
            for (int n = 1 + int(r.bounded(5)); n > 0 && i < kLogBookRows; --n, ++i) {
                row.text(1, hospNum(p).toLatin1()).text(2, opdNum(p).toLatin1());
                if (lab) {
                    const auto& exam = kLabExams[commonFirst(r, int(std::size(kLabExams)))];
                    row.text(3, exam[0]).text(4, QByteArray::number(150 + 50 * r.bounded(20))).text(5, exam[2])
                        .text(7, "LB").text(8, exam[1]).text(9, r.bounded(10) == 0 ? "Y" : "").text(10, "BLOOD");
                } else {
                    const int s = commonFirst(r, kSupplies);
                    row.text(3, QByteArray("S") + QByteArray::number(10000 + s)).text(4, QByteArray::number(5 + r.bounded(500)))
                        .text(5, "CS").text(7, "CS").text(8, QByteArray("SUPPLY ITEM ") + QByteArray::number(s)).text(9, "").null(10);
                }
                row.text(6, stamp(at)).text(11, done ? "D" : "P");
                if (done) row.text(12, stamp(processed));
                else row.null(12);
                row.run();
            }
        }
    }
    raw.exec("update RADIOLOGY.tbKRAVOPD set CSlip = " + QByteArray::number((kRequestLines - 1) / 3 + 1));
    raw.exec("create table RADIOLOGY.nestovia_bench_register (version text); insert into RADIOLOGY.nestovia_bench_register values ('" +
             versionOf(size).toLatin1() + "')");
    raw.exec("commit");
    raw.exec("analyze");
}

inline QString registerVersion(Raw& raw) {
    sqlite3_stmt* st = nullptr;
    QString version;
    if (sqlite3_prepare_v2(raw.handle(), "select version from RADIOLOGY.nestovia_bench_register", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        version = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return version;
}

}  // namespace detail

// The folder of the register, made (or made again, when an older generator made it) on first use:
// NESTOVIA_BENCH_DIR (default: bench-register in the build folder), the quarter in its "quarter"
// folder. hospital::install must have been called.
inline QString registerFolder(History history = History::Whole) {
    static QString folders[2];
    QString& folder = folders[history == History::Whole ? 0 : 1];
    if (folder.isEmpty()) folder = [history] {
        const QString whole = qEnvironmentVariableIsSet("NESTOVIA_BENCH_DIR") ? qEnvironmentVariable("NESTOVIA_BENCH_DIR")
                                                                              : QStringLiteral(NESTOVIA_BENCH_DEFAULT_DIR);
        const QString dir = history == History::Whole ? whole : QDir(whole).filePath(QStringLiteral("quarter"));
        QDir().mkpath(dir);
        const bool hadStore = db::store::inspect(dir) != db::store::State::New;
        QString version;
        if (hadStore) {
            db::Connection::openEmbedded({dir, 5000});  // brings the schema up to date
            detail::Raw raw(dir);
            version = detail::registerVersion(raw);
            if (version.isEmpty())
                throw std::runtime_error("register: " + dir.toStdString() + " holds a store that is not a benchmark register");
        }
        if (version != versionOf(sizeOf(history))) {
            if (hadStore)
                for (const QString& name : db::hospitalDatabases() + QStringList{QString()})
                    QFile::remove(QDir(dir).filePath(name.isEmpty() ? db::store::mainFileName() : db::store::fileNameOf(name)));
            db::Connection::openEmbedded({dir, 5000});  // the store with its schema
            QElapsedTimer t;
            t.start();
            detail::Raw raw(dir);
            detail::generate(raw, sizeOf(history));
            std::fprintf(stderr, "register made in %.1f s in %s\n", t.elapsed() / 1000.0, qPrintable(dir));
        }
        return dir;
    }();
    return folder;
}

}  // namespace bench
