/*
 * Turns the text money cells of grid lines into exact amounts and writes them back as text.
 * markUp, removeMarkup and choosePortable all recompute each amount through amountOf from price
 * and quantity, never from the amount already shown.
 */
#include "charges/ChargePricing.h"

#include "charges/ChargeLine.h"

namespace charges::pricing {

namespace {

const Decimal kOtherDepartmentsMarkup = Decimal::whole(30);

}  // namespace

bool isDoctorsFee(const PricedLine& line) { return line.department == kDoctorFeeDepartment; }

Money amountOf(const PricedLine& l, const Markup& markup) {
    if (isDoctorsFee(l)) return Money::fromText(l.amount);
    // With no percent picked this is plain price x quantity, so the empty Markup that removeMarkup
    // passes undoes any earlier mark-up.
    if (!markup.percent) return lineAmount(l.price, l.quantity);
    // A line of the mark-up's section takes the picked percent and every other department takes
    // 30. With 25 picked, a section line's third factor is 125 and another department's is 130.
    const Decimal added = l.department == markup.section ? *markup.percent : kOtherDepartmentsMarkup;
    return Money::product(Decimal::fromText(l.price), Decimal::fromText(l.quantity), Decimal::whole(100) + added);
}

ExamPrices examPrices(Money rate) {
    return {rate.toText(), (rate + Money::fromCentavos(10000)).toText()};
}

Money lineAmount(const QString& price, const QString& quantity) {
    return Money::product(Decimal::fromText(price), Decimal::fromText(quantity));
}

void markUp(std::vector<PricedLine>& lines, const QString& section, const Decimal& percent) {
    const Markup markup{section, percent};
    for (PricedLine& l : lines) l.amount = amountOf(l, markup).toText();
}

void removeMarkup(std::vector<PricedLine>& lines) {
    for (PricedLine& l : lines) l.amount = amountOf(l, Markup{}).toText();
}

void choosePortable(std::vector<PricedLine>& lines, bool portable, const Markup& markup) {
    for (PricedLine& l : lines) {
        // Lines with no regular price (not examinations) keep their price and amount untouched.
        if (l.regularPrice.isEmpty()) continue;
        l.price = portable ? l.portablePrice : l.regularPrice;
        l.amount = amountOf(l, markup).toText();
    }
}

Money total(const std::vector<PricedLine>& lines) {
    Money sum;
    for (const PricedLine& l : lines) sum += Money::fromText(l.amount);
    return sum;
}

QString noPriceMessage(const QString& exam, const QString& code) {
    return QStringLiteral("%1 (%2) has no price for this patient's room class in the examination master.\n"
                          "It cannot be charged until the master gives it one.")
        .arg(exam.trimmed(), code.trimmed());
}

}  // namespace charges::pricing
