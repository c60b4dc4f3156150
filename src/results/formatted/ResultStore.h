#pragma once
// The statements of the formatted results: loading a request with its patient, the admitting
// diagnosis, the file numbers, the result stores (check, reload, save), the audit entry and a
// patient's previous results. The sheets, the previous-results list and the result report speak
// to the database only through this class.
#include "SheetDescription.h"
#include "db/Recordset.h"
#include "db/ShownFields.h"
#include "db/ShownRecord.h"
#include "db/Statement.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>

namespace db { class Connection; }

namespace results {

// One row of RADIOLOGY..spOB_LoadRequest, every column as text (Null as ""), the dates as dates
// (invalid when Null).
struct RequestRecord {
    QString Code, LastName, FirstName, MiddleName, HospNum, IDNum, RoomID, RequestNum, FileNum, CivilStatus, Sex, Age,
        Description, DoctorID, DoctorName, DrFirstName, DrMiddleName, DrLastName, ControlNum, HouseStreet, Barangay,
        Town, Province, TelNum, SectionID, FormType;
    QDateTime AdmDate, TransDate, BirthDate;
    bool civilStatusNull = false;
    bool controlNumNotANumber = false;  // given, but not a number

    // The requesting physician's name as the sheets show it.
    QString physicianName() const;
    // "Last, First Middle".
    QString patientName() const;
    // The control number the next result under the file number takes, as ten digits; none when
    // the database gave a control number that is not a number.
    QString nextControlNumber() const;
};

// A saved result as its store's reload procedure gives it back: the boxes by position, the
// interpretation, the remarks and the sonologist by name. The rest only where the database gives
// it besides (empty, 0 or invalid otherwise): the co-sonologist and the two dates (a reopened
// result saved again keeps them, and the print names them), and when the result was saved and
// how it is filed.
struct SavedResult {
    // Box i from the column at position i + 1, for the sheet's boxes; fewer where the database
    // gives fewer box columns than the sheet has: the boxes after them were not given back.
    QStringList boxes;
    QString interpretation, sonologistId, sonologist, remarks;
    QString coSonologistId, coSonologist, verifier;
    QDateTime examDate, resultDate, savedAt;
    // Whether the reload gave the co-sonologist and the two dates at all (a database that gives
    // only the boxes, the interpretation, the remarks and the sonologist does not).
    bool coSonologistGiven = false, examDateGiven = false, resultDateGiven = false;
    int boxCount = 0;  // how many boxes the saving sheet sent; 0 when the database does not tell
    QString fileNum, controlNum;  // how the result is filed; the control number as ten digits
    int saves = 0;                // how many saves the result has had
    // Saved by an earlier release that did not keep the file and control number its print had:
    // the sheet shows none rather than another's.
    bool numbersUnknown = false;
};

// The record of a file number: whose it is and the last control number used under it.
struct FileNumHolder {
    QString fileNum, hospNum, lastName, firstName, middleName;
    qlonglong controlNum = 0;
    QString name() const;  // "LAST, FIRST MIDDLE"
};

// The captions a sheet shows its stored values under, by which the user is told what changed.
struct SheetCaptions {
    QStringList boxes;  // by box index; an empty one is named by its number ("Box 9")
    QString interpretation = QStringLiteral("Interpretation");
    QString remarks = QStringLiteral("Remarks");
    QString sonologist = QStringLiteral("Sonologist");
    QString coSonologist = QStringLiteral("Co-Sonologist");
    QString examDate = QStringLiteral("Exam Date");
    QString resultDate = QStringLiteral("Result Date");
    QString box(int index) const;
    // The caption of a value of ResultStore::Fields() (by its label there) on this sheet.
    QString of(const QString& label) const;
};

// What a save sends: the values of the three statements (and the audit entry).
struct ResultEntry {
    QString storeValue1;     // value 1 of the store call
    QString fileNumValue1;   // value 1 of the file-number statement
    QString hospNum, idNum, requestNum, examCode, doctorId, sonologistId, coSonologistId, sonologist, coSonologist;
    QDateTime examDate, today, resultDate;
    QString employeeCode, remarks, interpretation;
    QStringList boxes;
    QString fileNum, lastName, firstName, middleName;
    bool writesFormType = true;
    QString formType;        // ResultFormType
    // Whose the file number was when the user accepted it ("" a new number); a save finds it
    // held by that patient or by the saving one, or saves nothing.
    QString fileNumOwner;
    // The stored result as the window loaded it (none: none stored); a save finds it so or saves
    // nothing. A value it says the window left alone (db::ShownRecord::enter) is saved as it
    // stands.
    db::ShownRecord loaded;
    SheetCaptions captions;  // what `loaded` names its values by
    // The result as the window opened it, or as its last save stored it (an empty record: the
    // window opened the request without a result; unset: `loaded`). Where the result now stands
    // otherwise (another workstation saved it since) and the database does not give back some
    // values of it, the save writes nothing (SaveOutcome::NotGivenBack) unless
    // `notGivenBackAccepted`: the window asks first.
    std::optional<db::ShownRecord> opened;
    bool notGivenBackAccepted = false;
};

// What a save did.
struct SaveOutcome {
    enum Kind {
        Saved,          // the three statements ran; `result` is the result as stored
        ResultChanged,  // another save of the result came after the window loaded it; `result` is that one
        FileNumTaken,   // the file number is held by another patient than the one accepted; see `holder`
        NotGivenBack,   // saved elsewhere since the window opened it, with values the database does not give
                        // back (`notGivenBack`, by their captions): nothing written (ResultEntry::opened)
    } kind = Saved;
    std::optional<SavedResult> result;
    FileNumHolder holder;
    QStringList notGivenBack;
    db::WriteBack write;  // ResultChanged: what changed since the window loaded the result
};

// The four save buttons' audit texts.
enum class AuditAction { Save, SaveVerify, SavePrint, PrintVerify };
QString auditText(AuditAction action, const QString& hospNum, const QString& idNum);

// Dates of the store call: month/day/year whatever the workstation's regional settings.
QString storeDate(const QDateTime& when);
// A control number as the windows show it: ten digits with leading zeros.
QString controlNumberText(qlonglong number);

class ResultStore {
public:
    explicit ResultStore(db::Connection& connection);

