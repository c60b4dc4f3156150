/*
 * Prices charge lines whose amounts are kept as text. Each pass recomputes a line's amount from
 * its price and quantity texts, so the last pass run decides it. Doctor's fee lines keep their
 * amounts through the markup passes.
 */
#include "requests/ChargePricing.h"

#include "requests/ChargeLine.h"

namespace requests::pricing {

namespace {

const Decimal kOtherDepartmentsMarkup = Decimal::whole(30);

bool isDoctorsFee(const PricedLine& line) { return line.department == kDoctorFeeDepartment; }

}  // namespace

ExamPrices examPrices(double rate) {
    const Money regular = Money::fromDouble(rate);
    // A rate of 500 gives 500 as the regular price and 100 more (10000 centavos) as the portable
    // one.
    return {regular.toText(), (regular + Money::fromCentavos(10000)).toText()};
}

Money lineAmount(const QString& price, const QString& quantity) {
    return Money::product(Decimal::fromText(price), Decimal::fromText(quantity));
}

void markUp(std::vector<PricedLine>& lines, const QString& section, const Decimal& percent) {
    for (PricedLine& l : lines) {
        if (isDoctorsFee(l)) continue;
        // The factor is 100 plus the markup: with percent 20, a line of the chosen section is
        // multiplied by 120 and a line of any other department by 130.
        const Decimal added = l.department == section ? percent : kOtherDepartmentsMarkup;
        l.amount = Money::product(Decimal::fromText(l.price), Decimal::fromText(l.quantity), Decimal::whole(100) + added).toText();
    }
}

void removeMarkup(std::vector<PricedLine>& lines) {
    for (PricedLine& l : lines)
        if (!isDoctorsFee(l)) l.amount = lineAmount(l.price, l.quantity).toText();
}

void choosePortable(std::vector<PricedLine>& lines, bool portable) {
    for (PricedLine& l : lines) {
        // Lines without a regular price keep their price and amount; for every other line the
        // plain recomputation drops any markup.
        if (l.regularPrice.isEmpty()) continue;
        l.price = portable ? l.portablePrice : l.regularPrice;
        l.amount = lineAmount(l.price, l.quantity).toText();
    }
}

Money total(const std::vector<PricedLine>& lines) {
    Money sum;
    for (const PricedLine& l : lines) sum += Money::fromText(l.amount);
    return sum;
}

}  // namespace requests::pricing
