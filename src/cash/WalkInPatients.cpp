#include "cash/WalkInPatients.h"

#include "common/NumberDraw.h"
#include "db/Connection.h"
#include "db/ShownFields.h"
#include "vb/Runtime.h"

namespace cash {

namespace {

// The most digits a counter has.
constexpr int kCounterDigits = 18;
// The most numbers one registration draws when the hospital holds them already.
constexpr int kNumbersPassedOver = 20;
// The oldest birth date taken: this many years before today.
constexpr int kOldestYears = 150;

QString dateText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString(); }

}  // namespace

bool WalkInRecord::sameAs(const WalkInRecord& o) const {
    return HospNum == o.HospNum && LastName == o.LastName && FirstName == o.FirstName && MiddleName == o.MiddleName &&
           BirthDate == o.BirthDate && Age == o.Age && Sex == o.Sex && CivilStatusId == o.CivilStatusId &&
           Address1 == o.Address1 && Address2 == o.Address2 && ZipCode == o.ZipCode;
}

QString WalkInPatients::NextNumber(const QString& lastNumber) {
    const QString prefix = lastNumber.left(1).trimmed();
    QString rest = lastNumber.mid(1);
    rest.remove(QLatin1Char(' '));
    QString digits;
    for (QChar ch : rest) {
        if (!ch.isDigit() || ch.unicode() > '9') break;
        digits += ch;
    }
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
    if (digits.size() > kCounterDigits)
        throw db::Error(QStringLiteral("The walk-in counter \"%1\" is too large to go on from.").arg(lastNumber), db::ErrorKind::BadValue);
    return prefix + QString::number(digits.toLongLong() + 1);
}

int WalkInPatients::AgeFor(const QDate& birthDate, const QDate& today) { return today.year() - birthDate.year(); }

std::vector<WalkInProblem> WalkInPatients::Problems(const WalkInRecord& r, const QDate& today, bool birthDateRequired) {
    std::vector<WalkInProblem> found;
    if (r.LastName.trimmed().isEmpty()) found.push_back({WalkInProblem::LastName, QStringLiteral("Please enter the patient's last name.")});
    if (r.FirstName.trimmed().isEmpty())
        found.push_back({WalkInProblem::FirstName, QStringLiteral("Please enter the patient's first name.")});
    const QString birth = r.BirthDate.trimmed();
    if (birth.isEmpty()) {
        if (birthDateRequired)
            found.push_back({WalkInProblem::BirthDate, QStringLiteral("Please enter the patient's birth date (mm/dd/yyyy).")});
    } else {
        const QDate d = vb::CDate(birth);
        if (!d.isValid())
            found.push_back({WalkInProblem::BirthDate,
                             QStringLiteral("\"%1\" is not a date. Please enter the birth date as mm/dd/yyyy.").arg(birth)});
        else if (d > today)
            found.push_back({WalkInProblem::BirthDate, QStringLiteral("The birth date cannot be later than today.")});
        else if (d < today.addYears(-kOldestYears))
            found.push_back({WalkInProblem::BirthDate, QStringLiteral("The birth date %1 is too far back.").arg(dateText(d))});
    }
    const QString age = r.Age.trimmed();
    bool whole = !age.isEmpty();
    for (QChar ch : age) whole = whole && ch.isDigit() && ch.unicode() <= '9';
    if (!age.isEmpty() && !whole) found.push_back({WalkInProblem::Age, QStringLiteral("The age must be a whole number of years.")});
    return found;
}

WalkInProblem WalkInPatients::Check(const WalkInRecord& r, const QDate& today, bool birthDateRequired) {
    const std::vector<WalkInProblem> found = Problems(r, today, birthDateRequired);
    return found.empty() ? WalkInProblem{} : found.front();
}

QString WalkInPatients::drawOn(db::Connection& conn) {
    db::Recordset rs = conn.open(db::sql(QStringLiteral("SELECT * FROM PATIENT_DATA..tbLastWalkInNum")));
    if (rs.eof())
        throw db::Error(QStringLiteral("The walk-in counter (PATIENT_DATA..tbLastWalkInNum) has no row."), db::ErrorKind::MissingObject);
    const QString last = rs.text(QStringLiteral("lastopd"));
    const QString prefix = last.left(1).trimmed();
    const qlonglong next = NextNumber(last).mid(prefix.size()).toLongLong();
    // The counter ends on the number given: the numbers on file it passes over are spent too.
    const qlonglong counter = NumberDraw::firstFree(
        next,
        [&](qlonglong n) {
            const db::Recordset taken = conn.open(db::sql(
                QStringLiteral("SELECT COUNT(*) AS RecCount FROM PATIENT_DATA..tbCashPatient WHERE Hospnum = ?"), {prefix + QString::number(n)}));
            return taken.integer(QStringLiteral("RecCount")) != 0;
        },
        [&](qlonglong first) {
            return QStringLiteral("No free walk-in number was found: the numbers from %1%2 on are all on file.").arg(prefix).arg(first);
        });
    const QString number = prefix + QString::number(counter);
    rs.setValue(QStringLiteral("lastopd"), number);
    rs.setValue(QStringLiteral("transnum"), QString::number(counter));
    rs.update();
    return number;
}

QString WalkInPatients::GetNewWalkInNumber() {
    return db::retrySave(connection_, [this] { return drawOn(connection_); });
}

