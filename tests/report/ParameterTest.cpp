/*
 * Tests how report parameter fields take values: conversion by field type, refusal of values a
 * field cannot take, positional filling in template order, the error a refused positional value
 * raises, and matching of names upper-cased or exactly. Each check builds a fresh field or a fresh
 * report from threeFields, so no value given in one case carries into the next.
 */
#include "ReportFixtures.h"
#include "report/Report.h"

#include <gtest/gtest.h>

using namespace reporttest;

namespace {

// Parses an inline template declaring three parameters in this order: text @RequestNum, date
// FromDate and number Copies. The path given is what makes "Three.rpt" appear in error messages.
report::Report threeFields() {
    return report::Report(report::Template::parse(
        "[parameters]\n@RequestNum = text\nFromDate = date\nCopies = number\n[body]\n{{FromDate}}\n", "/srv/Report/Three.rpt"));
}

}  // namespace

TEST(ReportParameters, ValuesAreConvertedByTheFieldType) {
    using T = report::ParameterType;
    struct Case {
        T type;
        QVariant given;
        QVariant expected;  // Null: the field keeps no value
    };
    const Case cases[] = {
        {T::Date, "03/15/2024", QDate(2024, 3, 15)},  // month first
        {T::Date, "3/5/2024", QDate(2024, 3, 5)},
        {T::Date, "03/15/2024 10:30 AM", QDate(2024, 3, 15)},
        {T::Date, QDate(2024, 1, 2), QDate(2024, 1, 2)},
        {T::Date, "", QVariant()},
        {T::DateTime, "03/15/2024 2:30 PM", QDateTime(QDate(2024, 3, 15), QTime(14, 30))},
        {T::DateTime, "03/15/2024 02:30PM", QDateTime(QDate(2024, 3, 15), QTime(14, 30))},
        {T::DateTime, "03/15/2024 14:30:05", QDateTime(QDate(2024, 3, 15), QTime(14, 30, 5))},
        {T::DateTime, "03/15/2024", QDateTime(QDate(2024, 3, 15), QTime(0, 0))},
        {T::Text, "03/15/2024", QString("03/15/2024")},  // a text field takes the text unchanged
        {T::Text, " C1042W ", QString(" C1042W ")},
        {T::Text, "", QString("")},
        {T::Number, "12.5", 12.5},
        {T::Number, 0, 0.0},
        {T::Number, " 7 ", 7.0},
    };
    // A new field named "P" per case, so hasCurrentValue reflects only this case. An empty text
    // gives a date field no value, yet a text field keeps the empty string.
    for (const Case& c : cases) {
        report::ParameterField f({"P", c.type});
        f.setCurrentValue(c.given);
        EXPECT_EQ(f.hasCurrentValue(), !c.expected.isNull()) << c.given.toString();
        EXPECT_EQ(f.currentValue(), c.expected) << c.given.toString();
    }
}

TEST(ReportParameters, AValueTheFieldCannotTakeIsRefused) {
    using T = report::ParameterType;
    const std::pair<T, QVariant> cases[] = {
        {T::Date, "15/03/2024"}, {T::Date, "tomorrow"}, {T::DateTime, "03/15/2024 25:10"}, {T::Number, "twelve"}};
    for (const auto& [type, value] : cases) {
        // The throw must leave the field unset: a refused value is never stored in part.
        report::ParameterField f({"@FirstDay", type});
        EXPECT_THROW(f.setCurrentValue(value), report::Error) << value.toString();
        EXPECT_FALSE(f.hasCurrentValue());
    }
}

TEST(ReportParameters, PositionalValuesFillTheFieldsInTheTemplateOrder) {
    struct Case {
        QVariantList values;
        std::vector<bool> filled;
    };
    const Case cases[] = {
        {{}, {false, false, false}},
        {{"R-1"}, {true, false, false}},
        {{"R-1", "03/15/2024", "2"}, {true, true, true}},
        {{"R-1", "03/15/2024", "2", "extra", "values"}, {true, true, true}},  // extra values are ignored
    };
    // The i-th value goes to the i-th field in template order. With one value only @RequestNum is
    // filled, and values past the third are dropped without error.
    for (const Case& c : cases) {
        report::Report rpt = threeFields();
        rpt.setParameterValues(c.values);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(rpt.parameterFields()[i].hasCurrentValue(), c.filled[i]) << c.values.size() << " values, field " << i;
    }
    // Positional values are converted like single ones: "03/15/2024" becomes a QDate and "2"
    // becomes 2.0 in the number field.
    report::Report rpt = threeFields();
    rpt.setParameterValues({"R-1", "03/15/2024", "2"});
    EXPECT_EQ(rpt.parameterFields()[1].currentValue(), QDate(2024, 3, 15));
    EXPECT_EQ(rpt.parameterFields()[2].currentValue(), 2.0);
}

TEST(ReportParameters, ARefusedPositionalValueNamesTheFileAndTheField) {
    report::Report rpt = threeFields();
    try {
        // "2024/15/03" is the second value, so it goes to the date field FromDate, which reads
        // month first and refuses it. The message carries the template's file name, the quoted
        // value and the quoted field name.
        rpt.setParameterValues({"R-1", "2024/15/03"});
        FAIL() << "no error";
    } catch (const report::Error& e) {
        EXPECT_TRUE(e.message().contains("Three.rpt cannot be printed")) << e.message();
        EXPECT_TRUE(e.message().contains("\"2024/15/03\"") && e.message().contains("\"FromDate\"")) << e.message();
    }
}

TEST(ReportParameters, NamesMatchUpperCasedOrExactly) {
    report::Report rpt = threeFields();
    // setParameterValue returns how many fields took the value. By default "@REQUESTNUM" reaches
    // the field declared "@RequestNum", but with NameMatch::Exact it reaches none and the earlier
    // value stays.
    EXPECT_EQ(rpt.setParameterValue("@REQUESTNUM", "R-7"), 1);
    EXPECT_EQ(rpt.parameterFields()[0].currentValue(), QString("R-7"));
    EXPECT_EQ(rpt.setParameterValue("@REQUESTNUM", "R-8", report::NameMatch::Exact), 0);
    EXPECT_EQ(rpt.setParameterValue("@RequestNum", "R-9", report::NameMatch::Exact), 1);
    EXPECT_EQ(rpt.parameterFields()[0].currentValue(), QString("R-9"));
    EXPECT_EQ(rpt.setParameterValue("USERID", "E-1"), 0);  // no such field: nothing is given
    // A name matching no field must not fall through to another field, so FromDate stays empty.
    EXPECT_FALSE(rpt.parameterFields()[1].hasCurrentValue());
}
