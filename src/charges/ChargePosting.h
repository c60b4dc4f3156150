#pragma once
// Charge posting: one save of request lines under one charge-slip (or OR) number, whole, with the
// order of its statements: an examination, a doctor's fee, a supply with its stock card, the
// payment mark of a paid request, the take-over of a payment's or a ward's request, the nursing
// station's feedback. The windows say which lines are saved; the save here says how.
#include "common/Money.h"
#include "db/Statement.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace db { class Connection; class Recordset; }

namespace charges {

// The hospital's rule for an admission or OPD number: a number that is all digits is an
// in-patient's admission number, anything else an out-patient's number.
bool IsAdmissionNumber(const QString& patientNumber);

// "RADIOLOGY..spRadio_CashList '4',''": the pending cash items (O.R. or assessment number, patient
// name, item code, description, amount), as the cash list shows them and a save takes them over.
db::Statement PendingCashStatement();
// "RADIOLOGY..spMRI_ListOutExams": the pending lines of one O.R. or assessment number of an
// out-patient (Code, Description, Price, Quantity, Amount, Requestdocid, reqDoc by name), as the
// out-patient road fills the cash request window with them.
db::Statement PendingCashLinesStatement(const QString& number);
// "RADIOLOGY..spRadio_ListOutExams": the pending lines of one O.R. or assessment number of a
// walk-in or an in-patient, for a department number (Code, Description, Price, Quantity, Amount by
// name), as the walk-in and in-patient roads fill their entry windows with them.
db::Statement AssessmentLinesStatement(const QString& number, int department);

// An item of the cash list ("RADIOLOGY..spRadio_CashList") by its places: the O.R. or assessment
// number, the patient name and the item code.
struct CashListItem {
    QString number, name, code;
};

// Whom and where the lines of one save are charged to, as the entry window holds them.
struct ChargeTarget {
    enum class Patient { In, Out };
    Patient patient = Patient::In;
    QString patientNumber;   // admission or OPD number
    QString hospitalNumber;
    QString doctorID, doctorName;
    QString room;
    QString user;            // the employee code of the user saving
    QString section;         // the section's revenue code
    Decimal markupPercent;   // the holiday mark-up in force on the in-patient's examinations (0: none)
    QString orNumber;        // the OR box of an out-patient or cash request, as it stands (paid when an OR number)
    QString takeOverNumber;  // the O.R. or assessment number whose examinations the save takes over (empty: none)
    // The statement the window's lines of that number were read with (its road's list); empty: the
    // out-patient road's (PendingCashLinesStatement).
    db::Statement takeOverLines;
    // The cash list's items of the patient's name as the cash list the number was chosen from
    // gave them; none: an unpaid take-over reads the list itself before its transaction.
    std::optional<std::vector<CashListItem>> cashListRead;
};

// How a line is charged: the statement it goes to.
enum class ChargeKind { Exam, DoctorFee, Supply };

// One request line as it is saved. The quantity and the money are numbers from the grid (or the
// caller) to the statement: they become text only as statement values, quantity as it was typed
// ("2", "1.5") and money as "0.00".
struct ChargeItem {
    QString department, code, exam;
    Decimal quantity;
    Money amount;
    QString requestValue, location;
    Money price;             // as a caller hands a line over (the grid's Price)
    QString classification;  // as a caller hands a line over (the grid's Classification)
    QStringList films;  // seven counts, empty texts when the line has none
    bool canEdit = false;  // the line's rate may be typed over ("Can Edit?" is "Y")
    ChargeKind kind = ChargeKind::Exam;  // as the line was looked up
    bool handedOver = false;  // an examination of takeOverNumber as it was handed over: taken over once
    bool reportOnly = false;  // left out of the save: only the nursing station is told of it
};

class ChargePosting {
public:
    ChargePosting(db::Connection& connection, ChargeTarget target);

    // The saves. Each is whole: in one transaction, under one reference (a new charge-slip number
    // unless the request is paid under its OR number), the lines in the order given, each sent by
    // its kind. A line refused (Refused) or failing rolls everything back, the counter included,
    // and the error goes on to the caller; a save another workstation got in the way of (a busy
    // store, a counter drawn meanwhile) starts over. Each gives the reference the lines were saved
    // under.

