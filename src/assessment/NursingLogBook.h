#pragma once
// The nursing stations' log book, to which the section's requests to central supply and to the
// laboratory are written: the two checks made before an item is put on a request, the server's
// time that every row of one save carries, and the save itself (one transaction per request).
#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <vector>

namespace db { class Connection; class Recordset; }

// The database server's date and time as last read by LoadServerDate.
extern QDateTime ServerDate;

namespace assessment {

// ServerDate as the log book takes it: "mm/dd/yyyy hh:mm:ss AM".
QString LogBookTime(const QDateTime& t);

// One request to the log book: its rows, each the values of one STATION..Nurse_AppendNurseLogBook
// call in the documented order (22 for central supply, 24 for the laboratory), the request time
// (value 9) left for the save to fill.
class LogBookRequest {
public:
    void addRow(QVariantList values) { rows_.push_back(std::move(values)); }
    int size() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }
    const std::vector<QVariantList>& rows() const { return rows_; }

    static constexpr int kRequestTimeValue = 8;  // index of value 9

private:
    std::vector<QVariantList> rows_;
};

// The log book on the connection it is given.
class NursingLogBook {
public:
    explicit NursingLogBook(db::Connection& connection) : conn_(connection) {}

    // True when the item is to be left out: an earlier request of it is pending and the user
    // answered Cancel to " The Item is already requested at ...".
    bool CheckExamRequested(const QString& idNum, const QString& itemCode, const QString& department) const;
    // True when the item is to be left out: it was processed today and the user answered No to
    // "This Request has been PROCCESSED TODAY AT ...".
    bool CheckExamPosted(const QString& idNum, const QString& itemCode, const QString& department) const;
    // Both checks in their order: true when the item is to be left out.
    bool LeaveItemOut(const QString& idNum, const QString& itemCode, const QString& department) const;
    // Reads the server's clock into ServerDate.
    void LoadServerDate() const;
    // Loads the server's time, stamps every row of the request with it and sends all rows in one
    // transaction: either every row reaches the log book or none does. Gives the number of rows sent.
    int save(const LogBookRequest& request) const;

private:
    db::Recordset check(const char* procedure, const QString& idNum, const QString& itemCode, const QString& department) const;

    db::Connection& conn_;
};

}  // namespace assessment
