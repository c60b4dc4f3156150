#include "DeptRequest.h"

#include "assessment/NursingLogBook.h"
#include "Failure.h"
#include "vb/Dialogs.h"
#include "vb/Form.h"

#include <cmath>

namespace assessment {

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

QString PlainNumber(double value) {
    const qint64 centavos = std::llround(value * 100.0);
    QString text = QString::number(centavos / 100) ;
    const qint64 rest = std::llabs(centavos % 100);
    if (centavos < 0 && centavos / 100 == 0) text = QStringLiteral("-0");
    if (rest == 0) return text;
    QString decimals = QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
    if (decimals.endsWith(QLatin1Char('0'))) decimals.chop(1);
    return text + QLatin1Char('.') + decimals;
}

QString LineAmount(double quantity, double unitPrice) {
    // The price in centavos times the quantity: no binary drift on prices like 18.75 or 0.1.
    const qint64 priceCentavos = std::llround(unitPrice * 100.0);
    const double centavos = double(priceCentavos) * quantity;
    return PlainNumber(std::round(centavos) / 100.0);
}

QString SavedMessage(int items) {
    return items == 1 ? QStringLiteral("1 item was sent to the nursing log book.")
                      : QStringLiteral("%1 items were sent to the nursing log book.").arg(items);
}

QString NothingToSaveMessage() {
    return QStringLiteral("There is no complete item to send: nothing was saved.");
}

}  // namespace assessment

namespace assessment {

bool SaveRequest(const LogBookRequest& request, const QString& errorPrefix) {
    if (request.isEmpty()) {
        vb::MsgBox(NothingToSaveMessage(), vb::vbInformation, QStringLiteral("Message"));
        return false;
    }
    bool saved = false;
    guarded([&] {
        request.save();
        saved = true;
    }, errorPrefix);
    if (saved) vb::MsgBox(SavedMessage(request.size()), vb::vbInformation, QStringLiteral("Message"));
    return saved;
}

}  // namespace assessment
