#pragma once
// The hospital's rule for a reference (the number a charge line is saved under): an official
// receipt number marks the line paid, in cash, at the cashier's; anything else is a charge-slip or
// assessment number. Every window and save asks this one question here.
#include <QString>

namespace references {

// A paid reference begins with the capital letters "OR" (letter case counts: "or1234" is no
// receipt). Blanks around the reference are not part of it: the references the program saves are
// trimmed, and a reference typed with a leading blank is the same receipt, so the cancellations
// refuse it as paid and the request forms mark its cash assessment.
inline bool IsORNumber(const QString& reference) {
    const QStringView text = QStringView(reference).trimmed();
    return text.startsWith(QLatin1String("OR"), Qt::CaseSensitive);
}

}  // namespace references
