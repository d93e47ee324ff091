/*
 * Checks the table of water contents, with a row for each pressure and a column for each dewpoint,
 * and the two conversions that interpolate along one row. The table is tested first, by its order,
 * its row sums and chosen entries, since the conversions can be no better than their data. Listed
 * cases then test each direction, and a fine sweep feeds the result of LbFromDp back into
 * DpFromLb. Values or rows outside the table must give NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "calculators/natgas/lb_table.h"

namespace hygro::natgas {
namespace {

// Along a row the values must rise strictly, or a water content would fit two dewpoints and could
// not be inverted. From one pressure to the next equal values are allowed, hence LE.
TEST(LbTable, RowsRiseWithTheDewpointColumnsFallWithThePressure) {
    for (int r = 0; r < kLbRows; ++r) {
        for (int c = 1; c < kLbColumns; ++c) {
            EXPECT_LT(LbTableValue(r, c - 1), LbTableValue(r, c)) << "row " << r << " column " << c;
            if (r > 0) {
                EXPECT_LE(LbTableValue(r, c), LbTableValue(r - 1, c))
                    << "row " << r << " column " << c;
            }
        }
    }
}

// Row sums of the listed values catch a mistyped or shifted entry anywhere in a row.
TEST(LbTable, HoldsTheListedValues) {
    const double rowSums[kLbRows] = {8509.4, 5038.9, 3614.5, 2827.8, 2324.9, 1980.1, 1448.5,
                                     1152.1, 956.7,  823.5,  723.11, 646.53, 586.90, 537.98,
                                     497.54, 464.10, 409.68, 368.85, 336.36, 310.21, 271.10,
                                     242.80, 221.76, 205.47, 191.99, 173.29, 152.39};
    for (int r = 0; r < kLbRows; ++r) {
        // The tolerance only absorbs the rounding of adding 31 decimals; an entry wrong by 0.01
        // already fails.
        EXPECT_NEAR(std::accumulate(LbTable[r].begin(), LbTable[r].end(), 0.0), rowSums[r], 1e-9)
            << "row " << r << " (" << kPressureTexts[r] << " psig)";
    }
    // The four corners tie the indices to the axes: column c stands for -40 + 2c degC, so column
    // 30 is +20, and row 26 is 1500 psig.
    EXPECT_EQ(LbTableValue(0, 0), 9.1);
    EXPECT_EQ(LbTableValue(0, 30), 1102);
    EXPECT_EQ(LbTableValue(26, 0), 0.31);
    EXPECT_EQ(LbTableValue(26, 30), 17.8);
    // The source's uneven steps: 10 psig at -14, -12, -10 degC; 100 psig at +4, +6, +8 degC.
    EXPECT_EQ((std::array{LbTableValue(1, 13), LbTableValue(1, 14), LbTableValue(1, 15)}),
              (std::array{58.6, 75.5, 80.3}));
    EXPECT_EQ((std::array{LbTableValue(7, 22), LbTableValue(7, 23), LbTableValue(7, 24)}),
              (std::array{51.6, 62.1, 68.3}));
    EXPECT_EQ(kPressureTexts.front(), "0");
    EXPECT_EQ(kPressureTexts[6], "75");
    EXPECT_EQ(kPressureTexts.back(), "1500");
}

// Serves both directions: in is a dewpoint and out a water content for LbFromDp, and the reverse
// for DpFromLb.
struct ConversionCase {
    const char* name;
    int row;
    double in;
    double out;
    // gtest finds this friend by argument lookup and prints the case name in place of the raw
    // bytes.
    friend void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }
};

class LbFromDpTest : public ::testing::TestWithParam<ConversionCase> {};

// At 0 psig the first step runs from 9.1 to 10.2, so -39 degC gives 9.1 + 0.5 x 1.1 = 9.65 and
// -38.98 gives 9.1 + 0.51 x 1.1 = 9.661.
TEST_P(LbFromDpTest, InterpolatesAlongTheRow) {
    const ConversionCase& c = GetParam();
    EXPECT_NEAR(LbFromDp(c.row, c.in), c.out, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Dewpoints, LbFromDpTest,
                         ::testing::Values(ConversionCase{"LowestAt0psig", 0, -40.0, 9.1},
                                           ConversionCase{"HighestAt0psig", 0, 20.0, 1102},
                                           ConversionCase{"LowestAt1500psig", 26, -40.0, 0.31},
                                           ConversionCase{"HighestAt1500psig", 26, 20.0, 17.8},
                                           ConversionCase{"HalfwayInTheFirstStep", 0, -39.0, 9.65},
                                           ConversionCase{"HalfwayInTheSecondStep", 0, -37.0, 11.9},
                                           ConversionCase{"ExactColumn", 0, 0.0, 289},
                                           ConversionCase{"HalfwayInTheLastStep", 0, 19.0, 1037},
                                           ConversionCase{"JustAboveTheFirstColumn", 0, -38.98,
                                                          9.661},
                                           ConversionCase{"UnevenStepAt10psig", 1, -13.0, 67.05}),
                         [](const auto& info) { return info.param.name; });

class DpFromLbTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(DpFromLbTest, InvertsAlongTheRow) {
    const ConversionCase& c = GetParam();
    EXPECT_NEAR(DpFromLb(c.row, c.in), c.out, 1e-9);
}

// In the last case 100 lies 0.5 above 99.5, the value at -14 degC, in a step of 16.5 to 116, which
// gives about -13.94 degC.
INSTANTIATE_TEST_SUITE_P(
    WaterContents, DpFromLbTest,
    ::testing::Values(ConversionCase{"LowestAt0psig", 0, 9.1, -40.0},
                      ConversionCase{"HighestAt0psig", 0, 1102, 20.0},
                      ConversionCase{"HighestAt1500psig", 26, 17.8, 20.0},
                      ConversionCase{"ExactMatchSelectsItsColumn", 0, 10.2, -38.0},
                      ConversionCase{"Between99p5And116", 0, 100, -14 + 2 * 0.5 / 16.5}),
    [](const auto& info) { return info.param.name; });

// Compares without a tolerance: a value that stands in the table must give its column's dewpoint
// to the last bit.
TEST(DpFromLb, ExactTableValueGivesItsColumnExactly) {
    EXPECT_EQ(DpFromLb(0, 10.2), -38.0);
    EXPECT_EQ(DpFromLb(0, 9.1), -40.0);
}

TEST(LbTable, DpFromLbUndoesLbFromDpOnEveryRow) {
    for (int r = 0; r < kLbRows; ++r) {
        for (int i = 0; i <= 6000; ++i) {
            // Computed from the integer i, not by adding 0.01 again and again, so rounding cannot
            // build up and carry the last point past +20, where the lookup gives NaN.
            const double d = -40.0 + i * 0.01;
            const double lb = LbFromDp(r, d);
            ASSERT_NEAR(DpFromLb(r, lb), d, 1e-9) << "row " << r << " dewpoint " << d;
        }
    }
}

// NaN equals nothing, itself included, so isnan is the only usable check. Row kLbRows is one past
// the last.
TEST(LbTable, ValuesOutsideTheTableGiveNaN) {
    EXPECT_TRUE(std::isnan(LbFromDp(0, -40.01)));
    EXPECT_TRUE(std::isnan(LbFromDp(0, 20.01)));
    EXPECT_TRUE(std::isnan(LbFromDp(0, NAN)));
    EXPECT_TRUE(std::isnan(LbFromDp(-1, 0.0)));
    EXPECT_TRUE(std::isnan(LbFromDp(kLbRows, 0.0)));
    // Above the row's +20 degC value there is no dewpoint to give (not 0 degC).
    EXPECT_TRUE(std::isnan(DpFromLb(0, 1102.01)));
    EXPECT_TRUE(std::isnan(DpFromLb(0, 9.09)));
    EXPECT_TRUE(std::isnan(DpFromLb(0, NAN)));
    EXPECT_TRUE(std::isnan(DpFromLb(kLbRows, 100)));
}

}  // namespace
}  // namespace hygro::natgas