    // An in-patient's lines under a new charge-slip number: an examination (spOB_SaveInCharge),
    // a doctor's fee, a supply (its stock card at the line's location, then the line), each
    // followed by the nursing station's report when `reportEveryLine`. A line left out
    // (reportOnly) is not saved; it is only reported.
    QString saveInPatientLines(const std::vector<ChargeItem>& lines, bool reportEveryLine);
    // A ward request's lines taken over under a new charge-slip number: each line first claims one
    // of the patient's pending requests of its examination (refused when none is left), then is
    // sent as the patient's request window sends it, a supply's stock card posted without a
    // location; an in-patient's every line is reported to the nursing station, an out-patient's
    // examinations. A line left out (reportOnly) claims and is reported, and is not saved.
    QString saveWardLines(const std::vector<ChargeItem>& lines);
    // Lines of which none is charged (every one left out of the save): each is reported to the
    // nursing station, a ward request's line after its claim (`claimWardRequests`), in one
    // transaction; no charge-slip number is drawn and nothing is charged.
    void reportWithoutCharge(const std::vector<ChargeItem>& lines, bool claimWardRequests);
    // An out-patient's lines (spOB_SaveOutCharge for an examination). Paid (the OR box holds an OR
    // number): under that number, no number drawn, and each examination is refused when already
    // saved under it, taken over from takeOverNumber when handed over, and marked paid before its
    // line; otherwise under a new charge-slip number, a handed-over examination taken over first.
    // An unpaid take-over is refused whole where another assessment's line of the patient's
    // examination came off its list in this save in place of this one's (see
    // refuseIfAnotherNumbersLineLeft).
    QString saveOutPatientLines(const std::vector<ChargeItem>& lines);
    // A cash request's examinations (spMRI_SaveCashRequest), paid or not as an out-patient's.
    QString saveCashLines(const std::vector<ChargeItem>& lines);

    // The save procedures are given the patient, the examination and the reference, not the
    // assessment number: of a patient's two unpaid assessments of one examination, a database may
    // take the other's line. Before an unpaid take-over's transaction (so that no save waits on
    // it), the cash list (its rows as the list the number was chosen from read them,
    // ChargeTarget::cashListRead; else read now) tells whether another number of the patient's
    // name lists one of the save's examinations; each such number's lines are read through the
    // road's list the save reads its own through (the same procedure and values, another number).
    // The name is all the cash list gives of a patient: it chooses the numbers to watch, and what
    // they show counts only as this save's own doing (refuseIfAnotherNumbersLineLeft).
    // The save looks itself unless its caller looked for its lines just before (the take-over
    // benchmark does, to time the transaction alone).
    void lookForAlikeNumbers(const std::vector<ChargeItem>& lines);

    // Posts the stock card of one supply line (a cancelled line's with its quantity and amount
    // negated) on `connection`, the save's own, as `user` (the employee code of the user saving),
    // stamped with the workstation's clock. stockLocation receives "CS" (location "233") or "PH".
    static void postStockCard(db::Connection& connection, const QString& user, QString& stockLocation, const QString& hospNum,
                              const QString& idNum, const QString& itemCode, const QString& refNum, const Decimal& quantity,
                              Money amount, const QString& dosage, const QString& locationID, const QString& roomID);

private:
    // In one transaction: draws the next charge-slip number (unless `givenReference` is not
    // empty, as an OR number is) and hands it to sendLines, which sends every line.
    QString saveUnderOneReference(const QString& givenReference,
                                  const std::function<void(const QString& reference)>& sendLines);
    // The reference a paid request is saved under (its OR number), or none (a number is drawn).
    QString paidReference() const;

    // One line by its kind; a supply's stock card at `stockLocationID` (empty: none).
    void postLine(const ChargeItem& line, const QString& reference, const QString& stockLocationID);
    // An examination of a cash or out-patient request before its line: refused when already saved
    // under the OR number, taken over from its payment or assessment when handed over, marked paid.
    void takeOverExam(const ChargeItem& line, const QString& reference);

