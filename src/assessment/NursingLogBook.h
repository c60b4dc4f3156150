#pragma once
// The nursing stations' log book, to which the section's requests to central supply and to the
// laboratory are written: what the two checks made before an item is put on a request find, the server's
// time that every row of one save carries, and the save itself (one transaction per request).
//
// An item is taken once: what the two checks showed when it was put on the request travels with
// it, and the save reads the two checks again inside its transaction. An item requested (or
// processed) since then, at another workstation or in another window, was taken meanwhile: the
// save sends nothing and says which item and when; the user may then send it knowingly.
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <vector>

namespace db { class Connection; class Recordset; }

// The database server's date and time as last read by LoadServerDate.
extern QDateTime ServerDate;

namespace assessment {

// ServerDate as the log book takes it: "mm/dd/yyyy hh:mm:ss AM".
QString LogBookTime(const QDateTime& t);

// What the log book shows of one item for a patient: the times of its pending requests
// (RequestDate of STATION..Nurse_CheckExamStatus) and of its requests processed today
// (processdate of STATION..Nurse_CheckExam_Posted), as the checks give them.
struct LogBookFindings {
    QStringList requestedAt, processedAt;

    bool isEmpty() const { return requestedAt.isEmpty() && processedAt.isEmpty(); }
    // What this shows that `known` does not (each time counted as often as it stands).
    LogBookFindings beyond(const LogBookFindings& known) const;
    // This and `more`, each time once as often as the larger of the two holds it.
    LogBookFindings with(const LogBookFindings& more) const;
};

// What the items of a request window were put on the request knowing, by item code.
class KnownFindings {
public:
    void record(const QString& code, const LogBookFindings& found) { byCode_.insert(key(code), found); }
    LogBookFindings of(const QString& code) const { return byCode_.value(key(code)); }
    void clear() { byCode_.clear(); }

private:
    static QString key(const QString& code) { return code.trimmed().toUpper(); }
    QHash<QString, LogBookFindings> byCode_;
};

// One row of the log book as a request window gives it: the values of one
// STATION..Nurse_AppendNurseLogBook call, by name. values() puts them in the order the log book
// takes them: 22 values for central supply, 24 for the laboratory (laboratory() holds 23 and 24).
struct LogBookLine {
    QString hospitalNumber;    // 1
    QString idNumber;          // 2, the admission or out-patient number
    QString patientType;       // 3, "O" out-patient, "I" confined
    QString itemCode;          // 4
    QString amount;            // 5
    QString quantity;          // 6
    QString frequency;         // 7
    QString section;           // 8, "CS", the laboratory section, or none
    // 9, the request time, is the server's time of the save that sends the line.
    QString department;        // 10, "CS" or "LB"
    QString doctorCode;        // 11, the requesting doctor
    QString blank;             // 12, an empty text or a single blank: nothing of the request
    QString encoder;           // 13, the signed-in user's employee code
    QString remarks;           // 14
    QString description;       // 15
    QString requestingSection; // 16
    QString flag;              // 17, the central-supply flag or the laboratory's stat flag
    QString itemMark;          // 18
    QString specimen;          // 19
    QString transplant;        // 20, "0" or "1"
    QString dialysis;          // 21, "0", "1" or "2"
    QVariant zeroOrEmpty;      // 22, the bare number 0 (central supply) or an empty text (laboratory)
    // 23 and 24, sent by the laboratory's requests only.
    struct Laboratory {
        QString doctorName;    // 23
        QVariant hiddenColumn16;  // 24, the orders grid's hidden column 16: the bare number 0 when empty
    };
    std::optional<Laboratory> laboratory;

    // The statement's values in their order, `requestTime` as value 9.
    QVariantList values(const QString& requestTime) const;
};

// One request to the log book: its lines, each with what the log book showed of its item when
// the item was put on the request (the user went on knowing of that).
class LogBookRequest {
public:
    struct Row {
        LogBookLine line;
        LogBookFindings known;
    };

    void addRow(LogBookLine line, LogBookFindings known = {}) { rows_.push_back({std::move(line), std::move(known)}); }
    int size() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }
    const std::vector<Row>& rows() const { return rows_; }
    // The user goes on knowing of `found` too (a knowing repeat of the row's item).
    void accept(int row, const LogBookFindings& found) { rows_[size_t(row)].known = rows_[size_t(row)].known.with(found); }

private:
    std::vector<Row> rows_;
};

// An item of a request found requested or processed since it was put on the request.
struct TakenMeanwhile {
    int row = 0;  // in the request
    QString code, description;
    LogBookFindings now;        // what the log book shows of it now
    LogBookFindings meanwhile;  // of that, what it did not show when the item was put on
};

// What a save did: the rows it sent, or (nothing sent) the items taken meanwhile.
struct LogBookSaveResult {
    int sent = 0;
    std::vector<TakenMeanwhile> takenMeanwhile;
};

// The message and question after a save that found items taken meanwhile.
QString TakenMeanwhileQuestion(const std::vector<TakenMeanwhile>& taken);

// The log book on the connection it is given.
class NursingLogBook {
public:
    explicit NursingLogBook(db::Connection& connection) : conn_(connection) {}

    // The times of the item's pending requests for the patient (STATION..Nurse_CheckExamStatus),
    // and of its requests processed today (STATION..Nurse_CheckExam_Posted); asking nothing. The
    // request windows ask the user about them (DeptRequest.h).
    QStringList RequestedAt(const QString& idNum, const QString& itemCode, const QString& department) const;
    QStringList ProcessedAt(const QString& idNum, const QString& itemCode, const QString& department) const;
    // What the two checks show of an item, asking nothing.
    LogBookFindings Findings(const QString& idNum, const QString& itemCode, const QString& department) const;
    // Reads the server's clock into ServerDate.
    void LoadServerDate() const;
    // In one transaction: reads the two checks again for every row's item; when one shows a
    // request or processing the row was not put on knowing of, the save is refused for good
    // (Refused, never tried again), sends nothing and gives those items (the transaction ends
    // before the caller tells anyone). Otherwise loads the server's
    // time, stamps every row with it and sends all rows: either every row reaches the log book
    // or none does.
    LogBookSaveResult save(const LogBookRequest& request) const;

private:
    db::Recordset check(const char* procedure, const QString& idNum, const QString& itemCode, const QString& department) const;
    QStringList times(const char* procedure, const char* column, const QString& idNum, const QString& itemCode,
                      const QString& department) const;

    db::Connection& conn_;
};

}  // namespace assessment
