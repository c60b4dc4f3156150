// A storm on each saving road: several workstations (processes of this program) save through the
// program's own classes on one store at once; one of them at a time is killed (SIGKILL) at a
// random moment and started again, and now and then a backup is taken meanwhile. Afterwards a
// census of the store and of every backup: each save a workstation was told had been made is on
// file whole, with every value the workstation sent as the store's own rows hold it (a charge
// slip's amounts, quantities and patient, its reversals and stock cards too; a walk-in's
// particulars in both registers; a log-book row's; a result's patient, sonologist, dates and
// file number; a film post's counts, on the request it posted to, and no other request's changed),
// a take-over's lines those the storm put on the pending list (not what the take-over read of
// them), the film counts a post loaded those that stood, no save is half written, nothing is
// taken or drawn twice, and every file passes SQLite's integrity check. Each road's census is
// shown to see a save spoiled on file, and each value it compares changed on file.
//
// By default each road runs a short smoke round (two workstations): it goes on until it has done
// its work, whatever the machine's speed (a few saves acknowledged, a cancellation where the road
// has them, a kill that landed while a save was under way, a backup); only a hang meets its
// deadline; where the saves use up what they work on (the take-overs), more is added as they go.
// The storm itself runs for its time: NESTOVIA_STORM_SECONDS (per road),
// NESTOVIA_STORM_PROCESSES (4), see README.md. Each road prints its counts: kills (and where they
// landed), saves acknowledged and told not made, lost, half written, taken twice, on file other
// than sent, standing though told not made.
#include "SafetyFixture.h"

#include "assessment/NursingLogBook.h"
#include "cash/CashRequests.h"
#include "cash/ChargeSlipRecords.h"
#include "cash/WalkInPatients.h"
#include "charges/ChargeLists.h"
#include "charges/ChargePosting.h"
#include "common/Globals.h"
#include "components/TALVOR_User.h"
#include "db/Error.h"
#include "db/Procedures.h"
#include "films/FilmRecords.h"
#include "results/formatted/ResultStore.h"
#include "results/formatted/SheetDescription.h"
#include "shell/StartUp.h"
#include "slips/SlipsFixture.h"
#include "support/ProgramState.h"
#include "support/Session.h"
#include "vb/Runtime.h"

#include <QDate>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <iterator>
#include <utility>

using namespace safety;

namespace {

// ---------------------------------------------------------------- what the workstations said

// Each workstation writes a line before a save ("try <token> ...", with what it sends) and one
// when the save has been made ("saved <token> ...") or when it was told the save was not made
// ("unsaved <token> <why>"); a cancellation likewise ("trycancel <slip>", "cancelled <slip>"); a
// save refused says "refused <message>". Tokens are unique in the storm.
struct Said {
    QMap<QString, QStringList> tried, saved, unsaved, cancelTried, cancelled;
    QMap<QString, int> refusals;  // by message, numbers and tokens left out
};

QString refusalKind(const QString& message) {
    QString kind = message.left(90);
    static const QRegularExpression numbers(QStringLiteral("[0-9]+"));
    return kind.replace(numbers, QStringLiteral("#"));
}

// Reads every workstation's output file as it stands (a last line not ended yet is left out).
Said readSaid(const QStringList& files) {
    Said s;
    for (const QString& name : files) {
        QFile f(name);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray all = f.readAll();
        const QList<QByteArray> lines = all.left(all.lastIndexOf('\n') + 1).split('\n');
        for (const QByteArray& raw : lines) {
            const QStringList w = QString::fromUtf8(raw).trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (w.size() < 2) continue;
            const QString verb = w[0], key = w[1];
            const QStringList rest = w.mid(2);
            if (verb == QLatin1String("try")) s.tried.insert(key, rest);
            else if (verb == QLatin1String("saved")) s.saved.insert(key, rest);
            else if (verb == QLatin1String("unsaved")) s.unsaved.insert(key, rest);
            else if (verb == QLatin1String("trycancel")) s.cancelTried.insert(key, rest);
            else if (verb == QLatin1String("cancelled")) s.cancelled.insert(key, rest);
            else if (verb == QLatin1String("refused")) ++s.refusals[refusalKind(w.mid(1).join(QLatin1Char(' ')))];
        }
    }
    return s;
}

// ---------------------------------------------------------------- the census's tally

// `stood`: a save the workstation was told was not made, on file; `wrong`: a save on file with
// another amount, quantity, item or patient than the workstation sent.
struct Tally {
    int lost = 0, half = 0, twice = 0, stood = 0, wrong = 0;
    QStringList faults;
    void add(int Tally::*kind, const QString& what) {
        ++(this->*kind);
        if (faults.size() < 40) faults << what;
    }
    bool clean() const { return lost == 0 && half == 0 && twice == 0 && stood == 0 && wrong == 0; }
};

QString one(db::Connection& c, const QString& sql, const QVariantList& values = {}) {
    db::Recordset rs = c.open(db::sql(sql, values));
    return rs.eof() ? QString() : rs.text(0);
}

// Rows of a grouping statement: the first column's text to the others'.
QMap<QString, QStringList> rowsBy(db::Connection& c, const QString& sql, const QVariantList& values = {}) {
    QMap<QString, QStringList> out;
    for (db::Recordset rs = c.open(db::sql(sql, values)); !rs.eof(); rs.moveNext()) {
        QStringList rest;
        for (int i = 1; i < rs.fieldCount(); ++i) rest << rs.text(i);
        out.insert(rs.text(0).trimmed(), rest);
    }
    return out;
}

// ---------------------------------------------------------------- values as sent and as on file

// Values a workstation sent, as one word of its "try" line (each value percent-encoded, the
// values separated by commas), and back.
QString packed(const QStringList& values) {
    QStringList out;
    for (const QString& v : values) out << QString::fromLatin1(v.toUtf8().toPercentEncoding());
    return out.join(QLatin1Char(','));
}

QStringList unpacked(const QString& word) {
    QStringList out;
    for (const QString& v : word.split(QLatin1Char(','))) out << QString::fromUtf8(QByteArray::fromPercentEncoding(v.toLatin1()));
    return out;
}

// A date as a workstation sent it ("mm/dd/yyyy", or "yyyy-mm-dd") or as the store holds it (a
// date, with or without its time), as "yyyy-MM-dd"; the text itself when it reads as no date.
QString dateOf(const QString& text) {
    const QString t = text.trimmed(), day = t.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('T'), 0, 0);
    for (const char* format : {"MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(day, QString::fromLatin1(format));
        if (d.isValid()) return d.toString(Qt::ISODate);
    }
    return t;
}

QString trimmedText(const QString& text) { return text.trimmed(); }

// A number as sent or stored, in thousandths (quantities and amounts: "2" and "2.000" alike).
QString thousandths(const QString& text) { return QString::number(qRound64(text.trimmed().toDouble() * 1000)); }

// One record's columns beside the values sent for them: "<column> holds <x>, sent <y>" for each
// that differs, both sides read as `as` says.
struct Column {
    const char* name;
    QString (*as)(const QString&) = trimmedText;
};

QStringList differences(const QList<Column>& columns, const QStringList& onFile, const QStringList& sent) {
    QStringList out;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (columns[i].as(onFile.value(i)) != columns[i].as(sent.value(i)))
            out << QStringLiteral("%1 holds '%2', sent '%3'").arg(QLatin1String(columns[i].name), onFile.value(i).trimmed(), sent.value(i));
    }
    return out;
}

// ---------------------------------------------------------------- a workstation in a child

// The workstation a child process is: a user logged in on the store's files, the program's
// session started on that connection as the program starts it.
class Clerk {
public:
    explicit Clerk(const QString& dir)
        : prefix_(childArgument("NESTOVIA_STORM_CHILD")), rnd_(quint32(QCoreApplication::applicationPid())) {
        support::resetProgramState();
        db::setServerClock([] { return support::Session::now(); });
        vb::setWorkstationClock([] { return support::Session::now(); });
        ::session().CurrentUser = TALVOR_User::clsCurrentUser::loggedIn(support::openWorkstation(dir, 10000), QStringLiteral("MSANTOS"),
                                                                         QStringLiteral("E0001"), QStringLiteral("MARIA SANTOS"),
                                                                         QStringLiteral("MS"));
        const QString refusal = shell::startSession(conn());
        if (!refusal.isEmpty()) say(QStringLiteral("refused start-up: ") + refusal);
    }
    db::Connection& conn() { return *::session().CurrentUser->SQLConnection(); }
    QString token() { return QStringLiteral("%1-%2").arg(prefix_).arg(++count_); }
    int below(int n) { return int(rnd_.bounded(n)); }
    static void say(const QString& line) {
        std::printf("%s\n", line.toUtf8().constData());
        std::fflush(stdout);
    }

private:
    QString prefix_;
    QRandomGenerator rnd_;
    int count_ = 0;
};

// One of the first few numbers beginning with `prefix` a list gives (the storm's own: the clerks
// all work at the head of the list, so they meet); "" when there is none.
QString nearHead(Clerk& k, db::Recordset rs, int field, const QString& prefix) {
    QStringList seen;
    for (; !rs.eof() && seen.size() < 4; rs.moveNext()) {
        const QString n = rs.text(field).trimmed();
        if (n.startsWith(prefix) && !seen.contains(n)) seen << n;
    }
    return seen.isEmpty() ? QString() : seen[k.below(int(seen.size()))];
}

// ---------------------------------------------------------------- charge lines, as sent and as on file

// A charge line as a workstation sends it and as the store holds it: its code, quantity (in
// thousandths) and amount (in centavos).
QString lineWord(const QString& code, double quantity, double amount) {
    return QStringLiteral("%1:%2:%3").arg(code.trimmed().toUpper()).arg(qRound64(quantity * 1000)).arg(qRound64(amount * 100));
}

// The movement that takes a line's back: its quantity and amount negated.
QString negatedWord(const QString& word) {
    const QStringList w = word.split(QLatin1Char(':'));
    return QStringLiteral("%1:%2:%3").arg(w.value(0)).arg(-w.value(1).toLongLong()).arg(-w.value(2).toLongLong());
}

// What a charge save says before it is sent: "try <token> <number taken over, or "-"> <admission>
// <hospital number> <line>...", each line a lineWord of what it sends.
void sayChargeTry(const QString& token, const QString& number, const QString& admission, const QString& hospital,
                  const std::vector<charges::ChargeItem>& lines) {
    QStringList words{QStringLiteral("try"), token, number, admission.trimmed(), hospital.trimmed()};
    for (const charges::ChargeItem& l : lines) words << lineWord(l.code, l.quantity.toDouble(), l.amount.toDouble());
    Clerk::say(words.join(QLatin1Char(' ')));
}

// A charge line on file, with "<number taken over>|<admission>|<hospital number>|<lineWord>" to
// set beside what a save sent.
struct LineOnFile {
    QString request, code, key, entry;
    bool cancelled = false;
};

// The lines on file by charge slip, from a statement giving the slip, request number, number
// taken over, admission, hospital number, code, quantity, amount and status.
QMap<QString, QList<LineOnFile>> linesOnFile(db::Connection& c, const QString& sql) {
    QMap<QString, QList<LineOnFile>> out;
    for (db::Recordset rs = c.open(db::sql(sql)); !rs.eof(); rs.moveNext()) {
        LineOnFile l{rs.text(1).trimmed(), rs.text(5).trimmed().toUpper(), rs.text(2).trimmed(), QString(),
                     rs.text(8).trimmed() == QLatin1String("C")};
        l.entry = QStringList{l.key, rs.text(3).trimmed(), rs.text(4).trimmed(), lineWord(l.code, rs.number(6), rs.number(7))}.join('|');
        out[rs.text(0).trimmed()] << l;
    }
    return out;
}

// The entries of the lines a save sent, from its "try" words, sorted.
QStringList sentEntries(const QStringList& tried) {
    QStringList out;
    for (const QString& line : tried.mid(3)) out << QStringList{tried.value(0), tried.value(1), tried.value(2), line}.join('|');
    out.sort();
    return out;
}

