#pragma once
// The store of free-typed results: one interpretation text per request with its result date, file
// and control numbers, doctors, remarks, encoder and verification; the print data of the result
// print; the list of results waiting for verification; and the print itself (OBResult.rpt).
#include "db/Recordset.h"
#include "db/ShownFields.h"
#include "db/ShownRecord.h"
#include "results/formatted/ResultStore.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>
#include <span>

namespace db { class Connection; }

namespace results {

// What a free-typed result entry stores, as the entry window holds it.
struct FreeResult {
    QString HospNum, IDNum, RequestNum, ExamCode, TransDate, ResultDate;  // dates "mm/dd/yyyy"
    QString DoctorID, RadCode, Interpretation, RoomID, FileNum, ControlNum, TestTaken, CoRadCode, Remarks;
    // Whose the file number was when the user accepted it ("" new); the save finds it so, held by
    // the saving patient, or not filed, or saves nothing.
    QString FileNumOwner;
};

// The corrections the retrieval window writes.
struct FreeResultCorrection {
    QString RequestNum, RadCode, DoctorID, Interpretation, Remarks, CoRadCode, ResultDate;  // date "mm/dd/yyyy"
    // The file number, written under the patient's hospital number where it is not the one stored,
    // and with every save while `FileNumChanged` (the window's box no longer holds the number the
    // window opened with).
    QString FileNum, HospNum;
    bool FileNumChanged = false;
};

// The twenty print values of a free-typed result, in the order the print data take them.
struct FreeResultPrintData {
    QString PatientName, HospNum, Doctor, TestTaken, CivilStatus, Age, Sex, IDNum, RequestNum, RoomID, ResultDate,
        Interpretation, Radiologist, Address, TelNum, FileNum, ControlNum, Encoder, CoRadiologist, Remarks;
    QVariantList values() const;
};

// Who verified a free-typed result, and when. A result is verified once: the first verification
// stands, and nothing writes over a verified result.
struct Verification {
    QString byId;    // the verifier's user ID; empty: not verified
    QString by;      // the verifier's full name
    QDateTime when;  // as the server recorded it
    bool done() const { return !byId.trimmed().isEmpty(); }
    QString text() const;  // "LAST, FIRST MIDDLE on mm/dd/yyyy hh:mm AM"
};

// Which statement writes the print data: after a save (Save/Print) or for a verified or plain
// reprint (Verify/Print, Print).
enum class PrintDataKind { AfterSave, Reprint };
// Which verification statement: the entry and retrieval windows', or the verification list's.
enum class VerifyRoute { ResultWindow, VerificationList };

// What the result print is given besides its print data.
struct FreeResultPrint {
    QString PatientName;  // the report window's caption is "Result: " and this name
    QString RequestNum;
    QString FileNo;       // "#" from the entry window, "" from the retrieval window
    QString Encoder;      // initials of who typed the result
    QString Verifier;     // full name of who verified it; "" when not verified
    QString SectionID;    // "Q" prints as a mammography report
};

// What a verification did: nothing when the result was verified first (`first` says by whom) or
// changed elsewhere after it was shown (`change` says how: removed or changed).
struct VerifyOutcome {
    Verification first;
    db::WriteBack change;
    bool verified() const { return !first.done() && change.written(); }
};

// What the user is told of a verification: the text and its icon (vb::vbInformation ...).
struct VerifiedNote {
    QString text;
    int icon = 0;
};

class FreeResultStore {
public:
    explicit FreeResultStore(db::Connection& connection) : connection_(connection) {}

