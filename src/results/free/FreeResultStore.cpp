/*
 * Reads, saves, corrects, verifies and prints free-typed results, each by request number, through
 * stored procedures on one borrowed connection. Save, SaveCorrection and Verify hand three steps
 * to db::writeBackAsShown: a refusal check (already verified, or a taken file number), a fresh
 * read in the window's shape (Shown or ShownCorrection), and the write. The write merges the
 * window's values with that fresh read by the captions in kFields or kCorrectionFields.
 * ControlNumberFor is called from inside Save's write step, so it sees rows saved since the window
 * opened. The print side gathers the print values, the verified radiologist code and the
 * installation's department title for OBResult.rpt.
 */
#include "results/free/FreeResultStore.h"

#include "common/AsShown.h"
#include "common/Globals.h"
#include "common/ModFunc.h"
#include "components/TALVOR_User.h"
#include "db/Connection.h"
#include "results/free/ResultFields.h"
#include "vb/Dialogs.h"
#include "vb/Runtime.h"
#include "common/CivilStatusAndSex.h"

#include <QDate>
#include <QStringList>
#include <algorithm>

namespace results {

// The order of this list is the order in which the print statements take their values, so it must
// follow the struct's field order one for one.
QVariantList FreeResultPrintData::values() const {
    return {PatientName, HospNum,     Doctor,  TestTaken,  CivilStatus,   Age,        Sex,
            IDNum,       RequestNum,  RoomID,  ResultDate, Interpretation, Radiologist, Address,
            TelNum,      FileNum,     ControlNum, Encoder, CoRadiologist, Remarks};
}

// Example: by "LAST, FIRST MIDDLE" with a valid time gives "LAST, FIRST MIDDLE on 03/04/2024 02:15
// PM"; without a recorded time only the name is returned.
QString Verification::text() const {
    return when.isValid() ? by + QStringLiteral(" on ") + when.toString(QStringLiteral("MM/dd/yyyy hh:mm AP")) : by;
}

// When no result row is stored, v is returned empty, so done() is false. The name is looked up
// only for a verified row.
Verification FreeResultStore::VerificationOf(const QString& requestNum) const {
    Verification v;
    const db::Recordset rs = InquiryResult(requestNum);
    if (rs.eof()) return v;
    v.byId = rs.text(QStringLiteral("VerifyByID")).trimmed();
    if (!v.done()) return v;
    // This asks for the full name, so an ID the user table does not know comes back as the ID
    // itself, never as an empty name.
    v.by = GetUserName(v.byId, true);
    // When it was verified, where the database tells it with the result.
    if (rs.hasField(QStringLiteral("VerifyDate")) && !rs.isNull(QStringLiteral("VerifyDate")))
        v.when = rs.dateTime(QStringLiteral("VerifyDate"));
    return v;
}

namespace {

// Only the members listed here have captions, so only they take part in the shown-record
// comparison and in the merge on save. ControlNum, HospNum and RoomID are not among them.
const db::ShownField<FreeResult> kFields[] = {
    db::field<&FreeResult::Interpretation>("Interpretation"),
    db::field<&FreeResult::Remarks>("Remarks"),
    db::field<&FreeResult::ResultDate>("Result Date"),
    db::field<&FreeResult::DoctorID>("Ref. Physician"),
    db::field<&FreeResult::RadCode>("Radiologist"),
    db::field<&FreeResult::CoRadCode>("Co-Radiologist"),
    db::field<&FreeResult::TestTaken>("Test Taken"),
    db::field<&FreeResult::FileNum>("File No."),
};

// The same captions as kFields, without Test Taken, because the retrieval window does not correct
// it.
const db::ShownField<FreeResultCorrection> kCorrectionFields[] = {
    db::field<&FreeResultCorrection::Interpretation>("Interpretation"),
    db::field<&FreeResultCorrection::Remarks>("Remarks"),
    db::field<&FreeResultCorrection::ResultDate>("Result Date"),
    db::field<&FreeResultCorrection::DoctorID>("Ref. Physician"),
    db::field<&FreeResultCorrection::RadCode>("Radiologist"),
    db::field<&FreeResultCorrection::CoRadCode>("Co-Radiologist"),
    db::field<&FreeResultCorrection::FileNum>("File No."),
};

// FileNumChanged keeps its default false; a correction read from the store has not changed its
// file number.
FreeResultCorrection correctionOf(const FreeResult& r) {
    return {r.RequestNum, r.RadCode, r.DoctorID, r.Interpretation, r.Remarks, r.CoRadCode, r.ResultDate, r.FileNum, r.HospNum};
}

}  // namespace

std::span<const db::ShownField<FreeResult>> FreeResultStore::Fields() { return kFields; }

std::span<const db::ShownField<FreeResultCorrection>> FreeResultStore::CorrectionFields() { return kCorrectionFields; }

db::ShownRecord FreeResultStore::Shown(const FreeResult& r) { return db::shownOf(kFields, r); }

db::ShownRecord FreeResultStore::Shown(const FreeResultCorrection& c) { return db::shownOf(kCorrectionFields, c); }

// Returns nullopt only when spOB_InquiryResult gives no row. A missing interpretation row gives an
// empty interpretation, not an absent result.
std::optional<FreeResult> FreeResultStore::Read(const QString& requestNum) const {
    const db::Recordset stored = InquiryResult(requestNum);
    if (stored.eof()) return std::nullopt;
    const db::Recordset interpret = InquiryInterpret(requestNum);
    // A column the server does not return reads as an empty string instead of failing, so an older
    // procedure shape still yields a result.
    const auto text = [&stored](const char* column) {
        const QString name = QString::fromLatin1(column);
        return stored.hasField(name) ? stored.text(name) : QString();
    };
    FreeResult r;
    r.RequestNum = requestNum.trimmed();
    r.HospNum = text("HospNum").trimmed();
    r.RoomID = text("RoomID").trimmed();
    r.Interpretation = interpret.eof() ? QString() : interpret.text(QStringLiteral("Interpretation"));
    r.Remarks = text("Remarks");
    r.ResultDate = DateText(text("ResultDate"));
    r.DoctorID = text("DoctorID").trimmed();
    r.RadCode = text("RadiologistID").trimmed();
    r.CoRadCode = text("CoRadiologistID").trimmed();
    r.TestTaken = text("Examination");
    r.FileNum = text("FileNum").trimmed();
    r.ControlNum = text("ControlNum").trimmed();
    // IDNum, ExamCode, TransDate and FileNumOwner are not read here and stay empty.
    return r;
}

std::optional<FreeResultCorrection> FreeResultStore::ReadCorrection(const QString& requestNum) const {
    const std::optional<FreeResult> r = Read(requestNum);
    if (!r) return std::nullopt;
    return correctionOf(*r);
}

db::ShownRecord FreeResultStore::Shown(const QString& requestNum) const {
    const std::optional<FreeResult> r = Read(requestNum);
    return r ? Shown(*r) : db::ShownRecord();
}

db::ShownRecord FreeResultStore::ShownCorrection(const QString& requestNum) const {
    const std::optional<FreeResultCorrection> c = ReadCorrection(requestNum);
    return c ? Shown(*c) : db::ShownRecord();
}

// The three lambdas capture out, now and r by reference, so they are valid only during this call.
// now is filled by the reread step and used by the write step.
FreeResultStore::FreeSaveOutcome FreeResultStore::Save(const FreeResult& r, const db::ShownRecord& shown) const {
    FreeSaveOutcome out;
    const QString encoder = session().CurrentUser->EmployeeCode();
    db::WriteBackSteps steps;
    // A verified result, or a file number another patient holds, refuses the save first.
    steps.refusedFirst = [&] {
        // out.verified is always filled. When the result is verified, the file-number check is not
        // reached and fileNumTaken stays empty.
        if (out.verified = VerificationOf(r.RequestNum); out.verified.done()) return true;
        // The file number counts as taken when fileNumTaken reports a holder other than the
        // accepted owner; the returned holder is kept for the caller to name.
        return bool(out.fileNumTaken = ResultStore(connection_).fileNumTaken(session().DeptRevenueID, r.FileNum, r.HospNum, r.FileNumOwner));
    };
    std::optional<FreeResult> now;
    steps.reread = [&] {
        now = Read(r.RequestNum);
        return now ? Shown(*now) : db::ShownRecord();
    };
    steps.write = [&] {
        // A value the window left alone is written as it stands: another workstation's change there stays.
        const FreeResult m = now ? db::mergedOf(kFields, shown, r, *now) : r;
        // The control number is drawn from the merged values after the reread, so a file number
        // changed elsewhere is the one numbered.
        out.controlNum = ControlNumberFor(m);
        // Values are positional: the five empty strings and the second DoctorID keep the
        // statement's 22 slots aligned, so insert or remove nothing without matching the
        // procedure.
        connection_.execute(db::proc(QStringLiteral("RADIOLOGY..spOB_SaveResult"),
                                     {m.HospNum, m.IDNum, m.RequestNum, m.ExamCode, m.TransDate, m.ResultDate, m.DoctorID, m.RadCode,
                                      m.Interpretation, m.RoomID, encoder, QString(), QString(), QString(), QString(), QString(),
                                      m.FileNum, out.controlNum, m.DoctorID, m.TestTaken, m.CoRadCode, m.Remarks}));
        connection_.execute(db::proc(QStringLiteral("RADIOLOGY..spRadio_SaveComm_AutoPrint"),
                                     {m.RequestNum, m.IDNum.trimmed(), m.HospNum.trimmed(), m.RoomID.trimmed(), m.ExamCode,
                                      session().DeptRevenueID, encoder, QStringLiteral("N")}));
        return true;
    };
    out.write = db::writeBackAsShown(connection_, shown, steps);
    return out;
}

// Example: FileNum "120", stored row with FileNum "120" and ControlNum "5" gives "5" as stored. A
// blank FileNum gives the window's r.ControlNum unchanged.
QString FreeResultStore::ControlNumberFor(const FreeResult& r) const {
    const QString fileNum = r.FileNum.trimmed();
    if (fileNum.isEmpty()) return r.ControlNum;
    // A control number that does not read as a positive number fails the test below, so a zero or
    // blank stored number is redrawn rather than kept.
    const auto number = [](const db::Recordset& rs) { return qlonglong(vb::Val(rs.text(QStringLiteral("ControlNum")).trimmed())); };
    // The result's own number under the file number, as stored.
    if (const db::Recordset own = InquiryResult(r.RequestNum); !own.eof() && own.text(QStringLiteral("FileNum")).trimmed() == fileNum &&
                                                                number(own) > 0)
        return own.text(QStringLiteral("ControlNum")).trimmed();
    // Else the next: past the last one the file number's record tells, and past every result of
    // the patient stored under the number (a result saved since the window showed its number
    // included).
    ResultStore results(connection_);
    // last stays 0 when the file number has no holder record, so the count starts from the
    // patient's stored results alone.
    qlonglong last = 0;
    if (const std::optional<FileNumHolder> holder = results.fileNumHolder(session().DeptRevenueID, fileNum)) last = holder->controlNum;
    // The result is one past whatever lastControlNumber returns from the holder's number and the
    // patient's rows, with this request passed to it. Example: it returns 7, so "8" is formatted
    // by controlNumberText.
    return controlNumberText(results.lastControlNumber(r.HospNum, fileNum, r.RequestNum, last) + 1);
}

// The checks run in a fixed order: an earlier verification wins over a change elsewhere, and only
// when neither applies is the stored row read again to quote its numbers.
VerifiedNote FreeResultStore::NoteOfVerification(const QString& requestNum, const VerifyOutcome& outcome) const {
    const QString request = requestNum.trimmed();
    if (outcome.first.done())
        return {QStringLiteral("The result of Request No. %1 was already verified by %2.").arg(request, outcome.first.text()),
                vb::vbInformation};
    if (outcome.change.elsewhere())
        return {asShown::changedText(QStringLiteral("The result of Request No. %1").arg(request), outcome.change) +
                    QStringLiteral("\n\nIt was not verified: only the text that was shown is verified."),
                vb::vbExclamation};
    const db::Recordset stored = InquiryResult(request);
    QString note = QStringLiteral("The result of Request No. %1 is verified").arg(request);
    // The file and control numbers are added only when a stored row has a non-blank FileNum.
    // Example: "The result of Request No. 1234 is verified: File No. 120, Control No. 8."
    if (!stored.isEmpty() && !stored.text("FileNum").trimmed().isEmpty())
        note += QStringLiteral(": File No. %1, Control No. %2").arg(stored.text("FileNum").trimmed(), stored.text("ControlNum").trimmed());
    return {note + QLatin1Char('.'), vb::vbInformation};
}

// AfterSave selects spOB_ResultPrint and Reprint selects spMRI_ResultPrint; both take the same 20
// values in the order of values().
void FreeResultStore::WritePrintData(PrintDataKind kind, const FreeResultPrintData& data) const {
    connection_.execute(db::proc(kind == PrintDataKind::AfterSave ? QStringLiteral("RADIOLOGY..spOB_ResultPrint")
                                                                  : QStringLiteral("RADIOLOGY..spMRI_ResultPrint"),
                                 data.values()));
}

// The refusal step records the first verification in out.first. The write sends spMRI_VerifyResult
// for ResultWindow and spOB_VerifyResult for VerificationList, dated by the workstation's clock.
VerifyOutcome FreeResultStore::Verify(const QString& requestNum, VerifyRoute route, const db::ShownRecord& shown,
                                      const std::function<db::ShownRecord()>& reread) const {
    VerifyOutcome out;
    // Read before the verification only: nothing is read back after it.
    out.change = db::writeBackAsShown(connection_, shown,
                                      {[&] { return (out.first = VerificationOf(requestNum)).done(); }, reread,
                                       [&] {
                                           connection_.execute(db::proc(route == VerifyRoute::ResultWindow
                                                                            ? QStringLiteral("RADIOLOGY..spMRI_VerifyResult")
                                                                            : QStringLiteral("RADIOLOGY..spOB_VerifyResult"),
                                                                        {requestNum, session().CurrentUser->EmployeeCode(),
                                                                         vb::Date().toString(QStringLiteral("MM/dd/yyyy"))}));
                                           return true;
                                       },
                                       db::AfterWrite::KeepRead});
    return out;
}

VerifyOutcome FreeResultStore::Verify(const QString& requestNum, VerifyRoute route, const db::ShownRecord& shown) const {
    // The reread gives the entry window's shape (Fields), so shown must be in that shape too, or
    // the comparison cannot match.
    return Verify(requestNum, route, shown, [&] { return Shown(requestNum); });
}

db::Recordset FreeResultStore::InquiryInterpret(const QString& requestNum) const {
    return connection_.open(db::proc(QStringLiteral("RADIOLOGY..spKRAV_InquiryInterpret"), {requestNum}));
}

db::Recordset FreeResultStore::InquiryResult(const QString& requestNum) const {
    return connection_.open(db::proc(QStringLiteral("RADIOLOGY..spOB_InquiryResult"), {requestNum}));
}

// Unlike Save, nothing here checks whether the file number is held by another patient; only
// verification refuses.
FreeResultStore::FreeSaveOutcome FreeResultStore::SaveCorrection(const FreeResultCorrection& c, const db::ShownRecord& shown) const {
    FreeSaveOutcome out;
    std::optional<FreeResultCorrection> now;
    out.write = db::writeBackAsShown(connection_, shown,
                                     {[&] { return (out.verified = VerificationOf(c.RequestNum)).done(); },
                                      [&] {
                                          now = ReadCorrection(c.RequestNum);
                                          return now ? Shown(*now) : db::ShownRecord();
                                      },
                                      [&] {
                                          // A value the window left alone is written as it stands.
                                          const FreeResultCorrection m = now ? db::mergedOf(kCorrectionFields, shown, c, *now) : c;
                                          connection_.execute(db::proc(QStringLiteral("RADIOLOGY..spMRI_SaveRetrieve2"),
                                                                       {m.RequestNum, m.RadCode, m.DoctorID, m.Interpretation, m.Remarks,
                                                                        m.CoRadCode, m.ResultDate}));
                                          // With no stored result, storedFileNum is empty, so any
                                          // non-blank file number triggers the update. Example:
                                          // stored "" and written "120" calls UpdateFileNumber.
                                          const QString storedFileNum = now ? now->FileNum.trimmed() : QString();
                                          // c.FileNumChanged forces the update even when the
                                          // merged number equals the stored one.
                                          if (c.FileNumChanged || m.FileNum.trimmed() != storedFileNum)
                                              UpdateFileNumber(m.HospNum.trimmed(), m.FileNum.trimmed(), m.RequestNum.trimmed());
                                          return true;
                                      }});
    return out;
}

void FreeResultStore::UpdateFileNumber(const QString& hospNum, const QString& fileNum, const QString& requestNum) const {
    connection_.execute(db::proc(QStringLiteral("Radiology..spRadio_UpdateFileNumber"), {hospNum, fileNum, requestNum}));
}

db::Recordset FreeResultStore::VerificationList(const QString& lastName) const {
    return connection_.open(db::proc(QStringLiteral("RADIOLOGY..spMRI_VerificationList"), {lastName}));
}

namespace {
const char* const kVerificationLabels[] = {"Interpretation", "Result Date", "Radiologist"};
}

// Positions are one-based, so row.value(17..19) is read. A short row yields empty values, because
// QStringList::value returns a default string past the end.
db::ShownRecord FreeResultStore::VerificationShown(const QStringList& row) {
    db::ShownRecord r = db::ShownRecord::stored();
    // The labels match the captions in kFields, so this record compares with the entry window's
    // shape.
    for (int position = 18; position <= 20; ++position)
        r.add(QString::fromLatin1(kVerificationLabels[position - 18]), row.value(position - 1));
    return r;
}

// The list is re-queried by last name. The first row whose second column matches the trimmed
// request number is used, and an empty record comes back when none matches.
db::ShownRecord FreeResultStore::VerificationShown(const QString& lastName, const QString& requestNum) const {
    for (db::Recordset rs = VerificationList(lastName); !rs.eof(); rs.moveNext()) {
        if (rs.fieldCount() < 2 || rs.text(1).trimmed() != requestNum.trimmed()) continue;
        QStringList row;
        for (int i = 0; i < rs.fieldCount(); ++i) row << rs.text(i);
        return VerificationShown(row);
    }
    return {};
}

QString FreeResultStore::GetUserName(const QString& userId, bool fullName) const {
    if (userId.isEmpty()) return QString();
    db::Recordset rs = connection_.open(db::proc(QStringLiteral("PASSWORD..spPass_GetUserName"), {userId}));
    if (rs.eof()) return fullName ? userId : QString();
    if (!fullName) return rs.text(QStringLiteral("Initial"));
    // An empty middle name leaves a trailing space, e.g. "LAST, FIRST ".
    return rs.text(QStringLiteral("LastName")) + QStringLiteral(", ") + rs.text(QStringLiteral("FirstName")) + QLatin1Char(' ') +
           rs.text(QStringLiteral("MiddleName"));
}

// Returns the first row's RadCode. An unverified request or a blank VerifyByID gives an empty
// string.
QString FreeResultStore::GetVerifiedRadCode(const QString& requestNum) const {
    db::Recordset rs = connection_.open(
        db::sql(QStringLiteral("select RadCode from Radiology..tbKRAVResult where Requestnum = ? and isnull(VerifyByID, '') <> ''"),
                {requestNum}));
    return rs.eof() ? QString() : rs.text(QStringLiteral("RadCode"));
}

void FreeResultStore::PrintFreeResult(const FreeResultPrint& p) const {
    // An unverified result therefore prints with an empty DOCTORID.
    const QString radCode = GetVerifiedRadCode(p.RequestNum.trimmed()).trimmed();
    NamedReport print;
    print.ReportFile = QStringLiteral("OBResult.rpt");
    print.DatabaseName = QStringLiteral("RADIOLOGY");
    print.WindowCaption = QStringLiteral("Result: ") + p.PatientName;
    // The department title printed over every result is a setting of the installation.
    const QString department = vb::GetSetting(QStringLiteral("Nestovia"), QStringLiteral("Results"),
                                              QStringLiteral("DepartmentTitle"), QStringLiteral("OB-GYN ULTRASOUND"));
    print.Parameters = {
        {QStringLiteral("STRDEPARTMENT"), department},
        {QStringLiteral("HOSPITAL"), session().HospitalName},
        {QStringLiteral("ADDRESS"), session().HospitalAddress},
        {QStringLiteral("HOSPITALTITLE"), session().HospitalTitle},
        {QStringLiteral("USERID"), session().CurrentUser->EmployeeCode()},
        {QStringLiteral("FILENO"), p.FileNo},
        {QStringLiteral("ENCODER"), p.Encoder},
        {QStringLiteral("VERIFIER"), p.Verifier},
        {QStringLiteral("RADIOTITLE"), QStringLiteral("RADIOLOGIST")},
        {QStringLiteral("REPORTHEADER"), p.SectionID == QLatin1String("Q") ? QStringLiteral("MAMMOGRAPHY REPORT")
                                                                          : QStringLiteral("INTERPRETATION")},
        {QStringLiteral("DOCTORID"), radCode},
    };
    ModFunc(connection_).PrintReport(print);
}

QString CivilStatusWord(int option) { return CivilStatusAndSex::CivilStatusWord(option); }

// Truncation happens before the replacement, so the length stays at most 60. Example: "O'Neil St."
// gives "O`Neil St.".
QString PrintAddress(const QString& address) { return address.left(60).replace(QLatin1Char('\''), QLatin1Char('`')); }

QString FreeResultStore::DoctorWithTitle(const QString& name, const QString& doctorId) const {
    // A doctor with no title still gets the separator, e.g. "NAME, ".
    return name.trimmed() + QStringLiteral(", ") + ModFunc(connection_).GetDoctorTitle(doctorId);
}

QString WithoutCodedBreaks(const QString& text) {
    QString out = text;
    // Only the two characters in this order are removed; either one alone stays in the text.
    return out.remove(QString(QChar(236)) + QChar(10));
}

}  // namespace results