// The charge saves the workstations sent: each acknowledged one by the slip it was told (the
// `refAt`th word after its token), and those never told how they went by what they sent.
class SentSaves {
public:
    SentSaves(const Said& all, int refAt) : all_(all) {
        for (auto it = all.saved.cbegin(); it != all.saved.cend(); ++it) tokenOfRef_.insert(it.value().value(refAt), it.key());
        for (auto it = all.tried.cbegin(); it != all.tried.cend(); ++it)
            if (!all.saved.contains(it.key()) && !all.unsaved.contains(it.key()))
                untold_.insert(sentEntries(it.value()).join(QLatin1Char(' ')), it.key());
    }
    bool acknowledged(const QString& ref) const { return tokenOfRef_.contains(ref); }
    // Sets a slip's lines on file beside the save that sent them: the acknowledged one told the
    // slip's number, or else one never told how it went that sent these very lines. Gives that
    // save's "try" words; none when no save sent these lines.
    QStringList check(const QString& ref, const QList<LineOnFile>& lines, Tally& t) const {
        QStringList onFile;
        for (const LineOnFile& l : lines) onFile << l.entry;
        onFile.sort();
        if (const auto token = tokenOfRef_.constFind(ref); token != tokenOfRef_.cend()) {
            const QStringList tried = all_.tried.value(*token);
            if (sentEntries(tried) != onFile)
                t.add(&Tally::wrong, QStringLiteral("slip %1 of %2 holds %3, the workstation sent %4")
                                         .arg(ref, *token, onFile.join(QLatin1Char(' ')), sentEntries(tried).join(QLatin1Char(' '))));
            return tried;
        }
        if (const auto token = untold_.constFind(onFile.join(QLatin1Char(' '))); token != untold_.cend()) return all_.tried.value(*token);
        t.add(&Tally::wrong, QStringLiteral("slip %1 holds lines no workstation sent: %2").arg(ref, onFile.join(QLatin1Char(' '))));
        return {};
    }

private:
    const Said& all_;
    QMap<QString, QString> tokenOfRef_;
    QHash<QString, QString> untold_;
};

// What the storm put on the pending lists, as a take-over of each number is to charge it: the
// number -> the entries of its lines (as a LineOnFile's), sorted.
QMap<QString, QStringList>& arrangedLines() {
    static QMap<QString, QStringList> lines;
    return lines;
}

void arrangeLine(const QString& number, const QString& admission, const QString& hospital, const QString& word) {
    QStringList& lines = arrangedLines()[number];
    lines << QStringList{number, admission, hospital, word}.join('|');
    lines.sort();
}

// The take-overs' slips on file (from a linesOnFile statement), each set beside what its
// workstation sent ("saved <token> <number> <slip> ..."): every slip an acknowledged take-over was
// told, and every one whose lines took over a number of the storm's (beginning `prefix`). And each
// holds the lines the storm put on the list under the number it took over, whatever the take-over
// read of them.
void checkTakeOvers(db::Connection& c, const Said& all, const QString& sql, const QString& prefix, Tally& t) {
    const SentSaves sent(all, 1);
    const auto onFile = linesOnFile(c, sql);
    for (auto it = onFile.cbegin(); it != onFile.cend(); ++it) {
        if (!sent.acknowledged(it.key()) &&
            std::none_of(it.value().cbegin(), it.value().cend(), [&](const LineOnFile& l) { return l.key.startsWith(prefix); }))
            continue;
        const QStringList tried = sent.check(it.key(), it.value(), t);
        if (tried.isEmpty()) continue;
        QStringList lines;
        for (const LineOnFile& l : it.value()) lines << l.entry;
        lines.sort();
        const QString number = tried.value(0);
        if (!arrangedLines().contains(number))
            t.add(&Tally::wrong, QStringLiteral("slip %1 took over %2, which was never pending").arg(it.key(), number));
        else if (lines != arrangedLines()[number])
            t.add(&Tally::wrong, QStringLiteral("slip %1 took over %2: it holds %3, %2 was pending with %4")
                                     .arg(it.key(), number, lines.join(' '), arrangedLines()[number].join(' ')));
    }
}

// ---------------------------------------------------------------- the roads

struct Road {
    const char* name;
    hospital::Data data;
    QStringList fixtures;
    // Before the storm, on the test's own session: what the saves work on.
    std::function<void(support::Session&, int scale)> arrange;
    // In a workstation: one save (saying what it tries and what it saved).
    std::function<void(Clerk&)> save;
    // What the store holds against what the workstations were told (`acked`, said before the
    // store was looked at) and what they tried and were told was not made (`all`, said by then).
    std::function<void(db::Connection&, const Said& acked, const Said& all, Tally&)> census;
    // After the storm: spoils one save on file (as a fault would), for the census to find.
    std::function<void(support::Session&, const Said&)> spoil;
    bool cancels = false;  // the road cancels some of its saves
    // During the storm, on the test's own session: more of what the saves work on, where the
    // saves use it up (the workstations never run out of work).
    std::function<void(support::Session&)> more = nullptr;
    // After the storm, on a road of charge lines: which request line to double the amount of (a
    // statement giving its request number).
    const char* lineToDouble = nullptr;
    // After the storm: statements each changing one value a save sent, on file, for the census to find.
    std::vector<const char*> misfiling = {};
};

// A spoiling statement, run as it stands.
std::function<void(support::Session&, const Said&)> spoiling(const char* statement) {
    return [statement](support::Session& s, const Said&) { s.exec(QString::fromLatin1(statement)); };
}

// ---- walk-in registration: a number drawn and the walk-in filed under it in both registers

// The values a registration sends after the number, in their order, and the columns of the
// walk-ins' register and of the patient master that hold them (the master keeps no age).
const QList<Column> kWalkInColumns = {{"LastName"}, {"FirstName"},  {"MiddleName"},          {"Address1"}, {"Address2"}, {"ZipCode"},
                                      {"BirthDate", dateOf}, {"CivilStatusId"}, {"Age"}, {"Sex"}};
const QList<Column> kMasterColumns = {{"LastName"}, {"FirstName"},  {"MiddleName"},          {"HouseStreet"}, {"Barangay"}, {"ZipCode"},
                                      {"BirthDate", dateOf}, {"CivilStatus"}, {"Sex"}};
constexpr int kWalkInAge = 8;

// Each registration with values of its own (the first name its token), said as sent:
// "try <token> <values>".
void saveWalkIn(Clerk& k) {
    static const char* const houses[] = {"12 MABINI ST", "3 RIZAL AVE", "BLK 4 LOT 7 SAMPAGUITA, PUROK 2"};
    static const char* const barangays[] = {"", "POBLACION", "SAN ISIDRO"};
    static const char* const zips[] = {"", "6001", "6003", "6005"};
    const QString t = k.token();
    const QDate birth = QDate(1960, 1, 1).addDays(k.below(16000));
    cash::WalkInRecord r;
    r.LastName = QStringLiteral("STORM");
    r.FirstName = t;
    r.MiddleName = k.below(2) ? QStringLiteral("K") : QStringLiteral("DELA CRUZ");
    r.Address1 = QString::fromLatin1(houses[k.below(int(std::size(houses)))]);
    r.Address2 = QString::fromLatin1(barangays[k.below(int(std::size(barangays)))]);
    r.ZipCode = QString::fromLatin1(zips[k.below(int(std::size(zips)))]);
    r.BirthDate = birth.toString(QStringLiteral("MM/dd/yyyy"));
    r.CivilStatusId = QString::number(k.below(6));
    r.Age = QString::number(2026 - birth.year());
    r.Sex = k.below(4) ? QStringLiteral("F") : QStringLiteral("M");
    Clerk::say(QStringLiteral("try %1 %2").arg(t, packed({r.LastName, r.FirstName, r.MiddleName, r.Address1, r.Address2, r.ZipCode,
                                                          r.BirthDate, r.CivilStatusId, r.Age, r.Sex})));
    const QString number = cash::WalkInPatients(k.conn()).Register(r);
    Clerk::say(QStringLiteral("saved %1 %2").arg(t, number.trimmed()));
}

void countWalkIns(db::Connection& c, const Said& acked, const Said& all, Tally& t) {
    QMap<QString, QString> tokenOf, masterOf;  // number -> first name
    QMap<QString, int> numbersOfToken;
    const auto walkIns = rowsBy(c, QStringLiteral("select HospNum, LastName, FirstName, MiddleName, Address1, Address2, ZipCode, BirthDate, "
                                                  "CivilStatusId, Age, Sex from PATIENT_DATA..tbCashPatient where LastName = 'STORM'"));
    const auto masters = rowsBy(c, QStringLiteral("select HospNum, LastName, FirstName, MiddleName, HouseStreet, Barangay, ZipCode, BirthDate, "
                                                  "CivilStatus, Sex from PATIENT_DATA..tbMaster where LastName = 'STORM'"));
    for (auto it = walkIns.cbegin(); it != walkIns.cend(); ++it) {
        const QString token = it.value().value(1).trimmed();
        tokenOf.insert(it.key(), token);
        ++numbersOfToken[token];
        // Every value as the workstation sent it, in both registers.
        if (!all.tried.contains(token)) {
            t.add(&Tally::wrong, QStringLiteral("walk-in %1 (%2): no workstation registered her").arg(it.key(), token));
            continue;
        }
        const QStringList sent = unpacked(all.tried[token].value(0));
        QStringList wrong = differences(kWalkInColumns, it.value(), sent);
        if (masters.contains(it.key())) {
            QStringList masterSent = sent;
            masterSent.removeAt(kWalkInAge);
            for (const QString& d : differences(kMasterColumns, masters[it.key()], masterSent)) wrong << QStringLiteral("the master's ") + d;
        }
        for (const QString& d : wrong) t.add(&Tally::wrong, QStringLiteral("walk-in %1 (%2): %3").arg(it.key(), token, d));
    }
    for (auto it = masters.cbegin(); it != masters.cend(); ++it) masterOf.insert(it.key(), it.value().value(1).trimmed());
    QMap<QString, QString> ackedNumbers;
    for (auto it = acked.saved.cbegin(); it != acked.saved.cend(); ++it) {
        const QString number = it.value().value(0);
        if (ackedNumbers.contains(number)) t.add(&Tally::twice, QStringLiteral("walk-in number %1 given to %2 and %3").arg(number, ackedNumbers[number], it.key()));
        ackedNumbers.insert(number, it.key());
        if (tokenOf.value(number) != it.key())
            t.add(&Tally::lost, QStringLiteral("walk-in %1 registered as %2: the register holds %3").arg(it.key(), number, tokenOf.value(number, "nothing")));
    }
    for (auto it = numbersOfToken.cbegin(); it != numbersOfToken.cend(); ++it)
        if (it.value() > 1) t.add(&Tally::twice, QStringLiteral("walk-in %1 registered under %2 numbers").arg(it.key()).arg(it.value()));
    for (auto it = tokenOf.cbegin(); it != tokenOf.cend(); ++it)
        if (masterOf.value(it.key()) != it.value())
            t.add(&Tally::half, QStringLiteral("walk-in %1 (%2) is not in the patient master as such").arg(it.key(), it.value()));
    for (auto it = masterOf.cbegin(); it != masterOf.cend(); ++it)
        if (!tokenOf.contains(it.key())) t.add(&Tally::half, QStringLiteral("patient %1 is in the master, not among the walk-ins").arg(it.key()));
    // The counter stands on the last number drawn or after it: no number on file can come again.
    const QString last = one(c, QStringLiteral("select lastopd from PATIENT_DATA..tbLastWalkInNum"));
    const auto counterOf = [](const QString& n) { return n.mid(1).trimmed().toLongLong(); };
    for (auto it = tokenOf.cbegin(); it != tokenOf.cend(); ++it)
        if (counterOf(it.key()) > counterOf(last))
            t.add(&Tally::twice, QStringLiteral("walk-in number %1 lies beyond the counter (%2): it can be drawn again").arg(it.key(), last));
}

// ---- charge slips: a slip of three lines saved, and some cancelled as a whole

constexpr int kSlipLines = 3;
constexpr double kStockAtStart = 1000000;
const char kSupply[] = "100232";

