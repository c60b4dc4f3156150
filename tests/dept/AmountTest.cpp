// The amount of a request line: quantity times unit price, exact to the centavo, as plain text.
#include "assessment/DeptRequest.h"

#include <gtest/gtest.h>

namespace {

struct AmountCase {
    const char* quantity;
    const char* price;
    const char* amount;
};

class LineAmount : public ::testing::TestWithParam<AmountCase> {};

TEST_P(LineAmount, IsExactAndPlain) {
    EXPECT_EQ(assessment::LineAmount(GetParam().quantity, GetParam().price).toStdString(), GetParam().amount);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineAmount,
                         ::testing::Values(AmountCase{"3", "12", "36"}, AmountCase{"2", "18.75", "37.5"},
                                           AmountCase{"3", "0.1", "0.3"}, AmountCase{"1.5", "185.5", "278.25"},
                                           AmountCase{"3", "33.335", "100.01"}, AmountCase{"0", "10", "0"}));

}  // namespace
