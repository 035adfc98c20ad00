/*
 * Runs a table of doubles through FormatFixed and compares the text. The rows cover halves, values
 * that only look like halves, carries, zero, and the special values NaN and infinity.
 */
#include "framework/utilities/NumberFormat.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct FixedCase {
    double value;
    // A negative count acts as zero: 1.25 with -3 gives 1.
    int decimals;
    const char* expected;
};

class FormatFixedTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FormatFixedTest, ExactHalvesRoundAwayFromZero) {
    const FixedCase& c = GetParam();
    EXPECT_EQ(FormatFixed(c.value, c.decimals), c.expected);
}

// Literals with an f are widened from float to double, so the float's own error decides: 1.005f is
// about 1.00499999 and gives 1.00. Adding 0.5 and flooring would turn 0.49999999999999994 into 1,
// as that sum rounds up to 1.0.
INSTANTIATE_TEST_SUITE_P(Table, FormatFixedTest,
                         ::testing::Values(
                             // Exact halves go away from zero, on either side.
                             FixedCase{0.5, 0, "1"}, FixedCase{1.5, 0, "2"}, FixedCase{2.5, 0, "3"},
                             FixedCase{-2.5, 0, "-3"}, FixedCase{0.125, 2, "0.13"},
                             FixedCase{-0.125, 2, "-0.13"}, FixedCase{2.25, 1, "2.3"},
                             // Not an exact half in binary: the nearest wins.
                             FixedCase{1.005f, 2, "1.00"}, FixedCase{0.1f, 1, "0.1"},
                             FixedCase{2.675, 2, "2.67"}, FixedCase{0.49999999999999994, 0, "0"},
                             // Carries, zero padding, no minus on zero.
                             FixedCase{9.995f, 2, "9.99"}, FixedCase{9.9951, 2, "10.00"},
                             FixedCase{999.5, 0, "1000"}, FixedCase{3.0, 3, "3.000"},
                             FixedCase{-0.4, 0, "0"}, FixedCase{-0.0, 1, "0.0"},
                             FixedCase{1234567.0, 0, "1234567"}, FixedCase{1.25, -3, "1"},
                             FixedCase{std::numeric_limits<double>::quiet_NaN(), 1, "NaN"},
                             FixedCase{-std::numeric_limits<double>::infinity(), 1, "-Infinity"}));

}  // namespace