// A slip of an examination, a doctor's fee and probe covers, each save's amounts and number of
// covers its own.
void saveOrCancelSlip(Clerk& k) {
    using charges::ChargeKind;
    const QString t = k.token();
    const slips::Patient p = slips::outPatient();
    const qint64 covers = 1 + k.below(3);
    const std::vector<charges::ChargeItem> sent{
        slips::slipLine("WC", "WC901", "TEST SCAN ONE", Decimal::whole(1), Money::fromCentavos(10000 + k.below(90000))),
        slips::slipLine("MD", "D0210", "DR. BUENCAMINO", Decimal::whole(1), Money::fromCentavos(5000 + k.below(50000)), ChargeKind::DoctorFee),
        slips::slipLine("CS", kSupply, "PROBE COVER, LATEX-FREE", Decimal::whole(covers), Money::fromCentavos(3500 * covers),
                        ChargeKind::Supply, QStringLiteral("233"))};
    sayChargeTry(t, QStringLiteral("-"), p.admission, p.hospital, sent);
    const QString ref = slips::saveSlipWith(k.conn(), p, sent).trimmed();
    Clerk::say(QStringLiteral("saved %1 %2").arg(t, ref));
    if (k.below(2)) return;
    cash::ChargeSlipRecords records(k.conn());
    std::vector<cash::SlipLine> lines;
    for (db::Recordset rs = records.SlipLines(ref); !rs.eof(); rs.moveNext())
        lines.push_back({rs.text(0), rs.text(1), rs.text(2), rs.text(3), rs.text(4), rs.text(5), rs.text(6)});
    Clerk::say(QStringLiteral("trycancel ") + ref);
    const auto done = records.CancelSlip({p.hospital, p.admission, ref}, lines);
    Clerk::say(QStringLiteral("cancelled %1 %2").arg(ref).arg(done.linesReversed));
}

void arrangeSlips(support::Session& s, int) {
    slips::arrangeCodes(s);
    s.exec(QStringLiteral("update BUILD_FILE..tbInvStock set OnHand = %1 where LocationID = '233' and ItemID = '100232'").arg(kStockAtStart));
}

void countSlips(db::Connection& c, const Said& acked, const Said& all, Tally& t) {
    const auto slipsOnFile = linesOnFile(c, QStringLiteral("select RefNum, RequestNum, '-', IDNum, HospNum, ExamID, Quantity, Amount, "
                                                           "coalesce(Status, '') from RADIOLOGY..tbKRAVRequest"));
    QMap<QString, QString> reversalOf;  // request number -> the reversing entry's lineWord
    QMap<QString, int> reversals;       // slip -> reversing entries
    for (db::Recordset rs = c.open(db::sql(QStringLiteral("select RequestNum, RefNum, ItemID, Quantity, Amount from RADIOLOGY..tbKRAVCancellation")));
         !rs.eof(); rs.moveNext()) {
        reversalOf.insert(rs.text(0).trimmed(), lineWord(rs.text(2), rs.number(3), rs.number(4)));
        ++reversals[rs.text(1).trimmed()];
    }
    QMap<QString, QStringList> cards;  // slip -> the supply's stock-card movements, as lineWords
    for (db::Recordset rs = c.open(db::sql(QStringLiteral("select RefNum, ItemID, Quantity, Amount from BUILD_FILE..tbInvStockCard")));
         !rs.eof(); rs.moveNext())
        cards[rs.text(0).trimmed()] << lineWord(rs.text(1), rs.number(2), rs.number(3));
    const SentSaves sent(all, 0);
    qint64 coversTaken = 0;  // thousandths, by the slips that stand
    for (auto it = slipsOnFile.cbegin(); it != slipsOnFile.cend(); ++it) {
        const QString& ref = it.key();
        const qsizetype lines = it.value().size();
        const qsizetype standing = std::count_if(it.value().cbegin(), it.value().cend(), [](const LineOnFile& l) { return !l.cancelled; });
        const int reversed = reversals.value(ref);
        const qsizetype card = cards.value(ref).size();
        if (lines > kSlipLines) t.add(&Tally::twice, QStringLiteral("slip %1 holds %2 lines: its number was drawn twice").arg(ref).arg(lines));
        else if (lines < kSlipLines) t.add(&Tally::half, QStringLiteral("slip %1 holds %2 of its %3 lines").arg(ref).arg(lines).arg(kSlipLines));
        if (standing == kSlipLines) {
            if (reversed != 0 || card != 1)
                t.add(&Tally::half, QStringLiteral("standing slip %1 has %2 reversals and %3 stock cards").arg(ref).arg(reversed).arg(card));
        } else if (standing == 0) {
            if (reversed > kSlipLines || card > 2)
                t.add(&Tally::twice, QStringLiteral("cancelled slip %1 reversed %2 times, %3 stock cards").arg(ref).arg(reversed).arg(card));
            else if (reversed < kSlipLines || card < 2)
                t.add(&Tally::half, QStringLiteral("cancelled slip %1 has %2 reversals and %3 stock cards").arg(ref).arg(reversed).arg(card));
        } else {
            t.add(&Tally::half, QStringLiteral("slip %1 has %2 of its lines cancelled").arg(ref).arg(kSlipLines - standing));
        }
        // Amounts, quantities and the patient as the workstation sent them; each reversal and
        // stock-card movement the line's own.
        const QStringList tried = sent.check(ref, it.value(), t);
        if (tried.isEmpty()) continue;
        QMap<QString, QString> sentOf;  // code -> lineWord
        for (const QString& w : tried.mid(3)) sentOf.insert(w.section(QLatin1Char(':'), 0, 0), w);
        const QString supply = sentOf.value(QString::fromLatin1(kSupply));
        if (standing == kSlipLines) coversTaken += supply.section(QLatin1Char(':'), 1, 1).toLongLong();
        for (const LineOnFile& l : it.value())
            if (l.cancelled && reversalOf.value(l.request) != negatedWord(sentOf.value(l.code)))
                t.add(&Tally::wrong, QStringLiteral("line %1 of slip %2, sent as %3, reversed as %4")
                                         .arg(l.request, ref, sentOf.value(l.code), reversalOf.value(l.request, QStringLiteral("nothing"))));
        QStringList cardsSent{supply};
        if (standing == 0) cardsSent << negatedWord(supply);
        QStringList cardsOnFile = cards.value(ref);
        cardsSent.sort();
        cardsOnFile.sort();
        if ((standing == kSlipLines || standing == 0) && cardsOnFile != cardsSent)
            t.add(&Tally::wrong, QStringLiteral("slip %1: stock cards %2, the workstation sent %3").arg(ref, cardsOnFile.join(' '), cardsSent.join(' ')));
    }
    for (auto it = acked.saved.cbegin(); it != acked.saved.cend(); ++it) {
        const QString ref = it.value().value(0);
        if (slipsOnFile.value(ref).size() < kSlipLines) t.add(&Tally::lost, QStringLiteral("slip %1 (%2) saved, not on file whole").arg(ref, it.key()));
    }
    for (auto it = acked.cancelled.cbegin(); it != acked.cancelled.cend(); ++it)
        for (const LineOnFile& l : slipsOnFile.value(it.key()))
            if (!l.cancelled) {
                t.add(&Tally::lost, QStringLiteral("slip %1 cancelled, its line %2 still stands").arg(it.key(), l.request));
                break;
            }
    // The stock follows the covers of the slips that stand.
    const double onHand = one(c, QStringLiteral("select OnHand from BUILD_FILE..tbInvStock where LocationID = '233' and ItemID = '100232'")).toDouble();
    const double expected = kStockAtStart - double(coversTaken) / 1000;
    if (onHand != expected)
        t.add(onHand < expected ? &Tally::twice : &Tally::half,
              QStringLiteral("%1 covers on hand, the slips that stand took %2 (%3 at the start)").arg(onHand).arg(double(coversTaken) / 1000).arg(kStockAtStart));
}

// ---- cash and assessment take-overs: a paid O.R. or an unpaid assessment, taken into requests

constexpr int kCashLinesEach = 2;
const char* const kCashCodes[kCashLinesEach] = {"WC001", "WC003"};

// An O.R. (paid) or assessment number of the pool, and its patient.
QString cashNumber(bool paid, int i) { return QStringLiteral("%1%2").arg(paid ? "ORS" : "AS").arg(i, 6, 10, QLatin1Char('0')); }
// `shared` (or NESTOVIA_STORM_SHARED_PATIENTS=1): two assessments (of the same examinations) to
// each patient, so a save may be handed the other one's lines.
QString cashPatientOf(const QString& number, bool shared) {
    const int n = number.right(6).toInt();
    shared = shared || qEnvironmentVariable("NESTOVIA_STORM_SHARED_PATIENTS") == QLatin1String("1");
    const int patient = shared ? (n + 1) / 2 : n;
    return QStringLiteral("S%1").arg(patient, 6, 10, QLatin1Char('0'));
}

// The take-over roads keep this many items pending: as the workstations take them, more are added
// (a round never runs out of work).
constexpr int kPendingAtLeast = 60, kMoreAtOnce = 100;

// Numbers `from` to `from + count - 1` of the pool, each with its lines pending.
void addCash(support::Session& s, bool paid, int from, int count, bool shared) {
    QStringList rows;
    for (int i = from; i < from + count; ++i) {
        const QString n = cashNumber(paid, i);
        // The paid ones all belong to one patient; an unpaid one is taken by its patient, one each.
        const QString hosp = paid ? QStringLiteral("000104516") : cashPatientOf(n, shared);
        const QString admission = paid ? QStringLiteral("OPD2410-0453") : QStringLiteral("CASH");
        for (int k = 0; k < kCashLinesEach; ++k) {
            // Each number's lines with amounts of their own (a patient's two assessments differ).
            const qint64 centavos = 50000 + (qint64(i) * 7919 + k * 104729) % 150000;
            rows << QStringLiteral("('%1', '%2', '%3', 'WC', '%4', 'PELVIC ULTRASOUND', 1, %5.%6, '2024-10-16 09:00:00', %7, %8, 'E0001', 'D0210')")
                        .arg(paid ? QStringLiteral("A") + n : n, hosp, admission, QLatin1String(kCashCodes[k]))
                        .arg(centavos / 100)
                        .arg(centavos % 100, 2, 10, QLatin1Char('0'))
                        .arg(paid ? QStringLiteral("'") + n + QStringLiteral("'") : QStringLiteral("null"),
                             paid ? QStringLiteral("'2024-10-16 09:05:00'") : QStringLiteral("null"));
            arrangeLine(n, admission, hosp, lineWord(QLatin1String(kCashCodes[k]), 1, double(centavos) / 100));
        }
    }
    for (qsizetype at = 0; at < rows.size(); at += 400)
        s.exec(QStringLiteral("insert into BILLING..tbCashAssessment (AssessNum, HospNum, IdNum, RevenueID, ItemID, Description, Quantity, "
                              "Amount, AssessDate, Ornumber, ORDate, UserID, DoctorID) values ") +
               rows.mid(at, 400).join(QStringLiteral(", ")));
}

void arrangeCash(support::Session& s, bool paid, int scale, bool shared = false) {
    arrangedLines().clear();
    addCash(s, paid, 1, 200 + 10 * scale, shared);
}

// More numbers once fewer than kPendingAtLeast are left pending (an even count from an odd
// number: two to a patient stay two).
void moreCash(support::Session& s, bool paid, bool shared) {
    const QString by = paid ? QStringLiteral("Ornumber") : QStringLiteral("AssessNum"), prefix = paid ? QStringLiteral("ORS") : QStringLiteral("AS");
    const int pending = s.scalar(QStringLiteral("select count(distinct %1) from BILLING..tbCashAssessment where %1 like '%2%' "
                                                "and coalesce(Status, '') not in ('T', 'C')").arg(by, prefix)).toInt();
    if (pending >= kPendingAtLeast) return;
    const int last = s.scalar(QStringLiteral("select max(%1) from BILLING..tbCashAssessment where %1 like '%2%'").arg(by, prefix)).right(6).toInt();
    addCash(s, paid, last + 1, kMoreAtOnce, shared);
}

