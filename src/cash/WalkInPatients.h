#pragma once
// The walk-in register: patients who come to the section without a hospital record. A walk-in is
// registered under a walk-in number (one prefix character followed by a counter), drawn from the
// counter row PATIENT_DATA..tbLastWalkInNum, and kept as a walk-in record that the master update
// corrects. Every statement on walk-ins goes through here.
#include "db/ShownFields.h"
#include "db/ShownRecord.h"
#include "db/Recordset.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>
#include <vector>

namespace db { class Connection; }

namespace cash {

// One walk-in record, every value as text.
struct WalkInRecord {
    QString HospNum;
    QString LastName, FirstName, MiddleName;
    QString BirthDate;      // "mm/dd/yyyy", or empty for no birth date
    QString Age;            // whole years
    QString Sex;            // "M" or "F"
    QString CivilStatusId;  // "0" child .. "5" divorced
    QString Address1;       // house number and street
    QString Address2;       // barangay
    QString ZipCode;        // address code of the town and province, empty when none was chosen
    QString Address3;       // the town and province shown (read back only, never written)

    // Equal in every value an update writes.
    bool sameAs(const WalkInRecord& other) const;
};

// What keeps a walk-in record from being saved, and which of its values it is.
struct WalkInProblem {
    enum Field { None, LastName, FirstName, BirthDate, Age } field = None;
    QString message;
    explicit operator bool() const { return field != None; }
};

// What an update of a walk-in did.
struct WalkInUpdate {
    enum Kind {
        Updated,    // written
        Unchanged,  // the stored record already holds every value: nothing written
        NotWritten, // removed or changed at another workstation since it was shown (`write` says how)
    } kind = NotWritten;
    db::WriteBack write;
    bool written() const { return write.written(); }
};

class WalkInPatients {
public:
    explicit WalkInPatients(db::Connection& connection) : connection_(connection) {}

    // The number that follows a stored last number: its first character (blanks removed) as the
    // prefix, then the counter the rest begins with (blanks ignored, 0 when none) plus one, in
    // plain digits. "W0099" gives "W100", "W" gives "W1", " 12" gives "13".
    static QString NextNumber(const QString& lastNumber);
    // Age as the section counts it: the current year minus the birth year.
    static int AgeFor(const QDate& birthDate, const QDate& today);
    // What looks wrong in a walk-in record: a last or a first name missing, a birth date (missing,
    // when `birthDateRequired`) that is not a real day no later than today, an age that is not a
    // whole number of years. The first problem found; none when the record looks right.
    static WalkInProblem Check(const WalkInRecord& record, const QDate& today, bool birthDateRequired);
    // Every problem Check would find, in the order of the boxes.
    static std::vector<WalkInProblem> Problems(const WalkInRecord& record, const QDate& today, bool birthDateRequired);

    // Draws the next walk-in number that no walk-in holds and leaves the counter row on it (the
    // numbers on file passed over are spent with it). Inside a caller's transaction it is part of
    // that transaction; on its own it runs in a transaction of its own, started again when another
    // workstation drew at the same moment, so two workstations never get one number.
    QString GetNewWalkInNumber();
    // Registers a walk-in under a new number. The number is drawn in a transaction of its own
    // before the record is saved: a record the database refuses (its number held by another
    // register of the hospital, say) spends its number, and the next registration gets the next
    // free one. No box is required (the window asks about what Check finds): a birth date that is
    // a date is written "mm/dd/yyyy", any other text as typed; the age goes as typed. A number the
    // registration refuses as held already (a refusal, db::ErrorKind::Refused) is spent and the next
    // one drawn, up to twenty in all; the numbers passed over go to `passedOver`. Gives the number
    // registered.
    QString Register(const WalkInRecord& record, QStringList* passedOver = nullptr);

    // The walk-ins whose last name begins with the text: hospital number, last, first and middle
    // name, in name order.
    db::Recordset List(const QString& lastName);
    // The walk-in record of a hospital number; none when there is no such walk-in.
    std::optional<WalkInRecord> Load(const QString& hospNum);
    // The values an update writes, under the captions the update window shows them by.
    static std::span<const db::ShownField<WalkInRecord>> Fields();
    // A loaded record as the update window shows it: the values an update writes.
    static db::ShownRecord Shown(const std::optional<WalkInRecord>& loaded);
    // Writes the record back under its hospital number (never changed), when the stored record
    // still holds what the window showed (`shown`; `write` says how it changed otherwise, nothing
    // written); a value `shown` says the window left alone is written as it stands (asShown).
    // Unchanged, writing nothing, when the stored record already holds every value; throws
    // db::Error when no walk-in has that number, or for a record Check refuses.
    WalkInUpdate Update(const WalkInRecord& record, const QDate& today, const db::ShownRecord& shown);

private:
    QString drawOn(db::Connection& connection);
    db::Connection& connection_;
};

}  // namespace cash
