#pragma once
// The prices and amounts of the request lines, as pure functions over the lines' texts: the
// amount of a line, the holiday mark-up and its removal, the portable price, the total. Amounts
// are computed exactly (Money) and written as the grid shows them ("0.00").
#include "common/Money.h"

#include <QString>
#include <optional>
#include <vector>

namespace charges::pricing {

// The money cells of one grid line, as texts.
struct PricedLine {
    QString department, price, quantity, amount, regularPrice, portablePrice;
};

// An examination's regular price (its rate) and portable price (the rate plus 100.00).
struct ExamPrices {
    QString regular, portable;
};
ExamPrices examPrices(Money rate);

// price x quantity.
Money lineAmount(const QString& price, const QString& quantity);

// The holiday mark-up in force: none, or a percent picked for the section's lines.
struct Markup {
    QString section;
    std::optional<Decimal> percent;  // empty: no mark-up picked
};
// The amount a line must carry: price x quantity, raised by the mark-up in force (the section's
// lines by its percent, other departments' by 30 %). A doctor's fee has no price: its amount is
// the fee entered, and is given back as it stands.
Money amountOf(const PricedLine& line, const Markup& markup);
// Whether the line is a doctor's fee (its amount is typed, not computed).
bool isDoctorsFee(const PricedLine& line);

// The holiday mark-up of `percent` %: the section's lines are raised by `percent`, lines of other
// departments by 30 %; a doctor's fee keeps the amount entered. The amounts are computed again
// from price and quantity, so a new mark-up replaces the old one.
void markUp(std::vector<PricedLine>& lines, const QString& section, const Decimal& percent);
// Every amount back to price x quantity, doctor's fees as entered.
void removeMarkup(std::vector<PricedLine>& lines);
// Lines with two prices (examinations) take the portable or the regular one, and their amount
// follows; other lines keep theirs.
// The amounts keep the mark-up in force.
void choosePortable(std::vector<PricedLine>& lines, bool portable, const Markup& markup = {});
// The sum of the amounts.
Money total(const std::vector<PricedLine>& lines);

// What the clerk is told of an examination that the master prices at nothing for the patient's
// room class: its name and code, and that the master has no price for it. Said when its code is
// looked up and, for a line saved without an amount because of it, at saving (never its quantity).
QString noPriceMessage(const QString& exam, const QString& code);

}  // namespace charges::pricing