// Takes one pending number over as the cash request window saves it (ChargePosting::saveCashLines).
void takeCash(Clerk& k, bool paid, bool shared = false) {
    cash::CashRequests requests(k.conn());
    const QString number = nearHead(k, requests.Pending(), 0, paid ? QStringLiteral("ORS") : QStringLiteral("AS"));
    if (number.isEmpty()) return;
    // A paid number is an out-patient's; an unpaid one a walk-in's, whose lines the cash window reads
    // through the walk-ins' list, and its save again through the same.
    db::Recordset rows = paid ? requests.OutPatientLines(number) : requests.Lines(number, 0);
    std::vector<charges::ChargeItem> lines = requests.handOverLines(rows);
    if (lines.empty()) return;
    // The window's grid gives every line its seven film cells.
    for (charges::ChargeItem& l : lines) l.films = QStringList(7, QString());
    charges::ChargeTarget target;
    target.patient = charges::ChargeTarget::Patient::Out;
    target.patientNumber = paid ? QStringLiteral("OPD2410-0453") : QStringLiteral("CASH");
    target.hospitalNumber = paid ? QStringLiteral("000104516") : cashPatientOf(number, shared);
    target.doctorID = QStringLiteral("D0210");
    target.room = QStringLiteral("OPD");
    target.user = QStringLiteral("E0001");
    target.section = QStringLiteral("WC");
    if (paid) target.orNumber = number;
    target.takeOverNumber = number;
    if (!paid) target.takeOverLines = cash::CashRequests::LinesStatement(number, 0);
    for (charges::ChargeItem& l : lines) l.handedOver = true;
    const QString t = k.token();
    sayChargeTry(t, number, target.patientNumber, target.hospitalNumber, lines);
    const QString ref = charges::ChargePosting(k.conn(), target).saveCashLines(lines);
    Clerk::say(QStringLiteral("saved %1 %2 %3 %4").arg(t, number, ref.trimmed()).arg(lines.size()));
}

void countCash(db::Connection& c, const Said& acked, const Said& all, Tally& t, bool paid) {
    const QString by = paid ? QStringLiteral("Ornumber") : QStringLiteral("AssessNum");
    // Per number: its lines taken (status T), its take-over records, the request lines they name.
    const auto taken = rowsBy(c, QStringLiteral("select %1, sum(case when Status = 'T' then 1 else 0 end), count(*) from BILLING..tbCashAssessment "
                                                "where %1 like '%2%' group by %1").arg(by, paid ? "ORS" : "AS"));
    const auto records = rowsBy(c, QStringLiteral("select t.%1, count(*), count(distinct r.RefNum), sum(case when r.RequestNum is null then 1 else 0 end) "
                                                  "from BILLING..tbCashTakeOver t left join RADIOLOGY..tbKRAVRequest r on r.RequestNum = t.RequestNum "
                                                  "and coalesce(r.Status, '') <> 'C' group by t.%1").arg(by));
    const auto requestsUnder = rowsBy(c, QStringLiteral("select RefNum, count(*) from RADIOLOGY..tbKRAVRequest where coalesce(Status, '') <> 'C' "
                                                        "and HospNum %1 group by RefNum").arg(paid ? "= '000104516' and RefNum like 'ORS%'" : "like 'S%'"));
    const auto payments = rowsBy(c, QStringLiteral("select ORNumber, count(*) from RADIOLOGY..tbKRAVCashPayment where ORNumber like 'ORS%' group by ORNumber"));
    QMap<QString, QString> refOf;  // number -> the slip its acknowledged take-over went under
    for (auto it = acked.saved.cbegin(); it != acked.saved.cend(); ++it) {
        const QString n = it.value().value(0), ref = it.value().value(1);
        if (refOf.contains(n) && refOf[n] != ref) t.add(&Tally::twice, QStringLiteral("%1 taken over twice: under %2 and %3").arg(n, refOf[n], ref));
        refOf.insert(n, ref);
    }
    QMap<QString, QString> numberOfRef;
    for (auto it = taken.cbegin(); it != taken.cend(); ++it) {
        const QString& n = it.key();
        const int lines = it.value()[1].toInt(), statusT = it.value()[0].toInt();
        const int recs = records.value(n).value(0).toInt(), orphan = records.value(n).value(2).toInt();
        if (statusT > lines || recs > lines) t.add(&Tally::twice, QStringLiteral("%1: %2 lines, %3 taken, %4 take-over records").arg(n).arg(lines).arg(statusT).arg(recs));
        else if ((statusT != 0 && statusT != lines) || statusT != recs || orphan != 0)
            t.add(&Tally::half, QStringLiteral("%1: %2 of %3 lines taken, %4 take-over records, %5 naming no request").arg(n).arg(statusT).arg(lines).arg(recs).arg(orphan));
        if (paid) {
            const int under = requestsUnder.value(n).value(0).toInt(), paidMarks = payments.value(n).value(0).toInt();
            if (under > lines || paidMarks > lines) t.add(&Tally::twice, QStringLiteral("%1: %2 request lines, %3 payment marks").arg(n).arg(under).arg(paidMarks));
            else if (under != statusT || paidMarks != statusT)
                t.add(&Tally::half, QStringLiteral("%1: %2 lines taken, %3 request lines, %4 payment marks").arg(n).arg(statusT).arg(under).arg(paidMarks));
        }
        if (refOf.contains(n) && statusT != lines)
            t.add(&Tally::lost, QStringLiteral("%1 taken over under %2, %3 of %4 lines taken").arg(n, refOf[n]).arg(statusT).arg(lines));
    }
    if (!paid) {
        // Each slip drawn takes one assessment's lines, all of them.
        for (db::Recordset rs = c.open(db::sql(QStringLiteral("select r.RefNum, t.AssessNum from RADIOLOGY..tbKRAVRequest r join BILLING..tbCashTakeOver t "
                                                              "on t.RequestNum = r.RequestNum where t.AssessNum like 'AS%' and coalesce(r.Status, '') <> 'C'")));
             !rs.eof(); rs.moveNext()) {
            const QString ref = rs.text(0).trimmed(), n = rs.text(1).trimmed();
            if (numberOfRef.contains(ref) && numberOfRef[ref] != n)
                t.add(&Tally::twice, QStringLiteral("slip %1 drawn for %2 and %3").arg(ref, numberOfRef[ref], n));
            numberOfRef.insert(ref, n);
        }
        for (auto it = requestsUnder.cbegin(); it != requestsUnder.cend(); ++it)
            if (it.value().value(0).toInt() != kCashLinesEach)
                t.add(it.value().value(0).toInt() > kCashLinesEach ? &Tally::twice : &Tally::half,
                      QStringLiteral("slip %1 holds %2 request lines").arg(it.key(), it.value().value(0)));
    }
    // Each take-over's request lines as its workstation sent them: under the patient it named,
    // each taking a line of the number it took over, with the amounts and quantities it was given.
    checkTakeOvers(c, all,
                   QStringLiteral("select r.RefNum, r.RequestNum, coalesce(t.%1, '-'), r.IDNum, r.HospNum, r.ExamID, r.Quantity, r.Amount, '' "
                                  "from RADIOLOGY..tbKRAVRequest r left join BILLING..tbCashTakeOver t on t.RequestNum = r.RequestNum "
                                  "where coalesce(r.Status, '') <> 'C'").arg(by),
                   paid ? QStringLiteral("ORS") : QStringLiteral("AS"), t);
}

// ---- ward take-over: a patient's pending ward requests charged by the in-patient entry

int wardPatients(int scale) { return 150 + 30 * scale; }
// The examination's rate in every room class, as the storm sets it.
constexpr qint64 kWardRateCentavos = 187525;
QString wardAdmission(int i) { return QStringLiteral("77%1").arg(i, 5, 10, QLatin1Char('0')); }

// Admissions `from` to `from + count - 1`, each with one pending ward request or a repeat
// scan's two.
void addWard(support::Session& s, int from, int count) {
    QStringList masters, admissions, requests;
    for (int i = from; i < from + count; ++i) {
        const QString hosp = QStringLiteral("9%1").arg(i, 8, 10, QLatin1Char('0')), adm = wardAdmission(i);
        masters << QStringLiteral("('%1', 'STORMWARD', 'ANA', 'F')").arg(hosp);
        admissions << QStringLiteral("('%1', '%2', '2024-10-10 08:00:00', '301-A', 1)").arg(adm, hosp);
        for (int k = 0; k < 1 + i % 2; ++k) {
            requests << QStringLiteral("('WC', 'I', '%1', '%2', 'WC001', 'PELVIC ULTRASOUND (OBSTETRIC)', 1, 'D0210', '2024-10-16 0%3:00:00', 'P')")
                            .arg(hosp, adm).arg(7 + k);
            arrangeLine(adm, adm, hosp, lineWord(QStringLiteral("WC001"), 1, double(kWardRateCentavos) / 100));
        }
    }
    for (qsizetype at = 0; at < masters.size(); at += 300) {
        s.exec(QStringLiteral("insert into PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, Sex) values ") + masters.mid(at, 300).join(", "));
        s.exec(QStringLiteral("insert into PATIENT_DATA..tbPatient2 (IdNum, HospNum, AdmDate, RoomID, OkeyOB) values ") + admissions.mid(at, 300).join(", "));
    }
    for (qsizetype at = 0; at < requests.size(); at += 300)
        s.exec(QStringLiteral("insert into STATION..tbNurseRequest (RevenueID, PatientType, HospNum, IdNum, ItemID, ItemDesc, Quantity, DoctorID, "
                              "RequestDate, Status) values ") + requests.mid(at, 300).join(", "));
}

void arrangeWard(support::Session& s, int scale) {
    arrangedLines().clear();
    const QString rate = QStringLiteral("%1.%2").arg(kWardRateCentavos / 100).arg(kWardRateCentavos % 100, 2, 10, QLatin1Char('0'));
    s.exec(QStringLiteral("update BUILD_FILE..tbCoOtherRevenue set RateA = %1, RateB = %1, RateC = %1, RateD = %1, RateE = %1, RateF = %1, "
                          "Rateg = %1, RateH = %1 where OtherRevenueID = 'WC001'").arg(rate));
    addWard(s, 1, wardPatients(scale));
}

// More admissions once fewer than kPendingAtLeast have requests pending.
void moreWard(support::Session& s) {
    const int pending = s.scalar(QStringLiteral("select count(distinct IdNum) from STATION..tbNurseRequest where IdNum like '77%' and Status = 'P'")).toInt();
    if (pending >= kPendingAtLeast) return;
    const int last = s.scalar(QStringLiteral("select max(IdNum) from STATION..tbNurseRequest where IdNum like '77%'")).mid(2).toInt();
    addWard(s, last + 1, kMoreAtOnce);
}

// Charges one pending patient's ward requests as the in-patient entry saves a nursing request
// (ChargePosting::saveWardLines).
void takeWard(Clerk& k) {
    const QString adm = nearHead(k, k.conn().open(db::proc(QStringLiteral("RADIOLOGY..spOB_NurseRequest"))), 1, QStringLiteral("77"));
    if (adm.isEmpty()) return;
    std::vector<charges::ChargeItem> lines;
    // By position, as the window binds them: the server names none of these columns.
    for (db::Recordset rs = charges::ChargeLists(k.conn()).nursingRequestLines(adm); !rs.eof(); rs.moveNext()) {
        charges::ChargeItem l;
        l.department = rs.text(0);
        l.code = rs.text(1);
        l.exam = rs.text(2);
        l.quantity = Decimal::whole(1);
        l.amount = Money::fromText(rs.text(4));
        l.requestValue = rs.text(5);
        l.films = QStringList(7, QString());
        lines.push_back(l);
    }
    if (lines.empty()) return;
    charges::ChargeTarget target;
    target.patient = charges::ChargeTarget::Patient::In;
    target.patientNumber = adm;
    target.hospitalNumber = QStringLiteral("9%1").arg(adm.mid(2).toInt(), 8, 10, QLatin1Char('0'));
    target.doctorID = QStringLiteral("D0210");
    target.room = QStringLiteral("301-A");
    target.user = QStringLiteral("E0001");
    target.section = QStringLiteral("WC");
    const QString t = k.token();
    sayChargeTry(t, adm, target.patientNumber, target.hospitalNumber, lines);
    const QString ref = charges::ChargePosting(k.conn(), target).saveWardLines(lines);
    Clerk::say(QStringLiteral("saved %1 %2 %3 %4").arg(t, adm, ref.trimmed()).arg(lines.size()));
}