    std::optional<RequestRecord> loadRequest(const QString& requestNum);
    // The format code the saves wrote on the request line; "" when none (or no such request).
    QString formTypeOf(const QString& requestNum);
    // PATIENT_DATA..tbPatientHistory: the admission's diagnosis; nullopt when there is no row.
    std::optional<QString> admittingDiagnosis(const QString& idNum);

    // The check, then the reload of a sheet of `boxCount` boxes; nullopt when either gives no row.
    std::optional<SavedResult> reload(const StoreProcedures& store, const QString& requestNum, int boxCount);
    // A reloaded result as a sheet shows it (its boxes, interpretation, remarks, sonologists, and the two
    // dates where the database gives them): what a save compares with the stored result before it writes.
    static db::ShownRecord shown(const std::optional<SavedResult>& saved, const SheetCaptions& captions = {});
    // What a save of `entry` writes, shaped as shown() shapes a stored result.
    static db::ShownRecord shown(const ResultEntry& entry);
    // The values after the boxes, in the order shown(), under their labels (a sheet names each by
    // SheetCaptions::of): one table serves both what a sheet shows and what a save writes where
    // the sheet left a value alone.
    static std::span<const db::ShownField<SavedResult>> Fields();
    // The captions of the values a save of `entry` writes that `stored` does not give back: the
    // co-sonologist and the dates where the database gives none, and the boxes past those it gives.
    static QStringList notGivenBack(const ResultEntry& entry, const SavedResult& stored);
    // `now` with each doctor (sonologist, co-sonologist) that has the code of the one `expected`
    // enters there, or else shows there, put as that one is: a doctor is compared by the code, and
    // one code under two spellings of its name is the same doctor.
    static db::ShownRecord doctorsByCode(const db::ShownRecord& now, const db::ShownRecord& expected, const SheetCaptions& captions);
    // The file-number statement, the store call and the format-code update, in this order, as
    // one transaction: all three stand or none. Before them, under the transaction's write lock,
    // the stored result must still be the one the window loaded and the file number held by whom
    // the user accepted; otherwise nothing is written and the outcome says why. Throws db::Error.
    SaveOutcome save(const StoreProcedures& store, const ResultEntry& entry);
    // The record of a file number in the series of the file-number statement's first value.
    std::optional<FileNumHolder> fileNumHolder(const QString& revenue, const QString& fileNum);
    // The record of the file number when another patient than `hospNum` and than `acceptedOwner`
    // (whose the user accepted it as) holds it: a save that would file it must not run.
    std::optional<FileNumHolder> fileNumTaken(const QString& revenue, const QString& fileNum, const QString& hospNum,
                                              const QString& acceptedOwner);
    void audit(const QString& employeeCode, const QString& text);
    // The last control number used under a file number: past `recordLast` (the number its record
    // tells) and past every free-typed result of the patient filed under it but `exceptRequest`
    // (the patient's results list names them, the free-typed result's inquiry gives each one's
    // numbers), which the record may not count.
    qlonglong lastControlNumber(const QString& hospNum, const QString& fileNum, const QString& exceptRequest, qlonglong recordLast);

    db::Recordset previousResults(const QString& hospNum);

    // The file-number routines.
    bool CheckSectionID(const QString& examCode);
    QString GetFileNum(const QString& hospNum);
    QString GetMammogramNum(const QString& hospNum);
    bool FileNumExists(const QString& fileNum);

    // The statements, as sent.
    static db::Statement loadRequestStatement(const QString& requestNum);
    static db::Statement fileNumStatement(const ResultEntry& e);
    static db::Statement storeCall(const QString& procedure, const ResultEntry& e);
    static db::Statement formTypeUpdate(const ResultEntry& e);
    static db::Statement auditStatement(const QString& employeeCode, const QString& text);

private:
    db::Connection& conn_;
};

}  // namespace results
