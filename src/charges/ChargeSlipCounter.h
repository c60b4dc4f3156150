#pragma once
// The charge-slip counter (RADIOLOGY..tbKRAVOPD): the next charge-slip number "C" + counter + "W",
// the switch that shows it on the main window, and the check that a number was issued. Every
// reading and writing of the counter row goes through here; a change of the number or of the
// switch is signalled (ChargeSlipCounterNotifier), so the main window's next-number label follows
// without being looked for.
#include "db/ShownRecord.h"
#include <QObject>
#include <QString>

namespace db { class Connection; class Error; }

namespace charges {

// The counter's signals, one for the program: the main window and the settings listen to them,
// whichever connection a counter runs on.
class ChargeSlipCounterNotifier : public QObject {
    Q_OBJECT
public:
    static ChargeSlipCounterNotifier& instance();

signals:
    // The counter of the next charge slip, e.g. "1222".
    void nextCounterChanged(const QString& counter);
    // The main window's next-number labels are to be shown (true) or hidden.
    void labelsSwitched(bool on);

private:
    ChargeSlipCounterNotifier() = default;
};

class ChargeSlipCounter {
public:
    explicit ChargeSlipCounter(db::Connection& connection) : conn_(connection) {}

    // Where a change of the number or of the switch is signalled.
    static ChargeSlipCounterNotifier& notifier() { return ChargeSlipCounterNotifier::instance(); }

    // The number a counter value gives: 1221 -> "C1221W".
    static QString numberFor(qlonglong counter);
    static QString numberFor(const QString& counter);

    // The counter of the next charge slip, as the entry windows show it; empty when there is no row.
    QString nextCounter();
    // The stored counter and switch, as the settings window loads them.
    struct Settings {
        bool found = false;
        QString counter;
        bool labelsOn = false;  // the stored switch is "1"
    };
    Settings settings();

    // Draws the next number and leaves the row holding the next counter. In a transaction of its
    // own, a draw that meets another workstation's starts over with the new counter; inside a
    // caller's transaction it makes one attempt and leaves a conflict to the caller (see
    // SaveUnderOneReference). Throws db::Error when the row is missing or stays contended.
    QString draw();
    // True when the charge-slip number of this counter was already issued.
    bool isIssued(const QString& counter);
    // The highest counter whose charge-slip number was issued; 0 when none was.
    qlonglong highestIssued();
    // Makes `counter` the next one (the row is created when there is none) and signals it.
    void set(qlonglong counter);
    // The stored counter as the settings window shows it (none when there is no row).
    static db::ShownRecord Shown(const Settings& loaded);
    // The counter a shown record holds.
    static QString CounterOf(const db::ShownRecord& shown);
    // As set(), when the stored counter is still the one the window showed (`shown`, read again by
    // the load statement); otherwise nothing is written (Changed).
    db::WriteBack set(qlonglong counter, const db::ShownRecord& shown);
    // Writes the switch (when there is a row), signals it, and signals the next counter when on.
    void setLabelsOn(bool on);
    // Reads the counter again and signals it (after a save drew a number).
    void refresh();

private:
    db::Connection& conn_;
};

}  // namespace charges