void countWard(db::Connection& c, const Said& acked, const Said& all, Tally& t) {
    const auto requests = rowsBy(c, QStringLiteral("select IdNum, count(*), sum(case when Status = 'S' then 1 else 0 end) from STATION..tbNurseRequest "
                                                   "where IdNum like '77%' group by IdNum"));
    const auto charged = rowsBy(c, QStringLiteral("select IDNum, count(*), count(distinct RefNum) from RADIOLOGY..tbKRAVRequest where IDNum like '77%' "
                                                  "and coalesce(Status, '') <> 'C' group by IDNum"));
    for (auto it = requests.cbegin(); it != requests.cend(); ++it) {
        const int asked = it.value()[0].toInt(), served = it.value()[1].toInt();
        const int lines = charged.value(it.key()).value(0).toInt(), slips = charged.value(it.key()).value(1).toInt();
        if (lines > served || slips > 1) t.add(&Tally::twice, QStringLiteral("admission %1: %2 requests served by %3 lines on %4 slips").arg(it.key()).arg(served).arg(lines).arg(slips));
        else if (lines < served || (served != 0 && served != asked))
            t.add(&Tally::half, QStringLiteral("admission %1: %2 of %3 requests served, %4 lines").arg(it.key()).arg(served).arg(asked).arg(lines));
    }
    for (auto it = acked.saved.cbegin(); it != acked.saved.cend(); ++it) {
        const QString adm = it.value().value(0);
        if (charged.value(adm).value(0).toInt() < it.value().value(2).toInt())
            t.add(&Tally::lost, QStringLiteral("admission %1 charged under %2: %3 lines on file").arg(adm, it.value().value(1), charged.value(adm).value(0)));
    }
    // Each charge's lines as its workstation sent them: under the admission and patient it
    // named, with the amounts and quantities it was given.
    checkTakeOvers(c, all,
                   QStringLiteral("select RefNum, RequestNum, IDNum, IDNum, HospNum, ExamID, Quantity, Amount, '' "
                                  "from RADIOLOGY..tbKRAVRequest where coalesce(Status, '') <> 'C'"),
                   QStringLiteral("77"), t);
}

// ---- the nursing log book: a request of two items, sent knowing what was pending of each

const char* const kLogBookPatients[] = {"LB1", "LB2", "LB3"};
const char* const kLogBookItems[] = {"10231", "10232", "10233", "10234"};

// The values a log-book row sends, the request time (the server's) left out, and the columns that
// hold them.
const QList<Column> kLogBookColumns = {
    {"HospNum"},  {"IdNum"},    {"PatientType"}, {"ItemID"},      {"Amount", thousandths}, {"Quantity", thousandths}, {"Frequency"},
    {"SectionID"}, {"RevenueID"}, {"DoctorID"},  {"Reserved12"},  {"UserID"},  {"Remarks"},      {"Description"}, {"RequestedBy"},
    {"StatFlag"}, {"ItemMark"}, {"SpecimenID"},  {"TransplantID"}, {"DialysisID"}, {"Reserved22"}};

QStringList logBookSent(const assessment::LogBookLine& l) {
    return {l.hospitalNumber, l.idNumber,    l.patientType, l.itemCode, l.amount,      l.quantity,          l.frequency,
            l.section,        l.department,  l.doctorCode,  l.blank,    l.encoder,     l.remarks,           l.description,
            l.requestingSection, l.flag,     l.itemMark,    l.specimen, l.transplant,  l.dialysis,          l.zeroOrEmpty.toString()};
}

// A request of two items, each row with an amount and a quantity of its own, said as sent:
// "try <token> <row> <row>".
void postLogBook(Clerk& k) {
    assessment::NursingLogBook book(k.conn());
    const QString patient = QString::fromLatin1(kLogBookPatients[k.below(int(std::size(kLogBookPatients)))]);
    const int first = k.below(int(std::size(kLogBookItems)));
    const int second = (first + 1 + k.below(int(std::size(kLogBookItems)) - 1)) % int(std::size(kLogBookItems));
    const QString t = k.token();
    assessment::LogBookRequest request;
    QStringList said{QStringLiteral("try"), t};
    for (int item : {first, second}) {
        const QString code = QString::fromLatin1(kLogBookItems[item]);
        const assessment::LogBookFindings known = book.Findings(patient, code, QStringLiteral("CS"));
        // The remarks carry the request's token and how many requests of the item it was put on
        // knowing of: the census sees a request that did not know of one saved before it.
        const int quantity = 1 + k.below(5);
        assessment::LogBookLine line{.hospitalNumber = "H" + patient, .idNumber = patient, .patientType = "I", .itemCode = code,
                                     .amount = QStringLiteral("%1.%2").arg(quantity * (10 + k.below(90))).arg(k.below(100), 2, 10, QLatin1Char('0')),
                                     .quantity = QString::number(quantity), .frequency = k.below(2) ? "ONCE" : "",
                                     .section = "CS", .department = "CS", .doctorCode = "D0210", .encoder = "E0001",
                                     .remarks = QStringLiteral("%1|%2").arg(t).arg(known.requestedAt.size()), .description = "ITEM " + code,
                                     .requestingSection = "WC", .flag = "N", .itemMark = "0", .specimen = "0", .transplant = "0",
                                     .dialysis = "0", .zeroOrEmpty = 0};
        said << packed(logBookSent(line));
        request.addRow(line, known);
    }
    Clerk::say(said.join(QLatin1Char(' ')));
    const assessment::LogBookSaveResult r = book.save(request);
    if (r.sent > 0) Clerk::say(QStringLiteral("saved %1 %2").arg(t).arg(r.sent));
    else Clerk::say(QStringLiteral("unsaved %1 taken-meanwhile-%2").arg(t).arg(r.takenMeanwhile.size()));
}

void countLogBook(db::Connection& c, const Said& acked, const Said& all, Tally& t) {
    QMap<QString, int> rowsOf;  // token -> rows
    QMap<QString, QList<QStringList>> onFileOf;  // token -> its rows' columns
    QMap<QString, int> before;  // patient + item -> rows seen so far, in the order they were written
    for (db::Recordset rs = c.open(db::sql(QStringLiteral("select IdNum, ItemID, Remarks, HospNum, IdNum, PatientType, ItemID, Amount, "
                                                          "Quantity, Frequency, SectionID, RevenueID, DoctorID, Reserved12, UserID, Remarks, "
                                                          "Description, RequestedBy, StatFlag, ItemMark, SpecimenID, TransplantID, DialysisID, "
                                                          "Reserved22 from STATION..tbNurseLogBook where IdNum like 'LB%' order by LogID")));
         !rs.eof(); rs.moveNext()) {
        const QString key = rs.text(0).trimmed() + QLatin1Char('/') + rs.text(1).trimmed();
        const QStringList remark = rs.text(2).split(QLatin1Char('|'));
        ++rowsOf[remark.value(0)];
        QStringList columns;
        for (int i = 3; i < rs.fieldCount(); ++i) columns << rs.text(i);
        onFileOf[remark.value(0)] << columns;
        const int knew = remark.value(1).toInt(), earlier = before.value(key);
        if (knew != earlier)
            t.add(&Tally::twice, QStringLiteral("%1 requested by %2 knowing of %3 requests, %4 stood before it").arg(key, remark.value(0)).arg(knew).arg(earlier));
        before[key] = earlier + 1;
    }
    // Each row as its workstation sent the row of that item (a request's two items differ).
    for (auto it = onFileOf.cbegin(); it != onFileOf.cend(); ++it) {
        QMap<QString, QStringList> sentOf;  // item -> the row sent
        for (const QString& word : all.tried.value(it.key())) {
            const QStringList row = unpacked(word);
            sentOf.insert(row.value(3), row);
        }
        for (const QStringList& row : it.value()) {
            const QString item = row.value(3).trimmed();
            const QStringList wrong = sentOf.contains(item) ? differences(kLogBookColumns, row, sentOf[item])
                                                            : QStringList{QStringLiteral("no row of this item was sent")};
            for (const QString& d : wrong)
                t.add(&Tally::wrong, QStringLiteral("log-book row of request %1 (%2, item %3): %4").arg(it.key(), row.value(1).trimmed(), item, d));
        }
    }
    for (auto it = rowsOf.cbegin(); it != rowsOf.cend(); ++it)
        if (it.value() != 2) t.add(it.value() > 2 ? &Tally::twice : &Tally::half, QStringLiteral("request %1 has %2 of its 2 rows").arg(it.key()).arg(it.value()));
    for (auto it = acked.saved.cbegin(); it != acked.saved.cend(); ++it)
        if (rowsOf.value(it.key()) < 2) t.add(&Tally::lost, QStringLiteral("request %1 sent, %2 rows on file").arg(it.key()).arg(rowsOf.value(it.key())));
    for (auto it = all.unsaved.cbegin(); it != all.unsaved.cend(); ++it)
        if (rowsOf.value(it.key()) > 0)
            t.add(&Tally::stood, QStringLiteral("request %1 told it sent nothing (%2), %3 rows on file").arg(it.key(), it.value().join(' ')).arg(rowsOf.value(it.key())));
}

// ---- films used and wasted: one size's count typed one higher than loaded, as the dialogs post
// an edit. A count is what the user enters, not an addition: two workstations entering the same
// count over the same loaded one both stand (the store holds what each entered), while an edit
// made on a count changed meanwhile to another is refused. So each size only rises, and holds
// at least the highest count a workstation was told it saved, and never one nobody entered; and
// every count a workstation loaded is one that stood before the storm or one a post entered.

const char* const kFilmRequests[] = {"1001", "1002"};
constexpr int kFilmCountsPerKind = 7;

films::FilmRecord filmKind(const QString& k) { return k == QLatin1String("U") ? films::FilmRecord::Used : films::FilmRecord::Wasted; }

// A count as a workstation sent or loaded it, or as the store holds it: its digits ("3" and "3.0"
// alike); a text that is no whole number as it stands.
QString filmCount(const QString& text) {
    const QString t = text.trimmed();
    bool whole = false;
    const double v = t.toDouble(&whole);
    return whole && v == double(qint64(v)) ? QString::number(qint64(v)) : t;
}

QString filmKey(const QString& request, const QString& kind, int size) { return QStringLiteral("%1 %2 %3").arg(request, kind).arg(size); }

// Each post says what it sends and what it loaded: "try <token> <request> <kind> <size> <count
// entered> <the seven counts loaded>", and "saved"/"unsaved <token> <request> <kind> <size> <count>".
void postFilm(Clerk& k) {
    films::FilmRecords records(k.conn());
    const QString request = QString::fromLatin1(kFilmRequests[k.below(int(std::size(kFilmRequests)))]);
    const QString kind = k.below(2) ? QStringLiteral("U") : QStringLiteral("W");
    const int size = k.below(kFilmCountsPerKind);
    const films::LoadedCounts loaded = films::ReadFilmCounts(records.load(filmKind(kind), request).Counts);
    films::FilmCounts saved{};
    QStringList read;
    for (int i = 0; i < kFilmCountsPerKind; ++i) {
        saved[size_t(i)] = loaded[size_t(i)].value_or(0);
        read << (loaded[size_t(i)] ? QString::number(*loaded[size_t(i)]) : QStringLiteral("no count"));
    }
    ++saved[size_t(size)];
    const QString t = k.token();
    const QString what = QStringLiteral("%1 %2 %3 %4").arg(request, kind).arg(size).arg(saved[size_t(size)]);
    Clerk::say(QStringLiteral("try %1 %2 %3").arg(t, what, packed(read)));
    const db::WriteBack post = records.post(filmKind(kind), request, loaded, saved, films::FilmRecords::Shown(loaded, saved));
    Clerk::say(QStringLiteral("%1 %2 %3").arg(post.written() ? "saved" : "unsaved", t, what));
}