    // The verification of the result of a request (none when it has no stored result).
    Verification VerificationOf(const QString& requestNum) const;
    // The stored result of a request (spOB_InquiryResult with the interpretation of
    // spKRAV_InquiryInterpret), codes and numbers trimmed, the result date "mm/dd/yyyy": none when
    // no result is stored.
    std::optional<FreeResult> Read(const QString& requestNum) const;
    // The same, as the retrieval window corrects it.
    std::optional<FreeResultCorrection> ReadCorrection(const QString& requestNum) const;
    // The values of a result as the entry window shows them and its save writes them, under their
    // captions; the control number is not among them: the save draws it (ControlNumberFor).
    static std::span<const db::ShownField<FreeResult>> Fields();
    // The values the retrieval window shows and its correction writes.
    static std::span<const db::ShownField<FreeResultCorrection>> CorrectionFields();
    // A result shaped as the windows show it: a stored one, or a window's entry (asShown::save).
    static db::ShownRecord Shown(const FreeResult& r);
    static db::ShownRecord Shown(const FreeResultCorrection& c);
    // The stored result of a request as the entry window shows it (Fields): none when no result
    // is stored.
    db::ShownRecord Shown(const QString& requestNum) const;
    // The same, as the retrieval window shows it (CorrectionFields).
    db::ShownRecord ShownCorrection(const QString& requestNum) const;
    // What a save did: nothing when the result is verified (`verified` says by whom), when the file
    // number is filed for another patient than the one accepted (`fileNumTaken` names it), or when
    // the stored result is no longer the one shown (`write` says how it stands).
    struct FreeSaveOutcome {
        Verification verified;
        std::optional<FileNumHolder> fileNumTaken;
        QString controlNum;  // the control number the result was saved with
        db::WriteBack write;
        bool saved() const { return write.written(); }
    };
    // RADIOLOGY..spOB_SaveResult (22 values) and RADIOLOGY..spRadio_SaveComm_AutoPrint (8 values),
    // in one transaction, unless the result is verified, the file number taken, or the stored
    // result not the one `shown` (see FreeSaveOutcome). A value `shown` says the window left alone
    // (given the entry, asShown::save) is written as it stands then: another workstation's change
    // there stays. The control number sent is drawn there (ControlNumberFor), not the one the
    // window showed.
    FreeSaveOutcome Save(const FreeResult& r, const db::ShownRecord& shown) const;
    // The control number a result saved under its file number takes: its own, when it is stored
    // under that number already; else one past the last used under the number, as the file number's
    // record and the patient's stored results tell it. The window's number without a file number.
    QString ControlNumberFor(const FreeResult& r) const;
    // RADIOLOGY..spOB_ResultPrint or RADIOLOGY..spMRI_ResultPrint with the 20 print values.
    void WritePrintData(PrintDataKind kind, const FreeResultPrintData& data) const;
    // RADIOLOGY..spMRI_VerifyResult or RADIOLOGY..spOB_VerifyResult: request number, the user's
    // employee code, the workstation's date "MM/dd/yyyy"; sent only while the result is not
    // verified and `reread` still gives it as `shown`: only the text that was shown is verified.
    VerifyOutcome Verify(const QString& requestNum, VerifyRoute route, const db::ShownRecord& shown,
                         const std::function<db::ShownRecord()>& reread) const;
    // The same, the result read again as the entry window shows it (Shown).
    VerifyOutcome Verify(const QString& requestNum, VerifyRoute route, const db::ShownRecord& shown) const;
    // What a verification did, for the window to tell: that the result of the request is verified
    // now, with its file and control numbers as stored, who verified it first, or what changed
    // since it was shown (then it was not verified).
    VerifiedNote NoteOfVerification(const QString& requestNum, const VerifyOutcome& outcome) const;
    // RADIOLOGY..spKRAV_InquiryInterpret: Interpretation, Remarks.
    db::Recordset InquiryInterpret(const QString& requestNum) const;
    // RADIOLOGY..spOB_InquiryResult: the stored result.
    db::Recordset InquiryResult(const QString& requestNum) const;
    // RADIOLOGY..spMRI_SaveRetrieve2 (7 values), with the file-number update where the file number
    // written is not the stored one or `c.FileNumChanged` (Radiology..spRadio_UpdateFileNumber), in
    // one transaction, unless the result is verified or no longer the one `shown` (ShownCorrection's
    // shape); a value left alone is written as it stands then (as Save).
    FreeSaveOutcome SaveCorrection(const FreeResultCorrection& c, const db::ShownRecord& shown) const;
    // Radiology..spRadio_UpdateFileNumber: hospital number, file number, request number.
    void UpdateFileNumber(const QString& hospNum, const QString& fileNum, const QString& requestNum) const;
    // RADIOLOGY..spMRI_VerificationList: results waiting for verification, by last name.
    db::Recordset VerificationList(const QString& lastName) const;
    // What the verification view shows of a result, positions 18 to 20 of a row of that list
    // (interpretation, result date, radiologist); the row found again by the same last name and
    // its request number (position 2): none when the list no longer gives it.
    static db::ShownRecord VerificationShown(const QStringList& row);
    db::ShownRecord VerificationShown(const QString& lastName, const QString& requestNum) const;
    // A user's full name ("last, first middle") or initials, by PASSWORD..spPass_GetUserName. An
    // empty ID gives ""; an unknown one its ID as full name and "" as initials.
    QString GetUserName(const QString& userId, bool fullName) const;

    // ModFunc.GetVerifiedRadCode: the radiologist code of the verified free-typed result of a
    // request; "" when it is not verified.
    QString GetVerifiedRadCode(const QString& requestNum) const;
    // Prints OBResult.rpt by its parameter names, the tables pointed at RADIOLOGY.
    void PrintFreeResult(const FreeResultPrint& p) const;
    // "name, TITLE": the trimmed name and the doctor's title, as the print writes a radiologist.
    QString DoctorWithTitle(const QString& name, const QString& doctorId) const;

private:
    db::Connection& connection_;
};

// Helpers of the print values.
QString CivilStatusWord(int option);                  // 0..5; "" for none
QString PrintAddress(const QString& address);         // first 60 characters, apostrophes as backticks
// Removes the line-break pairs (characters 236 and 10) that coded interpretations carry.
QString WithoutCodedBreaks(const QString& text);

}  // namespace results