    void postInPatientExam(const ChargeItem& line, const QString& reference);
    void postOutPatientExam(const ChargeItem& line, const QString& reference);
    // A paid request: the examination's cash payment is marked against the OR number.
    void markPaid(const ChargeItem& line);
    void postDoctorFee(const ChargeItem& line, const QString& reference);
    // The stock card on the save's connection, then the request line. `stockLocationID` is the
    // location the card is posted at (empty: none).
    void postSupply(const ChargeItem& line, const QString& reference, const QString& stockLocationID);
    // One examination line of a cash request ("RADIOLOGY..spMRI_SaveCashRequest"): the line saved
    // under the reference with its film counts and nursing value.
    void postCashRequest(const ChargeItem& line, const QString& reference);
    // Refuses (db::Error, Refused: the save rolls back) a line already saved under the
    // OR number of a paid request when the save began (the slip's standing lines): a payment is
    // taken over into requests once.
    void refuseIfAlreadySaved(const ChargeItem& line, const QString& orNumber);
    // Takes an examination of an assessment or O.R. payment over into requests: the line must be
    // among the number's lines, read once under the save's transaction before any line is sent,
    // and each line of the save takes one such item. Throws db::Error (Refused: the save rolls
    // back) when it is not (taken over at another workstation or in an earlier save, or
    // cancelled). The save procedures take it off the cash list; what they do with it, and which
    // of the patient's lines they take, is the database's: nothing is read again after sending
    // unless the save watches for another number's line taken (below).
    void claimCashLine(const ChargeItem& line, const QString& number);

    // An out-patient's or a cash request's save (saveOutPatientLines, saveCashLines): `sendLine`
    // sends one line under the reference; the lines of another number of the patient are watched
    // (lookForAlikeNumbers) and the save refused or started over as they show.
    QString saveTakingOver(const std::vector<ChargeItem>& lines,
                           const std::function<void(const ChargeItem& line, const QString& reference)>& sendLine);
    // The list the take-over's number's lines are read through (ChargeTarget::takeOverLines).
    db::Statement takeOverLines() const;
    // Another number's lines (by code, upper case) through the take-over's road's list.
    QHash<QString, int> alikeLinesOf(const QString& number);
    // Inside the save, after its lines were sent, where another number is watched: its own
    // number's lines again; where one it sent stayed listed, each watched number's lines again.
    // A watched number's line of the examination gone from its list is refused (Refused: the
    // save rolls back, alikeLeft_ says what left). Read only what the numbers involved give.
    // Where the lists keep taken lines, nothing leaves and nothing is refused.
    void refuseIfAnotherNumbersLineLeft(const std::vector<ChargeItem>& lines);
    static QString examOf(const std::vector<ChargeItem>& lines, const QString& code);
    // A watched number's line that left its list in an attempt: its number, the code and how many
    // of the code its list gave after this save's lines were sent.
    struct AlikeLineLeft {
        QString number, code;
        int after = 0;
    };
    // The refusal where that line came back on its list once the save was undone: this save took
    // it in place of its own number's.
    QString takeFirstMessage(const std::vector<ChargeItem>& lines, const AlikeLineLeft& left) const;
    // Tells the nursing station the line was charged.
    void reportToNurses(const ChargeItem& line);
    // Claims a ward request for a line of the patient's request: the patient's pending request
    // lines are read once under the save's transaction before any line is reported, and each line
    // takes one of its examination's (the report of the saved line serves the patient's request of
    // that examination). Throws db::Error, rolling the save back, when none is left: another
    // workstation took it over or it was revoked.
    void claimWardRequest(const ChargeItem& line);

    db::Recordset ChargeSlipLines(const QString& reference);

    db::Connection& conn_;
    ChargeTarget target_;
    QHash<QString, int> pendingCash_;                 // number + code: the number's pending lines
    QSet<QString> cashNumbersRead_;                   // the numbers whose lines pendingCash_ holds (trimmed, upper case)
    std::optional<QHash<QString, int>> pendingWard_;  // examination code: the patient's pending requests
    // The examination code's field in the patient's request lines (grid column 2).
    static constexpr int kNursingCodeField = 1;
    std::optional<QSet<QString>> savedUnderOR_;       // number + code standing under the O.R.
    // Of an unpaid take-over whose patient's name lists another number with one of its
    // examinations: each such number with its lines (by code) as its list gave them before the
    // save (or before the attempt it starts over with), and those examination codes (upper case).
    struct AlikeNumber {
        QString number;
        QHash<QString, int> before;
    };
    std::vector<AlikeNumber> alike_;
    QSet<QString> alikeCodes_;
    std::optional<AlikeLineLeft> alikeLeft_;
    bool alikeLookedFor_ = false;  // lookForAlikeNumbers ran since the last save
    // The attempts a save makes where a watched number's line leaves its list at another
    // workstation's hand each time.
    static constexpr int kAlikeRounds = 3;
};

}  // namespace charges