// The counts on file as the store's own rows hold them, for every request: request + kind + size
// -> count. Films used are the request line's Film1 to Film7, films wasted the waste register's
// FilmWaste1 to FilmWaste7; a Null count, or a request with no waste row, holds none (0).
QMap<QString, QString> filmCounts(db::Connection& c) {
    QMap<QString, QString> out;
    const auto read = [&](const char* kind, const char* column, const char* table) {
        QStringList counts;
        for (int i = 1; i <= kFilmCountsPerKind; ++i) counts << QStringLiteral("coalesce(%1%2, 0)").arg(QLatin1String(column)).arg(i);
        for (db::Recordset rs = c.open(db::sql(QStringLiteral("select RequestNum, %1 from %2").arg(counts.join(", "), QLatin1String(table)))); !rs.eof();
             rs.moveNext())
            for (int i = 0; i < kFilmCountsPerKind; ++i) out.insert(filmKey(rs.text(0).trimmed(), QLatin1String(kind), i), filmCount(rs.text(1 + i)));
    };
    read("U", "Film", "RADIOLOGY..tbKRAVRequest");
    read("W", "FilmWaste", "RADIOLOGY..tbKRAVFilmWaste");
    return out;
}

// The counts before the storm, as filmCounts reads them.
QMap<QString, QString>& filmsAtStart() {
    static QMap<QString, QString> counts;
    return counts;
}

void countFilms(db::Connection& c, const Said& acked, const Said& all, Tally& t) {
    // Per request, kind and size: the highest count a post was told it saved; the counts entered
    // by posts that may stand (told saved, or never told), and by posts told they were not written.
    QMap<QString, int> saved;
    QMap<QString, QSet<QString>> entered, notWritten;
    const auto keyOf = [](const QStringList& w) { return w.mid(0, 3).join(QLatin1Char(' ')); };
    for (const QStringList& w : acked.saved) saved[keyOf(w)] = std::max(saved.value(keyOf(w)), w.value(3).toInt());
    for (auto it = all.tried.cbegin(); it != all.tried.cend(); ++it)
        (all.unsaved.contains(it.key()) ? notWritten : entered)[keyOf(it.value())].insert(filmCount(it.value().value(3)));
    // Where a count came from: before the storm or a post that may stand (none), only posts told
    // they were not written (stood), no post (wrong); and the fault, said.
    const auto unsent = [&](const QString& key, const QString& count) -> int Tally::* {
        if (count == filmsAtStart().value(key, QStringLiteral("0")) || entered.value(key).contains(count)) return nullptr;
        return notWritten.value(key).contains(count) ? &Tally::stood : &Tally::wrong;
    };
    const auto source = [](int Tally::*kind) {
        return kind == &Tally::stood ? QStringLiteral("entered only by posts told they were not written") : QStringLiteral("entered by no post");
    };
    // Every count on file, of every request (the storm's, and the others', which no post
    // touched), and every one a post entered, on file or not.
    const QMap<QString, QString> now = filmCounts(c);
    QSet<QString> keys;
    for (const QMap<QString, QString>* counts : {&now, &std::as_const(filmsAtStart())})
        for (auto it = counts->cbegin(); it != counts->cend(); ++it) keys.insert(it.key());
    for (auto it = entered.cbegin(); it != entered.cend(); ++it) keys.insert(it.key());
    for (const QString& key : std::as_const(keys)) {
        const QString count = now.value(key, QStringLiteral("0"));
        if (saved.contains(key) && count.toInt() < saved[key])
            t.add(&Tally::lost, QStringLiteral("films %1: %2 saved, %3 on file").arg(key).arg(saved[key]).arg(count));
        if (const auto kind = unsent(key, count))
            t.add(kind, QStringLiteral("films %1: %2 on file (%3 before the storm), %4").arg(key, count, filmsAtStart().value(key, QStringLiteral("0")), source(kind)));
    }
    // And each post loaded counts that stood: none came from nowhere in between. (The posts said
    // before the store was looked at: whatever they loaded was entered by a post said before them.)
    for (auto it = acked.tried.cbegin(); it != acked.tried.cend(); ++it) {
        const QStringList loaded = unpacked(it.value().value(4));
        for (int i = 0; i < kFilmCountsPerKind; ++i) {
            const QString key = filmKey(it.value().value(0), it.value().value(1), i), count = filmCount(loaded.value(i));
            if (const auto kind = unsent(key, count)) t.add(kind, QStringLiteral("post %1 loaded %2 of films %3, %4").arg(it.key(), count, key, source(kind)));
        }
    }
}

// ---- formatted results: the obstetric sheet of one of a few requests, saved over what it loaded

constexpr int kResultRequests = 4;
constexpr int kObstetricBoxes = 27;
const char kResultFileNum[] = "77001";

QString resultRequest(int i) { return i == 0 ? QStringLiteral("1001") : QString::number(9100 + i); }

// The saves each result had before the storm, as the stand-in counts them: request -> saves.
QMap<QString, int>& resultSavesAtStart() {
    static QMap<QString, int> saves;
    return saves;
}

QMap<QString, int> resultSaves(db::Connection& c) {
    QMap<QString, int> out;
    for (int i = 0; i < kResultRequests; ++i) {
        const QString request = resultRequest(i);
        out.insert(request, one(c, QStringLiteral("select sum(Saves) from RADIOLOGY..tbOBResultFiling where RequestNum = ?"), {request}).toInt());
    }
    return out;
}

void arrangeResults(support::Session& s, int) {
    // More requests of the same examination for the patient of request 1001.
    for (int i = 1; i < kResultRequests; ++i)
        s.exec(QStringLiteral("insert into RADIOLOGY..tbKRAVRequest (RequestNum, RefNum, HospNum, IDNum, RevenueID, Department, ItemType, ExamID, "
                              "Description, Quantity, Price, Amount, TransDate, Status, PatientType, DoctorID, RoomID) "
                              "select %1, RefNum, HospNum, IDNum, RevenueID, Department, ItemType, ExamID, Description, Quantity, Price, Amount, "
                              "TransDate, Status, PatientType, DoctorID, RoomID from RADIOLOGY..tbKRAVRequest where RequestNum = 1001")
                   .arg(resultRequest(i)));
    resultSavesAtStart() = resultSaves(*s.arranging);
}

// The storm's token an interpretation is, "-" when it is none.
QString tokenOf(const QString& interpretation) {
    static const QRegularExpression token(QStringLiteral("^w[0-9]+-[0-9]+$"));
    const QString text = interpretation.trimmed();
    return token.match(text).hasMatch() ? text : QStringLiteral("-");
}

// The values of a result's store call a save says it sent (the interpretation and boxes aside:
// they carry its token), the columns of the result store that hold them, and after them the file
// number it was filed under, with the patient the file-number statement sent.
const QList<Column> kResultColumns = {{"DepartmentID"}, {"HospNum"},   {"IDNum"},          {"ExamCode"},         {"DoctorID"},
                                      {"SonologistID"}, {"CoSonologistID"}, {"Sonologist"}, {"CoSonologist"},     {"ExamDate", dateOf},
                                      {"ResultDate", dateOf}, {"UserID"}, {"Remarks"}};
const QList<Column> kFileNumColumns = {{"HospNum"}, {"LastName"}, {"FirstName"}, {"MiddleName"}};

// A save says which result it was made over and what it sent ("try <token> <request> <token
// loaded> <values>"): the results that stood one after another on a request are a chain from the
// one on file back. Each save has a sonologist, an examination date and remarks of its own.
void saveResult(Clerk& k) {
    static const char* const sonologists[][2] = {{"D0107", "CORAZON VALDERAMA"}, {"D0112", "REGINA SANDOVAL"}, {"D0125", "LEONORA MACARAEG"}};
    results::ResultStore store(k.conn());
    const QString t = k.token();
    QStringList boxes;
    for (int i = 0; i < kObstetricBoxes; ++i) boxes << QStringLiteral("%1#%2").arg(t).arg(i);
    const QDateTime now = support::Session::now();
    const auto& sonologist = sonologists[k.below(int(std::size(sonologists)))];
    // The patient of request 1001, filing under one file number of hers.
    results::ResultEntry e{.storeValue1 = "WC", .fileNumValue1 = "WC", .hospNum = "000104512", .idNum = "2410115",
                           .requestNum = resultRequest(k.below(kResultRequests)), .examCode = "WC001", .doctorId = "D0210",
                           .sonologistId = sonologist[0], .sonologist = sonologist[1], .examDate = now.addDays(-k.below(5)),
                           .today = now, .resultDate = now, .employeeCode = "E0001", .remarks = "SEEN BY " + t, .interpretation = t,
                           .boxes = boxes, .fileNum = QString::fromLatin1(kResultFileNum), .lastName = "DIMACULANGAN",
                           .formType = "2", .fileNumOwner = "000104512"};
    const auto loaded = store.reload(results::obstetricStore(), e.requestNum, kObstetricBoxes);
    e.loaded = results::ResultStore::shown(loaded);
    const QString sent = packed({e.storeValue1, e.hospNum, e.idNum, e.examCode, e.doctorId, e.sonologistId, e.coSonologistId, e.sonologist,
                                 e.coSonologist, e.examDate.date().toString(Qt::ISODate), e.resultDate.date().toString(Qt::ISODate),
                                 e.employeeCode, e.remarks, e.fileNum, e.hospNum, e.lastName, e.firstName, e.middleName});
    Clerk::say(QStringLiteral("try %1 %2 %3 %4").arg(t, e.requestNum, tokenOf(loaded ? loaded->interpretation : QString()), sent));
    static const char* const kinds[] = {"saved", "result-changed", "file-number-taken", "not-given-back"};
    const results::SaveOutcome::Kind kind = store.save(results::obstetricStore(), e).kind;
    if (kind == results::SaveOutcome::Saved) Clerk::say(QStringLiteral("saved %1 %2").arg(t, e.requestNum));
    else Clerk::say(QStringLiteral("unsaved %1 %2 %3").arg(t, e.requestNum, QLatin1String(kinds[kind])));
}

