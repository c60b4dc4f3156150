/*
 * Holds the helpers that the departmental request windows share: amount texts, messages, the
 * duplicate checks against the nursing log book and the send loop. TakeItem runs the requested
 * check and then the processed check, and each asks the user and gives up on a refusal.
 * SaveRequest sends the request; when items were taken meanwhile, it asks again and resends with
 * those rows accepted. Database work goes through SQLConnection(), and guarded shows any failure.
 */
#include "DeptRequest.h"

#include "assessment/NursingLogBook.h"
#include "common/Globals.h"
#include "Failure.h"
#include "vb/CellEditor.h"
#include "vb/Dialogs.h"
#include "vb/Form.h"

#include "common/Money.h"

#include <cstdlib>

namespace assessment {

// With an empty prefix, failures are handled by vb::guarded; otherwise only platform::Failure is
// caught and shown after the prefix, and other exceptions pass through.
void guarded(const std::function<void()>& work, const QString& prefix) {
    if (prefix.isEmpty()) {
        vb::guarded(work);
        return;
    }
    try {
        work();
    } catch (const platform::Failure& e) {
        vb::MsgBox(prefix + e.message());
    }
}

namespace {
// An amount as plain decimal text: no thousands separators, no trailing zeros.
QString plainText(const Money& amount) {
    // Works on the absolute centavos and adds the sign last: -150 gives "-1.5", and 105 gives
    // "1.05", since "05" keeps its zero.
    const qint64 centavos = amount.centavos();
    QString text = QString::number(std::llabs(centavos) / 100);
    const qint64 rest = std::llabs(centavos) % 100;
    if (rest != 0) {
        QString decimals = QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
        if (decimals.endsWith(QLatin1Char('0'))) decimals.chop(1);
        text += QLatin1Char('.') + decimals;
    }
    return centavos < 0 ? QLatin1Char('-') + text : text;
}
}  // namespace

QString PlainNumber(double value) { return plainText(Money::fromDouble(value)); }
QString PlainNumber(Money value) { return plainText(value); }

// Example: price "12.50" times quantity "3" is 3750 centavos, which reads "37.5".
QString LineAmount(const QString& quantity, const QString& unitPrice) {
    // Exact: the price in centavos times the quantity, rounded once.
    return plainText(Money::product(Decimal::fromText(unitPrice), Decimal::fromText(quantity)));
}

std::optional<Decimal> TypedQuantity(const QString& text) { return vb::TypedQuantity(text); }

QString SavedMessage(int items) {
    return items == 1 ? QStringLiteral("1 item was sent to the nursing log book.")
                      : QStringLiteral("%1 items were sent to the nursing log book.").arg(items);
}

QString NothingToSaveMessage() {
    return QStringLiteral("There is no complete item to send: nothing was saved.");
}

}  // namespace assessment

namespace assessment {

bool CheckExamRequested(const QString& idNum, const QString& itemCode, const QString& department, QStringList* found) {
    // found is filled even when nothing blocks; only the first place is named in the question.
    const QStringList at = NursingLogBook(SQLConnection()).RequestedAt(idNum, itemCode, department);
    if (found) *found = at;
    if (at.isEmpty()) return false;
    // True means stop: Cancel on the question stops the item, and OK goes on.
    return vb::MsgBox(QStringLiteral(" The Item is already requested at ") + at.first() + QStringLiteral(". Do you want to proceed? "),
                      vb::vbOKCancel, QStringLiteral("Message ")) != vb::vbOK;
}

bool CheckExamPosted(const QString& idNum, const QString& itemCode, const QString& department, QStringList* found) {
    const QStringList at = NursingLogBook(SQLConnection()).ProcessedAt(idNum, itemCode, department);
    if (found) *found = at;
    if (at.isEmpty()) return false;
    // True means stop: No stops the item, and Yes repeats it.
    return vb::MsgBox(QStringLiteral("This Request has been PROCCESSED TODAY AT ") + at.first() +
                          QStringLiteral("! Do you wish to REPEAT it ?"),
                      vb::vbYesNo | vb::vbCritical, QStringLiteral("Message ")) == vb::vbNo;
}

std::optional<LogBookFindings> TakeItem(const QString& idNum, const QString& itemCode, const QString& department) {
    LogBookFindings found;
    // The processed check runs only when the user went on past the requested one; none means the
    // user declined at either question.
    if (CheckExamRequested(idNum, itemCode, department, &found.requestedAt)) return std::nullopt;
    if (CheckExamPosted(idNum, itemCode, department, &found.processedAt)) return std::nullopt;
    return found;
}

bool SaveRequest(LogBookRequest request, const QString& errorPrefix) {
    // An empty request shows a message and never touches the database.
    if (request.isEmpty()) {
        vb::MsgBox(NothingToSaveMessage(), vb::vbInformation, QStringLiteral("Message"));
        return false;
    }
    for (;;) {
        std::optional<LogBookSaveResult> result;
        // On a failure, guarded shows the message and result stays empty, so the function returns
        // false.
        guarded([&] { result = NursingLogBook(SQLConnection()).save(request); }, errorPrefix);
        if (!result) return false;
        if (result->takenMeanwhile.empty()) {
            vb::MsgBox(SavedMessage(result->sent), vb::vbInformation, QStringLiteral("Message"));
            return true;
        }
        // Nothing is held while the user decides. Yes is the entry's own "proceed": the items are
        // requested again knowingly, and the request is sent anew (read again as every save is).
        if (vb::MsgBox(TakenMeanwhileQuestion(result->takenMeanwhile), vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2,
                       QStringLiteral("Message")) != vb::vbYes)
            return false;
        // Each taken row is accepted with its current value, then the loop sends the whole request
        // again.
        for (const TakenMeanwhile& t : result->takenMeanwhile) request.accept(t.row, t.now);
    }
}

}  // namespace assessment
