/*
 * ResultStore builds every statement of the formatted results and runs them on one borrowed
 * connection: loading a request, reloading a stored result, saving, file-number lookups, audit
 * entries and previous results. A reload reads the boxes by column position and the other values
 * by name, and shown() turns a result into labelled values under the sheet's captions;
 * doctorsByCode, notGivenBack and the merge compare and combine those values. save hands
 * db::writeBackAsShown two closures: the first reloads and shapes the stored result, and the
 * second checks the file number and the values that were not given back, then writes.
 * fileNumHolder switches the session's patient search to a revenue series and restores the old one
 * on every exit.
 */
#include "ResultStore.h"

#include "common/Globals.h"
#include "components/Ferrago.h"
#include "db/Connection.h"
#include "db/ShownFields.h"
#include "vb/Runtime.h"

#include <algorithm>

namespace results {

namespace {

// A Null column becomes an invalid QDateTime rather than a default date, so callers can test
// isValid() to tell that no date is stored.
QDateTime dateOf(const db::Recordset& rs, const QString& field) {
    return rs.isNull(field) ? QDateTime() : rs.dateTime(field);
}

// Columns a hospital's database may add to the rows the program reads: read only when the row
// has them, else empty (a date invalid, a number 0).
QString extraText(const db::Recordset& rs, const QString& field) { return rs.hasField(field) ? rs.text(field) : QString(); }
QDateTime extraDate(const db::Recordset& rs, const QString& field) {
    return rs.hasField(field) ? dateOf(rs, field) : QDateTime();
}

// The columns of a saved result's row read by name: the documented four, and what a database
// may give besides.
const char* const kNamedColumns[] = {"Interpretation", "SONOLOGISTID", "SONOLOGIST", "Remarks", "CoSonologistID",
                                     "CoSonologist", "ExamDate", "ResultDate", "Verifier", "SavedAt", "BoxCount",
                                     "FiledFileNum", "FiledControlNum", "Saves", "NumbersUnknown"};

}  // namespace

// A blank DoctorID gives no name, and "0" gives the typed DoctorName. Any other code joins the
// three name parts with single blanks, untrimmed, so an empty middle name leaves two blanks
// between first and last name.
QString RequestRecord::physicianName() const {
    const QString code = DoctorID.trimmed();
    if (code.isEmpty()) return {};
    if (code == QLatin1String("0")) return DoctorName;
    return DrFirstName + QLatin1Char(' ') + DrMiddleName + QLatin1Char(' ') + DrLastName;
}

// Only the ends are trimmed. An empty middle name loses its trailing blank, but an empty last name
// still leaves the leading ", ".
QString RequestRecord::patientName() const {
    return (LastName + QStringLiteral(", ") + FirstName + QLatin1Char(' ') + MiddleName).trimmed();
}

QString RequestRecord::nextControlNumber() const {
    // A request whose file number has no control number yet takes the first one.
    if (controlNumNotANumber) return {};
    // A Null control number is read as "" and is not flagged, so it goes through Val like any
    // number. A ControlNum of "41" gives "0000000042".
    return controlNumberText(qlonglong(vb::Val(ControlNum)) + 1);
}

// The number is padded with zeros to a width of ten and never cut, so 7 gives "0000000007" and an
// eleven-digit number stays at eleven digits.
QString controlNumberText(qlonglong number) { return QStringLiteral("%1").arg(number, 10, 10, QLatin1Char('0')); }

QString FileNumHolder::name() const {
    return lastName + QStringLiteral(", ") + firstName + QLatin1Char(' ') + middleName;
}

// The head is chosen by the action, and the two numbers are appended. Save with "H1" and "I2"
// gives "SAVE RESULT; HOSPNUM:H1; IDNUM:I2".
QString auditText(AuditAction action, const QString& hospNum, const QString& idNum) {
    QString head;
    switch (action) {
    case AuditAction::Save: head = QStringLiteral("SAVE RESULT; HOSPNUM:"); break;
    case AuditAction::SaveVerify: head = QStringLiteral("SAVE VERIFY RESULT; HOSPNUM:"); break;
    case AuditAction::SavePrint: head = QStringLiteral("SAVE/ PRINT RESULT; HOSPNUM:"); break;
    case AuditAction::PrintVerify: head = QStringLiteral("PRINT/VERIFY RESULT; HOSPNUM:"); break;
    }
    return head + hospNum + QStringLiteral("; IDNUM:") + idNum;
}

// The month, day and year are zero-padded by hand instead of going through a locale, so 5 March is
// sent as "03/05/" followed by the four-digit year.
QString storeDate(const QDateTime& when) {
    const QDate d = when.date();
    return QStringLiteral("%1/%2/%3").arg(d.month(), 2, 10, QLatin1Char('0')).arg(d.day(), 2, 10, QLatin1Char('0')).arg(d.year(), 4, 10, QLatin1Char('0'));
}

ResultStore::ResultStore(db::Connection& connection) : conn_(connection) {}

// Being static, the statement can be built without a connection, and loadRequest sends exactly
// this one.
db::Statement ResultStore::loadRequestStatement(const QString& requestNum) {
    return db::proc(QStringLiteral("RADIOLOGY..spOB_LoadRequest"), {requestNum});
}

// An empty recordset means no such request. Otherwise every column is copied from the row the
// recordset opens on.
std::optional<RequestRecord> ResultStore::loadRequest(const QString& requestNum) {
    const db::Recordset rs = conn_.open(loadRequestStatement(requestNum));
    if (rs.isEmpty()) return std::nullopt;
    RequestRecord r;
    r.Code = rs.text("Code");
    r.LastName = rs.text("LastName");
    r.FirstName = rs.text("FirstName");
    r.MiddleName = rs.text("MiddleName");
    r.HospNum = rs.text("HospNum");
    r.IDNum = rs.text("IDNum");
    r.AdmDate = dateOf(rs, QStringLiteral("AdmDate"));
    r.RoomID = rs.text("RoomID");
    r.RequestNum = rs.text("RequestNum");
    r.TransDate = dateOf(rs, QStringLiteral("TransDate"));
    r.FileNum = rs.text("FileNum");
    r.civilStatusNull = rs.isNull("CivilStatus");
    // A Null civil status is sent on as "1", while civilStatusNull keeps that it was Null, so a
    // default can be told apart from a stored "1".
    r.CivilStatus = r.civilStatusNull ? QStringLiteral("1") : rs.text("CivilStatus");
    r.Sex = rs.text("Sex");
    r.BirthDate = dateOf(rs, QStringLiteral("BirthDate"));
    r.Age = rs.text("Age");
    r.Description = rs.text("Description");
    r.DoctorID = rs.text("DoctorID");
    r.DoctorName = rs.text("DoctorName");
    r.DrFirstName = rs.text("DrFirstName");
    r.DrMiddleName = rs.text("DrMiddleName");
    r.DrLastName = rs.text("DrLastName");
    r.ControlNum = rs.text("ControlNum");
    // The flag is set only for a non-Null value that is not numeric. A Null control number leaves
    // it false, so nextControlNumber still counts on from it.
    r.controlNumNotANumber = !rs.isNull("ControlNum") && !vb::IsNumeric(r.ControlNum);
    r.HouseStreet = rs.text("HouseStreet");
    r.Barangay = rs.text("Barangay");
    r.Town = rs.text("Town");
    r.Province = rs.text("Province");
    r.TelNum = rs.text("TelNum");
    r.SectionID = rs.text("SectionID");
    // The request's format code, where the database gives it with the request.
    r.FormType = extraText(rs, QStringLiteral("FormType"));
    return r;
}

// The format code is trimmed, and no matching row gives "".
QString ResultStore::formTypeOf(const QString& requestNum) {
    const db::Recordset rs =
        conn_.open(db::sql(QStringLiteral("select FormType from Radiology..tbKRAVRequest where RequestNum = ?"), {requestNum}));
    return rs.isEmpty() ? QString() : rs.text("FormType").trimmed();
}

// nullopt (no history row) stays distinct from a row whose diagnosis is blank.
std::optional<QString> ResultStore::admittingDiagnosis(const QString& idNum) {
    const db::Recordset rs =
        conn_.open(db::sql(QStringLiteral("select * from PATIENT_DATA..tbPatientHistory where IDNum = ?"), {idNum}));
    if (rs.isEmpty()) return std::nullopt;
    return rs.text("AdmDiagnosis");
}

// The check procedure, called with the store's checkKind, must return a row before the reload is
// even run. An empty result from either gives nullopt.
std::optional<SavedResult> ResultStore::reload(const StoreProcedures& store, const QString& requestNum, int boxCount) {
    if (conn_.open(db::proc(store.check, {requestNum, store.checkKind})).isEmpty()) return std::nullopt;
    const db::Recordset rs = conn_.open(db::proc(store.reload, {requestNum}));
    if (rs.isEmpty()) return std::nullopt;
    SavedResult s;
    // Box i is the column at position i + 1, for the sheet's boxes, up to the first column read by
    // name: a column read by name is never a box. A database that keeps fewer box columns than the
    // sheet has gives the boxes after them not at all.
    int last = std::min(boxCount, rs.fieldCount() - 1);
    for (const char* named : kNamedColumns)
        if (const int at = rs.fieldIndex(QLatin1String(named)); at > 0) last = std::min(last, at - 1);
    // Fewer boxes than boxCount come back when a named column sits earlier, and notGivenBack
    // reports the missing ones.
    for (int i = 1; i <= last; ++i) s.boxes << rs.text(i);
    s.interpretation = rs.text("Interpretation");
    s.sonologistId = rs.text("SONOLOGISTID");
    s.sonologist = rs.text("SONOLOGIST");
    s.remarks = rs.text("Remarks");
    // What a database may tell besides: when and how often the result was saved, by whom, and
    // how it is filed. Read only where the row has it.
    s.coSonologistId = extraText(rs, QStringLiteral("CoSonologistID"));
    s.coSonologist = extraText(rs, QStringLiteral("CoSonologist"));
    s.examDate = extraDate(rs, QStringLiteral("ExamDate"));
    // The given flags follow only whether the column exists, so a present column holding Null
    // still counts as given, with an empty or invalid value.
    s.coSonologistGiven = rs.hasField(QStringLiteral("CoSonologistID")) || rs.hasField(QStringLiteral("CoSonologist"));
    s.examDateGiven = rs.hasField(QStringLiteral("ExamDate"));
    s.resultDateGiven = rs.hasField(QStringLiteral("ResultDate"));
    s.resultDate = extraDate(rs, QStringLiteral("ResultDate"));
    s.verifier = extraText(rs, QStringLiteral("Verifier"));
    s.savedAt = extraDate(rs, QStringLiteral("SavedAt"));
    // A missing BoxCount or Saves column reads as 0, matching the struct defaults.
    s.boxCount = rs.hasField(QStringLiteral("BoxCount")) ? int(rs.integer("BoxCount")) : 0;
    s.fileNum = extraText(rs, QStringLiteral("FiledFileNum"));
    // The filed control number needs both the column and a non-Null value. Otherwise controlNum
    // stays empty instead of becoming "0000000000".
    if (rs.hasField(QStringLiteral("FiledControlNum")) && !rs.isNull(QStringLiteral("FiledControlNum")))
        s.controlNum = controlNumberText(rs.integer("FiledControlNum"));
    s.saves = rs.hasField(QStringLiteral("Saves")) ? int(rs.integer("Saves")) : 0;
    // Any nonzero value marks the numbers as unknown.
    s.numbersUnknown = rs.hasField(QStringLiteral("NumbersUnknown")) && rs.integer("NumbersUnknown") != 0;
    return s;
}

// All six values are trimmed, in this order: the series value, the file number, the hospital
// number, then last, first and middle name.
db::Statement ResultStore::fileNumStatement(const ResultEntry& e) {
    return db::proc(QStringLiteral("RADIOLOGY..spRadio_FileNumUpdate"),
                    {e.fileNumValue1.trimmed(), e.fileNum.trimmed(), e.hospNum.trimmed(), e.lastName.trimmed(),
                     e.firstName.trimmed(), e.middleName.trimmed()});
}

// There are nineteen fixed values, then one per box in order, so a sheet of 12 boxes sends 31
// values. The "today" date is sent twice, empty strings go at positions 15 and 17, and unlike the
// file-number statement nothing is trimmed.
db::Statement ResultStore::storeCall(const QString& procedure, const ResultEntry& e) {
    QVariantList v{e.storeValue1, e.hospNum, e.idNum, e.requestNum, e.examCode, e.doctorId, e.sonologistId,
                   e.coSonologistId, e.sonologist, e.coSonologist, storeDate(e.examDate), storeDate(e.today),
                   storeDate(e.today), storeDate(e.resultDate), QString(), e.employeeCode, QString(), e.remarks,
                   e.interpretation};
    for (const QString& b : e.boxes) v << b;
    return db::proc(procedure, v);
}

db::Statement ResultStore::formTypeUpdate(const ResultEntry& e) {
    return db::sql(QStringLiteral("Update Radiology..tbKRAVRequest Set FormType = ? where RequestNum = ? "),
                   {e.formType, e.requestNum});
}

// The department name is read from the session when the statement is built, not when it runs.
db::Statement ResultStore::auditStatement(const QString& employeeCode, const QString& text) {
    return db::proc(QStringLiteral("BUILD_FILE..spBuild_LogUserUpdate"), {employeeCode, session().DepartmentName, text});
}

namespace {

// A sonologist as shown: the code, a blank, the name; put back, split at the first blank.
template <QString SavedResult::*Id, QString SavedResult::*Name>
db::ShownField<SavedResult> sonologistField(const char* label, bool (*given)(const SavedResult&) = nullptr) {
    // The code and the name are shown joined by one blank and split again at the first blank. "D01
    // ANA DE LA CRUZ" reads back as code "D01" and name "ANA DE LA CRUZ", and a lone blank reads
    // back as two empty values.
    return {label, [](const SavedResult& r) { return r.*Id + QLatin1Char(' ') + r.*Name; },
            [](SavedResult& r, const QString& t) {
                r.*Id = t.section(QLatin1Char(' '), 0, 0);
                r.*Name = t.section(QLatin1Char(' '), 1);
            },
            given};
}

// A date as the store call sends it. The co-sonologist and the dates are values only where the
// database gives them back with the result.
template <QDateTime SavedResult::*Date, bool SavedResult::*Given>
db::ShownField<SavedResult> dateField(const char* label) {
    // An invalid date shows as "", not as a formatted zero date. Text read back is parsed as
    // MM/dd/yyyy at midnight, so "" or bad text gives an invalid date.
    return {label, [](const SavedResult& r) { return (r.*Date).isValid() ? storeDate(r.*Date) : QString(); },
            [](SavedResult& r, const QString& t) {
                r.*Date = QDateTime(QDate::fromString(t, QStringLiteral("MM/dd/yyyy")), QTime(0, 0));
            },
            [](const SavedResult& r) { return r.*Given; }};
}

// The values of a result besides its boxes that a sheet shows and a save writes, in the order
// shown after the boxes, each under its caption of SheetCaptions.
const db::ShownField<SavedResult> kResultFields[] = {
    db::field<&SavedResult::interpretation>("Interpretation"),
    db::field<&SavedResult::remarks>("Remarks"),
    sonologistField<&SavedResult::sonologistId, &SavedResult::sonologist>("Sonologist"),
    sonologistField<&SavedResult::coSonologistId, &SavedResult::coSonologist>("Co-Sonologist",
                                                                              [](const SavedResult& r) { return r.coSonologistGiven; }),
    dateField<&SavedResult::examDate, &SavedResult::examDateGiven>("Exam Date"),
    dateField<&SavedResult::resultDate, &SavedResult::resultDateGiven>("Result Date"),
};

// A save's entry shaped as a stored result: every value given.
SavedResult savedOf(const ResultEntry& entry) {
    // All three given flags are set, so shown(entry) always lists the co-sonologist and both
    // dates. The verifier, savedAt and filing fields keep their defaults.
    SavedResult s;
    s.boxes = entry.boxes;
    s.interpretation = entry.interpretation;
    s.remarks = entry.remarks;
    s.sonologistId = entry.sonologistId;
    s.sonologist = entry.sonologist;
    s.coSonologistId = entry.coSonologistId;
    s.coSonologist = entry.coSonologist;
    s.examDate = entry.examDate;
    s.resultDate = entry.resultDate;
    s.coSonologistGiven = s.examDateGiven = s.resultDateGiven = true;
    return s;
}

}  // namespace

// This is the same table that shown(), notGivenBack and the merge walk, so the order and labels
// stay consistent across all of them.
std::span<const db::ShownField<SavedResult>> ResultStore::Fields() { return kResultFields; }

// Boxes the entry has past those stored are listed by caption: with 12 entry boxes and 9 stored,
// boxes 9 to 11 are listed, as "Box 10" to "Box 12" when uncaptioned. Fields without a given test
// are never listed.
QStringList ResultStore::notGivenBack(const ResultEntry& entry, const SavedResult& stored) {
    QStringList out;
    for (qsizetype i = stored.boxes.size(); i < entry.boxes.size(); ++i) out << entry.captions.box(int(i));
    for (const db::ShownField<SavedResult>& f : kResultFields)
        if (f.given && !f.given(stored)) out << entry.captions.of(QString::fromLatin1(f.label));
    return out;
}

namespace {

// The code of a doctor as shown ("D0107 CORAZON VALDERAMA"): its first word.
QString doctorCode(const QString& shown) { return shown.section(QLatin1Char(' '), 0, 0).trimmed(); }

}  // namespace

// With no stored record, `now` is returned unchanged. Otherwise values are copied in order, and a
// sonologist is replaced only by the first `expected` value with the same label and the same code,
// preferring what the user entered. "D01 ANA CRUZ" against an expected "D01 ANA M. CRUZ" becomes
// the latter, while an empty code is never replaced.
db::ShownRecord ResultStore::doctorsByCode(const db::ShownRecord& now, const db::ShownRecord& expected, const SheetCaptions& captions) {
    if (!now.exists()) return now;
    db::ShownRecord out = db::ShownRecord::stored();
    for (const db::ShownValue& v : now.values()) {
        QString text = v.text;
        if (v.label == captions.sonologist || v.label == captions.coSonologist) {
            const QString code = doctorCode(v.text);
            for (const db::ShownValue& e : expected.values()) {
                if (e.label != v.label || code.isEmpty()) continue;
                if (e.entered && doctorCode(*e.entered) == code) text = *e.entered;
                else if (doctorCode(e.text) == code) text = e.text;
                break;
            }
        }
        out.add(v.label, text);
    }
    return out;
}

// No result gives a default record. Otherwise boxes come first under their captions, then the
// table's fields in order, skipping any whose given test fails.
db::ShownRecord ResultStore::shown(const std::optional<SavedResult>& saved, const SheetCaptions& captions) {
    if (!saved) return {};
    db::ShownRecord r = db::ShownRecord::stored();
    for (int i = 0; i < saved->boxes.size(); ++i) r.add(captions.box(i), saved->boxes[i]);
    for (const db::ShownField<SavedResult>& f : kResultFields)
        if (!f.given || f.given(*saved)) r.add(captions.of(QString::fromLatin1(f.label)), f.text(*saved));
    return r;
}

// The entry is shaped through savedOf, so it always carries every field.
db::ShownRecord ResultStore::shown(const ResultEntry& entry) { return shown(savedOf(entry), entry.captions); }

namespace {

// Whether the result stands otherwise than the window opened it (or last saved it): saved or
// changed elsewhere since. Doctors are compared by their codes.
bool standsOtherwise(const db::ShownRecord& opened, const db::ShownRecord& now, const SheetCaptions& captions) {
    // With nothing opened, the result stands otherwise exactly when one now exists. Otherwise,
    // after matching doctors by code, any difference in count, order, label or text counts.
    if (!opened.exists()) return now.exists();
    const db::ShownRecord seen = ResultStore::doctorsByCode(now, opened, captions);
    if (seen.values().size() != opened.values().size()) return true;
    for (qsizetype i = 0; i < seen.values().size(); ++i)
        if (seen.values()[i].label != opened.values()[i].label || seen.values()[i].text != opened.values()[i].text) return true;
    return false;
}

// The entry as a save writes it: a value the sheet left as it showed it (`loaded`, shaped by
// ResultStore::shown) is written as it stands now, so that another workstation's change there
// stays beside this sheet's.
ResultEntry mergedWith(const ResultEntry& entry, const SavedResult& stored) {
    // The table's fields by the sheet's captions, the boxes by their places.
    SavedResult merged =
        db::mergedOf(kResultFields, entry.loaded, savedOf(entry), stored, [&](const QString& label) { return entry.captions.of(label); });
    for (qsizetype i = 0; i < merged.boxes.size() && i < stored.boxes.size(); ++i)
        if (entry.loaded.keepsStored(i)) merged.boxes[i] = stored.boxes[i];
    // The entry is copied so that its non-result values (numbers, names, format code) stay as the
    // sheet sent them; only the result values are replaced.
    ResultEntry e = entry;
    e.boxes = merged.boxes;
    e.interpretation = merged.interpretation;
    e.remarks = merged.remarks;
    e.sonologistId = merged.sonologistId;
    e.sonologist = merged.sonologist;
    e.coSonologistId = merged.coSonologistId;
    e.coSonologist = merged.coSonologist;
    e.examDate = merged.examDate;
    e.resultDate = merged.resultDate;
    return e;
}

}  // namespace

// The six table labels map to this sheet's captions, and any other label is returned unchanged.
QString SheetCaptions::of(const QString& label) const {
    const std::pair<const char*, const QString*> named[] = {{"Interpretation", &interpretation}, {"Remarks", &remarks},
                                                           {"Sonologist", &sonologist},         {"Co-Sonologist", &coSonologist},
                                                           {"Exam Date", &examDate},            {"Result Date", &resultDate}};
    for (const auto& [fieldLabel, caption] : named)
        if (label == QLatin1String(fieldLabel)) return *caption;
    return label;
}

QString SheetCaptions::box(int index) const {
    // A missing or blank caption becomes a one-based number, so index 8 gives "Box 9".
    const QString caption = index < boxes.size() ? boxes[index].trimmed() : QString();
    return caption.isEmpty() ? QStringLiteral("Box %1").arg(index + 1) : caption;
}

// out.kind is set to Saved inside the reload closure. It changes only when the writer refuses
// (FileNumTaken, NotGivenBack) or when elsewhere() reports a change afterwards.
SaveOutcome ResultStore::save(const StoreProcedures& store, const ResultEntry& entry) {
    SaveOutcome out;
    out.write = db::writeBackAsShown(
        conn_, entry.loaded,
        [&] {
            out.kind = SaveOutcome::Saved;
            // The reload uses the entry's box count, so the stored result is compared at the
            // sheet's size.
            out.result = reload(store, entry.requestNum, int(entry.boxes.size()));
            // Doctors are matched against the loaded record, so a respelled name under the same
            // code does not count as a change.
            return doctorsByCode(shown(out.result, entry.captions), entry.loaded, entry.captions);
        },
        [&] {
            // The file-number holder is checked before anything is written, and returning false
            // writes nothing.
            if (const auto holder = fileNumTaken(entry.fileNumValue1, entry.fileNum, entry.hospNum, entry.fileNumOwner)) {
                out.kind = SaveOutcome::FileNumTaken;
                out.holder = *holder;
                return false;
            }
            // Saved elsewhere since the window opened it: what the database does not give back of
            // it cannot be compared nor merged, and is not written over unasked.
            if (!entry.notGivenBackAccepted && out.result) {
                const QStringList unread = notGivenBack(entry, *out.result);
                // An unset `opened` falls back to `loaded`. The save is refused only when some
                // values are not given back and the result also stands otherwise.
                if (!unread.isEmpty() && standsOtherwise(entry.opened.value_or(entry.loaded), shown(out.result, entry.captions), entry.captions)) {
                    out.kind = SaveOutcome::NotGivenBack;
                    out.notGivenBack = unread;
                    return false;
                }
            }
            // With no stored result, the entry is written exactly as sent. The file-number
            // statement goes first and the format-code update last.
            const ResultEntry merged = out.result ? mergedWith(entry, *out.result) : entry;
            conn_.execute(fileNumStatement(merged));
            conn_.execute(storeCall(store.save, merged));
            if (merged.writesFormType) conn_.execute(formTypeUpdate(merged));
            return true;
        });
    // A change made elsewhere overrides whatever kind the closures set.
    if (out.write.elsewhere()) out.kind = SaveOutcome::ResultChanged;
    return out;
}

// A blank file number, or a session without a patient search, finds no holder.
std::optional<FileNumHolder> ResultStore::fileNumHolder(const QString& revenue, const QString& fileNum) {
    const QString number = fileNum.trimmed();
    if (number.isEmpty() || !session().PatientSearch) return std::nullopt;
    // The patient search's own check of a file number, in the series the number is filed in (an
    // empty first value files it in the section's).
    Ferrago::clsFerrago& search = *session().PatientSearch;
    const QString before = search.RevenueID();
    // A blank revenue falls back to the department's revenue series.
    search.setRevenueID(revenue.trimmed().isEmpty() ? session().DeptRevenueID : revenue.trimmed());
    // The destructor puts the earlier revenue ID back on every return, including an exception from
    // FileNumFound.
    struct Restore {
        Ferrago::clsFerrago& search;
        QString revenue;
        ~Restore() { search.setRevenueID(revenue); }
    } restore{search, before};
    if (!search.FileNumFound(number)) return std::nullopt;
    const Ferrago::FileNumRecord& found = search.FileNum();
    return FileNumHolder{found.FileNum, found.HospNum, found.LastName, found.FirstName, found.MiddleName,
                         qlonglong(found.ControlNum)};
}

// A holder without a hospital number, the saving patient or the accepted owner does not block the
// save. Owner "H7" with hospNum "H9" and no accepted owner returns the holder.
std::optional<FileNumHolder> ResultStore::fileNumTaken(const QString& revenue, const QString& fileNum, const QString& hospNum,
                                                      const QString& acceptedOwner) {
    const auto holder = fileNumHolder(revenue.trimmed(), fileNum.trimmed());
    if (!holder) return std::nullopt;
    const QString owner = holder->hospNum.trimmed();
    if (owner.isEmpty() || owner == hospNum.trimmed() || owner == acceptedOwner.trimmed()) return std::nullopt;
    return holder;
}

void ResultStore::audit(const QString& employeeCode, const QString& text) {
    conn_.execute(auditStatement(employeeCode, text));
}

// The search starts at recordLast, and a blank file number returns recordLast unchanged. Request
// numbers are collected from rows with more than four columns, a blank fifth column and a request
// other than exceptRequest, and each is then queried. With recordLast 40 and matching results
// numbered 41 and 38, the result is 41.
qlonglong ResultStore::lastControlNumber(const QString& hospNum, const QString& fileNum, const QString& exceptRequest,
                                         qlonglong recordLast) {
    const QString number = fileNum.trimmed();
    qlonglong last = recordLast;
    if (number.isEmpty()) return last;
    QStringList requests;
    for (db::Recordset previous = previousResults(hospNum); !previous.eof(); previous.moveNext())
        if (previous.fieldCount() > 4 && previous.text(4).trimmed().isEmpty() && previous.text(1).trimmed() != exceptRequest.trimmed())
            requests << previous.text(1).trimmed();
    for (const QString& request : requests) {
        // One inquiry is run per collected request, and only one whose file number equals the
        // trimmed number raises the maximum.
        const db::Recordset other = conn_.open(db::proc(QStringLiteral("RADIOLOGY..spOB_InquiryResult"), {request}));
        if (!other.eof() && other.text(QStringLiteral("FileNum")).trimmed() == number)
            last = std::max(last, qlonglong(vb::Val(other.text(QStringLiteral("ControlNum")).trimmed())));
    }
    return last;
}

db::Recordset ResultStore::previousResults(const QString& hospNum) {
    return conn_.open(db::proc(QStringLiteral("Radiology..spOB_GetPreviousResult"), {hospNum}));
}

// The result is true only when a row exists and its SectionID is exactly "H", untrimmed.
bool ResultStore::CheckSectionID(const QString& examCode) {
    const db::Recordset rs = conn_.open(db::proc(QStringLiteral("Radiology..spRadio_CheckSectionID"), {examCode}));
    return !rs.isEmpty() && rs.text("SectionID") == QLatin1String("H");
}

// The file number comes from the department's revenue series, and no row gives "".
QString ResultStore::GetFileNum(const QString& hospNum) {
    const db::Recordset rs =
        conn_.open(db::proc(QStringLiteral("Radiology..spOB_SearchFileNum"), {session().DeptRevenueID, QStringLiteral("2"), hospNum}));
    return rs.isEmpty() ? QString() : rs.text("FileNum");
}

// No row gives "".
QString ResultStore::GetMammogramNum(const QString& hospNum) {
    const db::Recordset rs = conn_.open(db::proc(QStringLiteral("Radiology..spRadio_GetMammoGram"), {hospNum}));
    return rs.isEmpty() ? QString() : rs.text("MammoNum");
}

// The number is trimmed and looked up in the department's series, and any returned row means it
// exists.
bool ResultStore::FileNumExists(const QString& fileNum) {
    return !conn_.open(db::proc(QStringLiteral("RADIOLOGY..spRadio_CheckIfFileNum"), {fileNum.trimmed(), session().DeptRevenueID}))
                .isEmpty();
}

}  // namespace results