void countResults(db::Connection& c, const Said& acked, const Said& all, Tally& t) {
    QMap<QString, QStringList> ackedOn;  // request -> its saves acknowledged
    for (auto it = acked.saved.cbegin(); it != acked.saved.cend(); ++it) ackedOn[it.value().value(0)] << it.key();
    const QMap<QString, int> counted = resultSaves(c);
    QStringList boxColumns;
    for (int b = 0; b < kObstetricBoxes; ++b) boxColumns << QStringLiteral("Result%1").arg(b);
    // The stored results as the store holds them: the interpretation, the values of kResultColumns, the boxes.
    const auto stored = rowsBy(c, QStringLiteral("select RequestNum, Interpretation, DepartmentID, HospNum, IDNum, ExamCode, DoctorID, "
                                                 "SonologistID, CoSonologistID, Sonologist, CoSonologist, ExamDate, ResultDate, UserID, "
                                                 "Remarks, %1 from RADIOLOGY..tbOBResult where StoreKind = 'O'").arg(boxColumns.join(", ")));
    const auto fileNums = rowsBy(c, QStringLiteral("select FileNum, HospNum, LastName, FirstName, MiddleName from RADIOLOGY..tbRadioFileNum "
                                                   "where FileNum = ?"), {QString::fromLatin1(kResultFileNum)});
    QMap<QString, QString> controlOwner;
    qlonglong highest = 0;
    for (int i = 0; i < kResultRequests; ++i) {
        const QString request = resultRequest(i);
        const bool onFile = stored.contains(request);
        const QStringList r = stored.value(request);
        const QString token = tokenOf(r.value(0));
        // The saves that stood on the request, newest first: the one on file, the one it was
        // made over, and so on back to what stood before the storm.
        QStringList chain;
        for (QString at = token; at != QLatin1String("-");) {
            if (!all.tried.contains(at) || all.tried[at].value(0) != request) {
                t.add(&Tally::half, QStringLiteral("result of %1 holds '%2', never saved there").arg(request, at));
                break;
            }
            if (chain.contains(at)) break;
            chain << at;
            at = all.tried[at].value(1);
        }
        // Every save acknowledged stands there: none was overwritten by a save made over an
        // older result; and none told it was not made does.
        for (const QString& saved : ackedOn.value(request))
            if (!chain.contains(saved))
                t.add(&Tally::lost, QStringLiteral("result of %1 saved as %2, not among the results that stood: %3").arg(request, saved, chain.join(" <- ")));
        for (const QString& made : chain)
            if (all.unsaved.contains(made))
                t.add(&Tally::stood, QStringLiteral("result of %1: %2 was told it was not saved (%3), it stood: %4")
                                         .arg(request, made, all.unsaved[made].value(1), chain.join(" <- ")));
        // Each save that stood counted once.
        const int saves = counted.value(request) - resultSavesAtStart().value(request);
        if (saves != chain.size())
            t.add(saves > chain.size() ? &Tally::twice : &Tally::half,
                  QStringLiteral("result of %1: %2 saves stood (%3), %4 counted").arg(request).arg(chain.size()).arg(chain.join(" <- ")).arg(saves));
        if (!onFile || chain.isEmpty()) continue;
        // Whole: every value, box and the interpretation from one save, as it sent them.
        const QStringList sent = unpacked(all.tried[token].value(2));
        for (const QString& d : differences(kResultColumns, r.mid(1), sent))
            t.add(&Tally::wrong, QStringLiteral("result of %1 (%2): %3").arg(request, token, d));
        for (int b = 0; b < kObstetricBoxes; ++b)
            if (r.value(1 + int(kResultColumns.size()) + b).trimmed() != QStringLiteral("%1#%2").arg(token).arg(b)) {
                t.add(&Tally::half, QStringLiteral("result of %1: box %2 holds '%3', the interpretation '%4'")
                                        .arg(request).arg(b).arg(r.value(1 + int(kResultColumns.size()) + b), token));
                break;
            }
        // Filed under the file number it sent, which holds the patient it sent.
        const QStringList fileNumSent = sent.mid(kResultColumns.size());
        if (!fileNums.contains(fileNumSent.value(0)))
            t.add(&Tally::lost, QStringLiteral("result of %1 (%2) filed under %3: the number is not on file").arg(request, token, fileNumSent.value(0)));
        for (const QString& d : differences(kFileNumColumns, fileNums.value(fileNumSent.value(0)), fileNumSent.mid(1)))
            t.add(&Tally::wrong, QStringLiteral("file number %1 of the result of %2 (%3): %4").arg(fileNumSent.value(0), request, token, d));
    const QStringList filing = rowsBy(c, QStringLiteral("select RequestNum, FileNum, ControlNum from RADIOLOGY..tbOBResultFiling "
                                                            "where RequestNum = ?"), {request}).value(request);
        if (filing.value(0).trimmed() != fileNumSent.value(0))
            t.add(&Tally::wrong, QStringLiteral("result of %1 (%2) filed under '%3', sent %4").arg(request, token, filing.value(0), fileNumSent.value(0)));
        const QString control = filing.value(1).trimmed();
        if (controlOwner.contains(control)) t.add(&Tally::twice, QStringLiteral("control number %1 given to %2 and %3").arg(control, controlOwner[control], request));
        controlOwner.insert(control, request);
        highest = std::max(highest, control.toLongLong());
    }
    const qlonglong last = one(c, QStringLiteral("select ControlNum from RADIOLOGY..tbRadioFileNum where FileNum = ?"), {QString::fromLatin1(kResultFileNum)}).toLongLong();
    if (last < highest) t.add(&Tally::twice, QStringLiteral("control number %1 given, the file number's last is %2: it comes again").arg(highest).arg(last));
}

// ---- the table

constexpr const char* kATakenLine = "select min(RequestNum) from BILLING..tbCashTakeOver";

// Unpaid assessments taken over; `shared`: two to each patient.
Road assessmentRoad(const char* name, bool shared) {
    return {name, hospital::Data::Demo, {}, [shared](support::Session& s, int scale) { arrangeCash(s, false, scale, shared); },
            [shared](Clerk& k) { takeCash(k, false, shared); },
            [](db::Connection& c, const Said& a, const Said& all, Tally& t) { countCash(c, a, all, t, false); },
            spoiling("update BILLING..tbCashAssessment set Status = null where rowid = (select min(rowid) from BILLING..tbCashAssessment "
                     "where Status = 'T' and AssessNum like 'AS%')"),
            false, [shared](support::Session& s) { moreCash(s, false, shared); }, kATakenLine};
}

const Road kRoads[] = {
    {"WalkInRegistration", hospital::Data::Demo, {}, [](support::Session&, int) {}, saveWalkIn, countWalkIns,
     [](support::Session& s, const Said& said) {
         s.exec(QStringLiteral("delete from PATIENT_DATA..tbCashPatient where HospNum = '%1'").arg(said.saved.first().value(0)));
     },
     false, nullptr, nullptr,
     {"update PATIENT_DATA..tbCashPatient set BirthDate = '1900-01-01 00:00:00' where HospNum = "
      "(select min(HospNum) from PATIENT_DATA..tbCashPatient where LastName = 'STORM')",
      "update PATIENT_DATA..tbCashPatient set Sex = case Sex when 'M' then 'F' else 'M' end where HospNum = "
      "(select max(HospNum) from PATIENT_DATA..tbCashPatient where LastName = 'STORM')",
      "update PATIENT_DATA..tbMaster set Sex = case Sex when 'M' then 'F' else 'M' end where HospNum = "
      "(select min(HospNum) from PATIENT_DATA..tbCashPatient where LastName = 'STORM')"}},
    {"ChargeSlipSaveAndCancel", hospital::Data::SchemaOnly, {"hospital", "patients", "exam-prices"}, arrangeSlips, saveOrCancelSlip, countSlips,
     spoiling("delete from RADIOLOGY..tbKRAVRequest where RequestNum = (select max(RequestNum) from RADIOLOGY..tbKRAVRequest "
              "where IDNum = 'OPD2500-0001')"),
     true, nullptr, "select min(RequestNum) from RADIOLOGY..tbKRAVRequest"},
    {"FormattedResult", hospital::Data::Demo, {}, arrangeResults, saveResult, countResults,
     spoiling("update RADIOLOGY..tbOBResultFiling set Saves = 0"), false, nullptr, nullptr,
     {"update RADIOLOGY..tbOBResult set HospNum = '000104513' where RequestNum = "
      "(select min(RequestNum) from RADIOLOGY..tbOBResult where StoreKind = 'O' and Interpretation glob 'w[0-9]*-[0-9]*')",
      "update RADIOLOGY..tbOBResult set SonologistID = case SonologistID when 'D0107' then 'D0112' else 'D0107' end where RequestNum = "
      "(select max(RequestNum) from RADIOLOGY..tbOBResult where StoreKind = 'O' and Interpretation glob 'w[0-9]*-[0-9]*')",
      "update RADIOLOGY..tbRadioFileNum set HospNum = '000104513' where FileNum = '77001'"}},
    {"CashTakeOver", hospital::Data::Demo, {}, [](support::Session& s, int scale) { arrangeCash(s, true, scale); },
     [](Clerk& k) { takeCash(k, true); },
     [](db::Connection& c, const Said& a, const Said& all, Tally& t) { countCash(c, a, all, t, true); },
     spoiling("update BILLING..tbCashAssessment set Status = null where rowid = (select min(rowid) from BILLING..tbCashAssessment "
              "where Status = 'T' and Ornumber like 'ORS%')"),
     false, [](support::Session& s) { moreCash(s, true, false); }, kATakenLine},
    assessmentRoad("AssessmentTakeOver", false),
    // Each patient with two assessments of the same examinations: the one taken over is the one
    // handed over, never the patient's other.
    assessmentRoad("AssessmentTakeOverTwoEach", true),
    {"WardTakeOver", hospital::Data::Demo, {}, arrangeWard, takeWard, countWard,
     spoiling("update STATION..tbNurseRequest set Status = 'P' where RequestNum = (select min(RequestNum) from STATION..tbNurseRequest "
              "where Status = 'S' and IdNum like '77%')"),
     false, moreWard, "select min(RequestNum) from RADIOLOGY..tbKRAVRequest where IDNum like '77%'"},
    {"LogBookPost", hospital::Data::Demo, {}, [](support::Session&, int) {}, postLogBook, countLogBook,
     spoiling("delete from STATION..tbNurseLogBook where LogID = (select max(LogID) from STATION..tbNurseLogBook)"), false, nullptr, nullptr,
     {"update STATION..tbNurseLogBook set Quantity = Quantity + 1 where LogID = "
      "(select min(LogID) from STATION..tbNurseLogBook where IdNum like 'LB%')",
      "update STATION..tbNurseLogBook set HospNum = 'HLB9' where LogID = (select min(LogID) from STATION..tbNurseLogBook where IdNum like 'LB%')"}},
    {"FilmPost", hospital::Data::Demo, {}, [](support::Session& s, int) { filmsAtStart() = filmCounts(*s.arranging); }, postFilm, countFilms,
     spoiling("update RADIOLOGY..tbKRAVRequest set Film1 = 0, Film2 = 0, Film3 = 0, Film4 = 0, Film5 = 0, Film6 = 0, Film7 = 0 "
              "where RequestNum in (1001, 1002);\n"
              "delete from RADIOLOGY..tbKRAVFilmWaste where RequestNum in (1001, 1002)"),
     false, nullptr, nullptr,
     // A count used and one wasted beyond any a post can enter (32767), and a count on a request
     // no post went to.
     {"update RADIOLOGY..tbKRAVRequest set Film4 = coalesce(Film4, 0) + 50000 where RequestNum = 1001",
      "insert or ignore into RADIOLOGY..tbKRAVFilmWaste (RequestNum) values (1002);\n"
      "update RADIOLOGY..tbKRAVFilmWaste set FilmWaste2 = coalesce(FilmWaste2, 0) + 50000 where RequestNum = 1002",
      "update RADIOLOGY..tbKRAVRequest set Film1 = coalesce(Film1, 0) + 1 where RequestNum = 1004"}},
};

const Road* roadNamed(const QString& name) {
    for (const Road& r : kRoads)
        if (name == QLatin1String(r.name)) return &r;
    return nullptr;
}

// ---------------------------------------------------------------- the storm

struct Settings {
    bool storm = false;
    int seconds = 0, processes = 2;
    int ms = 0, killEveryMs = 200, backupEveryMs = 1000;
    bool kills = true;  // NESTOVIA_STORM_KILLS=0: contention and backups alone (every workstation is killed at the end)
};

// A smoke round's work: saves acknowledged, cancellations acknowledged (on a road that cancels),
// kills that landed while a save was under way, backups. Only a hang meets its deadline.
constexpr int kSmokeSaves = 3, kSmokeCancellations = 1, kSmokeKillsDuring = 1, kSmokeBackups = 1;
constexpr int kSmokeDeadlineMs = 4 * 60 * 1000;

Settings settings() {
    Settings s;
    if (const int seconds = qEnvironmentVariableIntValue("NESTOVIA_STORM_SECONDS"); seconds > 0) {
        s.storm = true;
        s.seconds = seconds;
        s.ms = seconds * 1000;
        s.processes = 4;
        s.killEveryMs = 300;
        s.backupEveryMs = 5000;
    }
    if (const int n = qEnvironmentVariableIntValue("NESTOVIA_STORM_PROCESSES"); n > 0) s.processes = n;
    s.kills = qEnvironmentVariable("NESTOVIA_STORM_KILLS") != QLatin1String("0");
    return s;
}

// Where a workstation stood in its saving when it was killed, by what it had said: before its
// first save, during a save (tried, not told yet how it went) or after one.
enum Landing { Before, During, After };

Landing landing(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return Before;
    const QByteArray all = f.readAll();
    const QList<QByteArray> lines = all.left(all.lastIndexOf('\n') + 1).split('\n');
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        const QByteArray verb = it->trimmed().split(' ').value(0);
        if (verb == "try" || verb == "trycancel") return During;
        if (verb == "saved" || verb == "unsaved" || verb == "cancelled" || verb == "refused") return After;
    }
    return Before;
}

