/*
 * Keeps the single charge-slip counter row of Radiology..tbKRAVOPD and turns counter values into
 * charge-slip numbers by wrapping them in "C" and "W". draw() reads the row inside db::retrySave,
 * skips counters whose number is already issued (the Laboratory verification procedure returns a
 * row), stores the following counter and returns the number. set() writes through the profile
 * procedure, either at once or only when the stored counter still matches what the settings window
 * showed. Every write ends by emitting on the one program-wide notifier, so the next-number labels
 * follow whichever connection made the change.
 */
#include "charges/ChargeSlipCounter.h"

#include "common/NumberDraw.h"
#include "db/Connection.h"

namespace charges {

namespace {

// The most digits a counter has.
constexpr int kCounterDigits = 18;

}  // namespace

// A function-local static, so one notifier is built on the first call and every counter, on any
// connection, emits through it.
ChargeSlipCounterNotifier& ChargeSlipCounterNotifier::instance() {
    static ChargeSlipCounterNotifier notifier;
    return notifier;
}

QString ChargeSlipCounter::numberFor(qlonglong counter) { return numberFor(QString::number(counter)); }

// The text is neither checked nor trimmed: "1221" gives "C1221W".
QString ChargeSlipCounter::numberFor(const QString& counter) { return QStringLiteral("C") + counter + QStringLiteral("W"); }

// Reads only the first row; a table with no row gives an empty string.
QString ChargeSlipCounter::nextCounter() {
    db::Recordset rs = conn_.open(db::sql(QStringLiteral("select CSLip from Radiology..tbKRAVOPD ")));
    return rs.eof() ? QString() : rs.text(QStringLiteral("CSlip"));
}

ChargeSlipCounter::Settings ChargeSlipCounter::settings() {
    db::Recordset rs = conn_.open(db::sql(QStringLiteral("Select * from Radiology..tbKRAVOPD")));
    Settings s;
    // With no row, found stays false and the counter stays empty; labelsOn is true only for the
    // exact text "1".
    if (rs.eof()) return s;
    s.found = true;
    s.counter = rs.text(QStringLiteral("CSlip"));
    s.labelsOn = rs.text(QStringLiteral("Switch")) == QLatin1String("1");
    return s;
}

namespace {
// The counter as the settings window captions it.
const QString kCounterCaption = QStringLiteral("Charge Slip");
}  // namespace

db::ShownRecord ChargeSlipCounter::Shown(const Settings& loaded) {
    // A missing row gives a default record; otherwise the counter is stored under the caption that
    // CounterOf reads back.
    if (!loaded.found) return {};
    db::ShownRecord r = db::ShownRecord::stored();
    r.add(kCounterCaption, loaded.counter);
    return r;
}

QString ChargeSlipCounter::CounterOf(const db::ShownRecord& shown) { return shown.value(kCounterCaption); }

db::WriteBack ChargeSlipCounter::set(qlonglong counter, const db::ShownRecord& shown) {
    const QString text = QString::number(counter);
    // The reread builds its record through Shown(settings()), the same way the window built
    // `shown`, so the two compare like for like; the profile procedure runs only when they match.
    const db::WriteBack w = db::writeBackAsShown(conn_, shown, [&] { return Shown(settings()); }, [&] {
        conn_.execute(db::proc(QStringLiteral("Radiology..spOB_ChargeslipProfile"), {text}));
        return true;
    });
    // The main window's next number follows the counter as it stands: this one, or the one another
    // workstation set meanwhile.
    if (w.written()) emit notifier().nextCounterChanged(text);
    else if (w.elsewhere() && w.now.exists()) emit notifier().nextCounterChanged(CounterOf(w.now));
    return w;
}

QString ChargeSlipCounter::draw() {
    return db::retrySave(conn_, [this] {
        // The row is read inside the retried body, so each attempt starts from the counter as it
        // stands now.
        db::Recordset rs = conn_.open(db::sql(QStringLiteral("SELECT CSlip FROM RADIOLOGY..tbKRAVOPD")));
        if (rs.eof())
            throw db::Error(QStringLiteral("The charge-slip counter (RADIOLOGY..tbKRAVOPD) has no row. "
                                           "Set the next charge-slip number in the charge-slip settings first."));
        // A number a saved slip holds is never issued again (a counter set back behind it).
        const qlonglong counter = NumberDraw::firstFree(
            rs.integer(QStringLiteral("CSlip")), [this](qlonglong n) { return isIssued(QString::number(n)); },
            [](qlonglong first) {
                return QStringLiteral("The charge-slip numbers from C%1W on are already issued. "
                                      "Set the next charge-slip number in the charge-slip settings.")
                    .arg(first);
            });
        // The row is left one past the counter that is issued: if firstFree settles on 1222, the
        // row becomes 1223 and "C1222W" is returned.
        rs.setValue(QStringLiteral("CSlip"), counter + 1);
        rs.update();
        return numberFor(counter);
    });
}

bool ChargeSlipCounter::isIssued(const QString& counter) {
    // A number counts as issued when the procedure returns any row for it.
    return !conn_.open(db::proc(QStringLiteral("Laboratory..Verifiy_Chargeslip"), {numberFor(counter)})).eof();
}

qlonglong ChargeSlipCounter::highestIssued() {
    // Numbers of more digits are higher: the longest numbers first, the highest of them by text.
    for (int digits = kCounterDigits; digits >= 1; --digits) {
        // Each '_' is LIKE's one-character wildcard, so four of them match only "C" plus four
        // characters plus "W".
        const QString pattern = QStringLiteral("C") + QString(digits, QLatin1Char('_')) + QStringLiteral("W");
        db::Recordset rs = conn_.open(db::sql(
            QStringLiteral("select max(RefNum) as RefNum from RADIOLOGY..tbKRAVRequest where RefNum like ?"), {pattern}));
        const QString number = rs.eof() ? QString() : rs.text(QStringLiteral("RefNum")).trimmed();
        // No reference of this length, so shorter lengths are tried.
        if (number.isEmpty()) continue;
        bool ok = false;
        // Strips the leading "C" and trailing "W": "C1221W" gives 1221. The wildcard also matches
        // non-digits, and text that fails to parse moves the loop on to shorter numbers.
        const qlonglong counter = number.mid(1, number.size() - 2).toLongLong(&ok);
        if (ok) return counter;
    }
    return 0;
}

void ChargeSlipCounter::set(qlonglong counter) {
    const QString text = QString::number(counter);
    // Unlike the checked overload, this writes without comparing the stored counter first.
    conn_.execute(db::proc(QStringLiteral("Radiology..spOB_ChargeslipProfile"), {text}));
    emit notifier().nextCounterChanged(text);
}

void ChargeSlipCounter::setLabelsOn(bool on) {
    db::Recordset rs = conn_.open(db::sql(QStringLiteral("SELECT Switch FROM RADIOLOGY..tbKRAVOPD")));
    // The switch is written only when a row exists, but labelsSwitched is emitted either way.
    if (!rs.eof()) {
        rs.setValue(QStringLiteral("Switch"), on ? QStringLiteral("1") : QStringLiteral("0"));
        rs.update();
    }
    emit notifier().labelsSwitched(on);
    // Turning the labels on also signals the current counter, so they do not show a stale number.
    if (on) refresh();
}

void ChargeSlipCounter::refresh() {
    db::Recordset rs = conn_.open(db::sql(QStringLiteral("select * from Radiology..tbKRAVOPD ")));
    // With no row, nothing is signalled.
    if (rs.eof()) return;
    emit notifier().nextCounterChanged(rs.text(QStringLiteral("CSlip")));
}

}  // namespace charges