QString WalkInPatients::Register(const WalkInRecord& record, QStringList* passedOver) {
    // A birth date that reads as a date goes out with its full year, as the window read it for the
    // age: a year of two digits ("03/05/45") would be the server's to place in a century. The age
    // goes as typed.
    const QDate birth = record.BirthDate.trimmed().isEmpty() ? QDate() : vb::CDate(record.BirthDate);
    const QString birthText = birth.isValid() ? dateText(birth) : record.BirthDate;
    // The number is drawn, and the counter written, before the record is saved and whatever becomes
    // of that save: a number whose registration does not go through (the database refuses it, say,
    // when another register of the hospital holds it) is spent, and the next registration draws
    // the next one.
    // A number the registration refuses as held by another patient of the hospital (a register
    // the walk-in count does not see) is passed over, and the next one drawn, a few times over.
    if (passedOver) passedOver->clear();
    for (int tries = 1;; ++tries) {
        const QString number = GetNewWalkInNumber();
        try {
            db::retrySave(connection_, [&] {
                connection_.execute(db::proc(QStringLiteral("RADIOLOGY..spRadio_AddCashPatient"),
                                             {number, record.LastName, record.FirstName, record.MiddleName, record.Address1,
                                              record.Address2, record.ZipCode, birthText, record.CivilStatusId, record.Age, record.Sex}));
            });
            return number;
        } catch (const db::Error& e) {
            if (e.kind() != db::ErrorKind::Refused || tries >= kNumbersPassedOver) throw;
            if (passedOver) *passedOver << number;
        }
    }
}

db::Recordset WalkInPatients::List(const QString& lastName) {
    return connection_.open(db::proc(QStringLiteral("PATIENT_DATA..spGlobal_ListWalkIn"), {QStringLiteral("0"), lastName}));
}

std::optional<WalkInRecord> WalkInPatients::Load(const QString& hospNum) {
    db::Recordset rs = connection_.open(db::proc(QStringLiteral("PATIENT_DATA..spGlobal_LoadWalkIn"), {hospNum}));
    if (rs.eof()) return std::nullopt;
    WalkInRecord r;
    r.HospNum = rs.text(QStringLiteral("HospNum"));
    r.LastName = rs.text(QStringLiteral("LastName"));
    r.FirstName = rs.text(QStringLiteral("FirstName"));
    r.MiddleName = rs.text(QStringLiteral("MiddleName"));
    r.BirthDate = rs.isNull(QStringLiteral("BirthDate")) ? QString() : dateText(vb::CDate(rs.text(QStringLiteral("BirthDate"))));
    r.Age = rs.text(QStringLiteral("Age"));
    r.Sex = rs.text(QStringLiteral("Sex"));
    r.CivilStatusId = rs.text(QStringLiteral("CivilStatusId"));
    r.Address1 = rs.text(QStringLiteral("Address1"));
    r.Address2 = rs.text(QStringLiteral("Address2"));
    r.Address3 = rs.text(QStringLiteral("Address3"));
    r.ZipCode = rs.text(QStringLiteral("ZipCode"));
    return r;
}

namespace {

// The values an update writes, under the captions the update window shows them by.
constexpr db::ShownField<WalkInRecord> kShownFields[] = {
    db::field<&WalkInRecord::LastName>("Last Name"),       db::field<&WalkInRecord::FirstName>("First Name"),
    db::field<&WalkInRecord::MiddleName>("Middle Name"),   db::field<&WalkInRecord::BirthDate>("Birth Date"),
    db::field<&WalkInRecord::Age>("Age"),                  db::field<&WalkInRecord::Sex>("Sex"),
    db::field<&WalkInRecord::CivilStatusId>("Civil Status"), db::field<&WalkInRecord::Address1>("House # / Street"),
    db::field<&WalkInRecord::Address2>("Barangay"),        db::field<&WalkInRecord::ZipCode>("Town / Province"),
};

}  // namespace

std::span<const db::ShownField<WalkInRecord>> WalkInPatients::Fields() { return kShownFields; }

db::ShownRecord WalkInPatients::Shown(const std::optional<WalkInRecord>& r) {
    return r ? db::shownOf(kShownFields, *r) : db::ShownRecord();
}

WalkInUpdate WalkInPatients::Update(const WalkInRecord& record, const QDate& today, const db::ShownRecord& shown) {
    if (const WalkInProblem p = Check(record, today, false)) throw db::Error(p.message, db::ErrorKind::BadValue);
    std::optional<WalkInRecord> stored;
    WalkInUpdate out;
    out.write = db::writeBackAsShown(
        connection_, shown,
        [&] {
            stored = Load(record.HospNum);
            return Shown(stored);
        },
        [&] {
            if (!stored)
                throw db::Error(QStringLiteral("There is no walk-in patient with the hospital number \"%1\": nothing was updated.")
                                    .arg(record.HospNum));
            // A value the window left as it showed it is written as it stands now: a correction
            // another workstation made there meanwhile stays.
            const WalkInRecord merged = db::mergedOf(kShownFields, shown, record, *stored);
            if (stored->sameAs(merged)) {
                out.kind = WalkInUpdate::Unchanged;
                return false;
            }
            connection_.execute(db::proc(QStringLiteral("PATIENT_DATA..spGlobal_UpdateWalkIn"),
                                         {merged.HospNum, merged.LastName, merged.FirstName, merged.MiddleName, merged.BirthDate,
                                          merged.Age, merged.Sex, merged.CivilStatusId, merged.Address1, merged.Address2,
                                          merged.ZipCode}));
            out.kind = WalkInUpdate::Updated;
            return true;
        });
    // A write tried and then read again as changed by another workstation wrote nothing.
    if (!out.write.written() && out.kind == WalkInUpdate::Updated) out.kind = WalkInUpdate::NotWritten;
    return out;
}

}  // namespace cash
