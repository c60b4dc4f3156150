#pragma once
// What the departmental request windows share besides the order grid: an event handler that
// turns a failure into one message (the window goes on), and the amount of a line.
#include "assessment/NursingLogBook.h"
#include "common/Money.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace assessment {

// Runs an event's work at the event boundary (vb::guarded); with a prefix, a failure shows the
// prefix before its description instead (the saves' own messages).
void guarded(const std::function<void()>& work, const QString& prefix = QString());

// quantity x unit price (the texts of their cells), exact to the centavo, as plain decimal text
// ("36", "371", "55.5").
QString LineAmount(const QString& quantity, const QString& unitPrice);
// The quantity typed into a quantity cell, read as every quantity is read (Decimal::parse); a text
// that is no number ("1/2", "2..5") is named in a message and gives nothing.
std::optional<Decimal> TypedQuantity(const QString& text);
// A price or rate as plain decimal text (a binary number to the nearest centavo).
QString PlainNumber(double value);
QString PlainNumber(Money value);

// The message a save shows: how many items reached the nursing log book.
QString SavedMessage(int items);
// The message of a save with no complete item: nothing is sent.
QString NothingToSaveMessage();


// The questions asked before an item is put on a request, about what the nursing log book holds
// of it for the patient (department "CS" or "LB"). Each is true when the item is to be left out:
// CheckExamRequested when an earlier request of it is pending and the user answers Cancel to
// " The Item is already requested at ..."; CheckExamPosted when it was processed today and the
// user answers No to "This Request has been PROCCESSED TODAY AT ...". `found` gets the times.
bool CheckExamRequested(const QString& idNum, const QString& itemCode, const QString& department,
                        QStringList* found = nullptr);
bool CheckExamPosted(const QString& idNum, const QString& itemCode, const QString& department,
                     QStringList* found = nullptr);
// Both in their order (the second only when the first lets the item on): nothing when the item is
// to be left out, else what the log book showed of it (what the user goes on knowing of).
std::optional<LogBookFindings> TakeItem(const QString& idNum, const QString& itemCode, const QString& department);
inline bool LeaveItemOut(const QString& idNum, const QString& itemCode, const QString& department) {
    return !TakeItem(idNum, itemCode, department);
}

// The save of a departmental request window: says so when there is nothing complete; otherwise
// sends the request in one transaction and says what it sent (true), or shows `errorPrefix` and
// the failure, with nothing sent (false). An item taken meanwhile by another request sends
// nothing: the user is told which and when, and may send the request anyway, requesting those
// items again knowingly (false when the user does not).
bool SaveRequest(LogBookRequest request, const QString& errorPrefix);

}  // namespace assessment