// What a smoke round still has to do; empty when it has done its work.
QStringList smokeToDo(const Road& r, const Settings& set, const Said& said, const int (&landed)[3], int backups) {
    QStringList out;
    if (said.saved.size() < kSmokeSaves) out << QStringLiteral("%1 of %2 saves acknowledged").arg(said.saved.size()).arg(kSmokeSaves);
    if (r.cancels && said.cancelled.size() < kSmokeCancellations)
        out << QStringLiteral("%1 of %2 cancellations acknowledged").arg(said.cancelled.size()).arg(kSmokeCancellations);
    if (set.kills && landed[During] < kSmokeKillsDuring)
        out << QStringLiteral("%1 of %2 kills during a save").arg(landed[During]).arg(kSmokeKillsDuring);
    if (backups < kSmokeBackups) out << QStringLiteral("%1 of %2 backups").arg(backups).arg(kSmokeBackups);
    return out;
}

// Every file of a store passes SQLite's own check; gives the files that do not.
QStringList integrityFaults(const QString& dir) {
    QStringList out;
    const QStringList files = QDir(dir).entryList({QStringLiteral("*.db")}, QDir::Files);
    if (files.size() < 10) out << QStringLiteral("%1 holds %2 files").arg(dir).arg(files.size());
    for (const QString& name : files) {
        const QString said = rawScalar(QDir(dir).filePath(name), QStringLiteral("pragma integrity_check"));
        if (said != QLatin1String("ok")) out << QStringLiteral("%1: %2").arg(name, said.isEmpty() ? QStringLiteral("does not open") : said);
    }
    return out;
}

class Storm : public ::testing::TestWithParam<int> {
protected:
    const Road& road() const { return kRoads[GetParam()]; }
};

TEST_P(Storm, KilledWorkstationsLoseNothingHalveNothingAndTakeNothingTwice) {
    const Road& r = road();
    const Settings set = settings();
    support::Session session(r.fixtures, r.data);
    r.arrange(session, set.storm ? set.seconds * set.processes : 1);
    const QString dir = session.db.dataDir();
    QTemporaryDir work;
    QRandomGenerator rnd(quint32(QDateTime::currentMSecsSinceEpoch()));

    QStringList files;
    std::vector<std::unique_ptr<QProcess>> clerks(size_t(set.processes));
    std::vector<QString> fileOf(clerks.size());  // what each workstation now running says
    int started = 0;
    const auto start = [&](size_t i) {
        const QString file = QDir(work.path()).filePath(QStringLiteral("said-%1").arg(++started));
        files << file;
        fileOf[i] = file;
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
        e.insert(QStringLiteral("NESTOVIA_SAFETY_DIR"), dir);
        e.insert(QStringLiteral("NESTOVIA_STORM_ROAD"), QString::fromLatin1(r.name));
        e.insert(QStringLiteral("NESTOVIA_STORM_CHILD"), QStringLiteral("w%1").arg(started));
        p->setProcessEnvironment(e);
        p->setStandardOutputFile(file);
        p->setStandardErrorFile(file + QStringLiteral(".err"));
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=Child.StormSaves")});
        ASSERT_TRUE(p->waitForStarted(10000));
        clerks[i] = std::move(p);
    };
    int kills = 0, backups = 0;
    int landed[3] = {};
    const auto kill = [&](size_t i) {
        ::kill(pid_t(clerks[i]->processId()), SIGKILL);
        clerks[i]->waitForFinished(10000);
        ++kills;
        ++landed[landing(fileOf[i])];
    };
    QElapsedTimer took;
    took.start();
    for (size_t i = 0; i < clerks.size(); ++i) start(i);

    QStringList backupFaults, toDo;
    QString moreFault;  // why the last try to add work failed
    QElapsedTimer sinceBackup;
    sinceBackup.start();
    // The storm runs for its time; a smoke round until it has done its work.
    const QDeadlineTimer until(set.storm ? set.ms : kSmokeDeadlineMs);
    bool killing = false;
    qsizetype acksAtKill = 0;
    for (;;) {
        QThread::msleep(ulong(20 + rnd.bounded(2 * set.killEveryMs)));
        const Said now = readSaid(files);
        if (!set.storm) {
            toDo = smokeToDo(r, set, now, landed, backups);
            if (toDo.isEmpty()) break;
        }
        if (until.hasExpired()) break;
        // The kills start once every workstation has begun saving. A smoke round kills only a
        // workstation that has begun, and only once a save was acknowledged since its last kill:
        // however slow the machine, its workstations get on with their saves.
        const auto begun = [&](const QString& file) { return landing(file) != Before; };
        killing = killing || std::all_of(fileOf.begin(), fileOf.end(), begun);
        const qsizetype acks = now.saved.size() + now.cancelled.size();
        if (set.kills && killing && (set.storm || acks > acksAtKill)) {
            // A smoke round still owing a kill during a save aims it at a workstation that has
            // one under way, when one has.
            std::vector<size_t> victims, saving;
            for (size_t i = 0; i < clerks.size(); ++i)
                if (set.storm || begun(fileOf[i])) {
                    victims.push_back(i);
                    if (landing(fileOf[i]) == During) saving.push_back(i);
                }
            if (!set.storm && landed[During] < kSmokeKillsDuring && !saving.empty()) victims = saving;
            if (!victims.empty()) {
                const size_t victim = victims[size_t(rnd.bounded(int(victims.size())))];
                kill(victim);
                start(victim);
                acksAtKill = acks;
            }
        }
        // Where the saves use up their items, more are added as they go.
        if (r.more) {
            try {
                db::Transaction more(*session.arranging);
                r.more(session);
                more.commit();
                moreFault.clear();
            } catch (const db::Error& e) {
                moreFault = e.message();  // the store busy: again at the next turn
            }
        }
        if (!now.saved.isEmpty() && (backups == 0 || sinceBackup.elapsed() >= set.backupEveryMs)) {
            // A copy while the others save: it opens whole, with every save told before it began.
            const Said before = readSaid(files);
            const QString target = QDir(work.path()).filePath(QStringLiteral("backup-%1").arg(++backups));
            try {
                db::store::backup(dir, target);
                const Said after = readSaid(files);
                backupFaults << integrityFaults(target);
                auto copy = support::openStandIn(target);
                Tally t;
                r.census(*copy, before, after, t);
                for (const QString& f : t.faults) backupFaults << QStringLiteral("backup %1: %2").arg(backups).arg(f);
                QDir(target).removeRecursively();
            } catch (const db::Error& e) {
                backupFaults << QStringLiteral("backup %1 failed: %2").arg(backups).arg(e.message());
            }
            sinceBackup.restart();
        }
    }
    for (size_t i = 0; i < clerks.size(); ++i) kill(i);

    const Said said = readSaid(files);
    Tally t;
    r.census(*session.arranging, said, said, t);
    const QStringList integrity = integrityFaults(dir);
    int refused = 0;
    QStringList refusals;
    for (auto it = said.refusals.cbegin(); it != said.refusals.cend(); ++it) {
        refused += it.value();
        refusals << QStringLiteral("  %1 x %2").arg(it.value()).arg(it.key());
    }
    std::printf("storm %s: %d workstations, %.1f s, %d kills (%d before a save, %d during one, %d after one), %d saves acknowledged "
                "(%d tried, %d told not made, %d cancellations acknowledged), %d refused; lost %d, half %d, twice %d, "
                "other than sent %d, standing though told not made %d; integrity %s; %d backups, %s\n%s\n",
                r.name, set.processes, double(took.elapsed()) / 1000.0, kills, landed[Before], landed[During], landed[After],
                int(said.saved.size()), int(said.tried.size()), int(said.unsaved.size()), int(said.cancelled.size()), refused, t.lost,
                t.half, t.twice, t.wrong, t.stood, integrity.isEmpty() ? "ok" : "FAILED", backups, backupFaults.isEmpty() ? "each whole" : "NOT WHOLE",
                qPrintable(refusals.join(QLatin1Char('\n'))));
    std::fflush(stdout);

    EXPECT_TRUE(toDo.isEmpty()) << "the smoke round did not do its work in " << kSmokeDeadlineMs / 1000 << " s: "
                                << toDo.join(QStringLiteral(", ")).toStdString()
                                << (moreFault.isEmpty() ? std::string() : "; more work could not be added: " + moreFault.toStdString());
    EXPECT_GT(said.saved.size(), 0) << "no save was acknowledged: the storm did nothing";
    EXPECT_GT(kills, 0);
    EXPECT_GT(backups, 0);
    EXPECT_TRUE(t.clean()) << t.faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(integrity.isEmpty()) << integrity.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(backupFaults.isEmpty()) << backupFaults.join(QLatin1Char('\n')).toStdString();

    // The census does look at the rows: one save spoiled on file is found.
    if (said.saved.isEmpty()) return;
    r.spoil(session, said);
    Tally spoiled;
    r.census(*session.arranging, said, said, spoiled);
    EXPECT_FALSE(spoiled.clean()) << "the census did not see a save spoiled on file";
    // And at every value a save sent: each changed on file is found.
    Tally before = spoiled;
    for (const char* statement : r.misfiling) {
        session.exec(QString::fromLatin1(statement));
        Tally after;
        r.census(*session.arranging, said, said, after);
        EXPECT_GT(after.wrong, before.wrong) << "the census did not see a value changed on file: " << statement;
        before = after;
    }
    // And it looks at the amounts: one line's doubled on file is found.
    if (!r.lineToDouble) return;
    const QString which = QString::fromLatin1(r.lineToDouble);
    db::Recordset line = session.arranging->open(
        db::sql(QStringLiteral("select RefNum, ExamID, Quantity, Amount, IDNum, HospNum from RADIOLOGY..tbKRAVRequest where RequestNum = (%1)")
                    .arg(which)));
    ASSERT_FALSE(line.eof()) << "no line to double: " << which.toStdString();
    const QString ref = line.text(0).trimmed(), asSent = lineWord(line.text(1), line.number(2), line.number(3)),
                  asRead = lineWord(line.text(1), line.number(2), 2 * line.number(3));
    const QStringList patient{line.text(4).trimmed(), line.text(5).trimmed()};
    session.exec(QStringLiteral("update RADIOLOGY..tbKRAVRequest set Amount = 2 * Amount where RequestNum = (%1)").arg(which));
    Tally doubled;
    r.census(*session.arranging, said, said, doubled);
    EXPECT_GT(doubled.wrong, before.wrong) << "the census did not see an amount doubled on file";
    // On a take-over road the lines are the ones the storm put on the list, not the ones the
    // take-over read: a line read doubled, and saved so, is found.
    if (!r.more) return;
    Said misread = said;
    int misreadSaves = 0;
    for (auto it = misread.tried.begin(); it != misread.tried.end(); ++it) {
        // The save told this slip, or one never told how it went that sent the line for this patient.
        const bool itsSave = said.saved.contains(it.key()) ? said.saved[it.key()].value(1) == ref
                                                           : !said.unsaved.contains(it.key()) && it.value().mid(1, 2) == patient;
        const qsizetype at = it.value().indexOf(asSent, 3);
        if (!itsSave || at < 3) continue;
        it.value()[at] = asRead;
        ++misreadSaves;
    }
    ASSERT_GT(misreadSaves, 0) << "no save sent the line doubled (" << asSent.toStdString() << ", slip " << ref.toStdString() << ")";
    Tally misreadTally;
    r.census(*session.arranging, misread, misread, misreadTally);
    EXPECT_GT(misreadTally.wrong, before.wrong) << "the census did not see a line read doubled and saved so";
}

INSTANTIATE_TEST_SUITE_P(Roads, Storm, ::testing::Range(0, int(std::size(kRoads))),
                         [](const ::testing::TestParamInfo<int>& road) { return std::string(kRoads[road.param].name); });

}  // namespace

// A workstation of the storm: saves on its road until it is killed.
TEST(Child, StormSaves) {
    if (!isChild()) GTEST_SKIP() << "run by another test";
    const Road* road = roadNamed(childArgument("NESTOVIA_STORM_ROAD"));
    ASSERT_NE(road, nullptr);
    hospital::install(road->data);
    Clerk clerk(childArgument("NESTOVIA_SAFETY_DIR"));
    for (;;) {
        try {
            road->save(clerk);
        } catch (const db::Error& e) {
            Clerk::say(QStringLiteral("refused ") + e.message().simplified());
        }
        QThread::msleep(1);
    }
}
