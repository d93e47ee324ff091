// CalculateResults of the moisture-content calculator over small linear tables, so that every
// expected value follows from the table by hand: slot k holds base + step x k, and the
// temperature of a vapour pressure vp is (vp - base) / step / 10 - 100.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "calculators/moisture/moisture_logic.h"
#include "core/number_text.h"
#include "tests/support/fixture_tables.h"
#include "tests/support/recording_messenger.h"
#include "tests/support/unit_names.h"

namespace hygro::moisture {

void PrintTo(const Results& r, std::ostream* os) {
    *os << '{' << r.DpWater << ", " << r.PpmvWater << ", " << r.PpmwWater << " | " << r.DpIce
        << ", " << r.PpmvIce << ", " << r.PpmwIce << '}';
}

namespace {

using namespace test::units;

constexpr double kWaterBase = 7.3, kWaterStep = 19.7;  // 7.3 Pa at -100 degC, 39407.3 at +100
constexpr double kIceBase = 3.1, kIceStep = 17.9;
constexpr double kAtm = 101325;

// The table value at a temperature that lies well inside a 0.1 degC cell.
double W(double t) {
    return kWaterBase + kWaterStep * std::round((t + 100) * 10);
}
double I(double t) {
    return kIceBase + kIceStep * std::round((t + 100) * 10);
}
double DewW(double vp) {
    return (vp - kWaterBase) / kWaterStep / 10 - 100;
}
double FrostI(double vp) {
    return (vp - kIceBase) / kIceStep / 10 - 100;
}
double Ppmv(double e, double p) {
    return e / (p - e) * 1000000;
}
double ToF(double c) {
    return c / 0.555555 + 32;
}
// The vapour pressure of a moisture content in a gas at pressure p.
double VpOf(double ppmv, double p) {
    return p / (1000000 / ppmv + 1);
}

constexpr double kAir = 0.62199, kHydrogen = 8.93699, kNitrogen = 0.643, kCDioxide = 0.40934;

// Results from the vapour pressures over water and ice against pressure p.
Results FromVp(double dw, double fi, double ew, double ei, double p, double gasRatio) {
    return {Format0_00(dw), Format0_000(Ppmv(ew, p)), Format0_000(Ppmv(ew, p) * gasRatio),
            Format0_00(fi), Format0_000(Ppmv(ei, p)), Format0_000(Ppmv(ei, p) * gasRatio)};
}
// Results of an entered content: both columns hold the same PPMV and PPMW.
Results FromContent(double dw, double fi, double ppmv, double ppmw) {
    return {Format0_00(dw), Format0_000(ppmv), Format0_000(ppmw),
            Format0_00(fi), Format0_000(ppmv), Format0_000(ppmw)};
}

enum Gas { Air, Hydrogen, Nitrogen, CDioxide };

struct CalcCase {
    std::string name;
    Inputs texts;
    Results expected;
    TempUnit tempUnit = kC;
    int gas = Air;
    PressureReference reference = kAtAtmosphere;

    friend void PrintTo(const CalcCase& c, std::ostream* os) { *os << c.name; }
};

class CalculateResultsTest : public ::testing::TestWithParam<CalcCase> {};

VapourTables FixtureTables() {
    VapourTables tables;
    tables.WaterSvp = test::LinearTable(kWaterBase, kWaterStep);
    tables.IceSvp = test::LinearTable(kIceBase, kIceStep);
    return tables;
}

TEST_P(CalculateResultsTest, Results) {
    const CalcCase& c = GetParam();
    const VapourTables tables = FixtureTables();
    State state;
    state.units.Temperature = c.tempUnit;
    state.units.Reference = c.reference;
    SelectGas(state, c.gas);
    test::RecordingMessenger messenger;

    const std::optional<Results> results = Go(c.texts, state, tables, messenger);
    EXPECT_TRUE(messenger.messages().empty()) << messenger.textsAndTitles().front();
    ASSERT_TRUE(results.has_value());
    EXPECT_EQ(*results, c.expected);
}

std::vector<CalcCase> Cases() {
    const double p2 = 2 * kAtm;                 // 29.4 psia
    const double pIn = 14.71 / 14.7 * kAtm;     // ratio 1.00068: inside the band
    const double pOut = 14.72 / 14.7 * kAtm;    // ratio 1.00136: outside
    const double pLow = 14.69 / 14.7 * kAtm;    // ratio 0.99932: inside
    const double pLower = 14.68 / 14.7 * kAtm;  // ratio 0.99864: outside
    const double fahrenheit50 = (50 - 32) * 0.5555555;
    const double fahrenheitMinus4 = (-4 - 32) * 0.5555555;
    return {
        {"Dewpoint10", {"10", "", "", "14.7"}, FromVp(10, 10, W(10), I(10), kAtm, kAir)},
        {"DewpointNitrogen",
         {"10", "", "", "14.7"},
         FromVp(10, 10, W(10), I(10), kAtm, kNitrogen),
         kC,
         Nitrogen},
        // Twice the pressure: the vapour pressures double, the dewpoints are those at the higher
        // pressure; PPMV stays (the pressure doubles too).
        {"DewpointAt29_4Psia",
         {"-20", "", "", "29.4"},
         FromVp(DewW(2 * W(-20)), FrostI(2 * I(-20)), 2 * W(-20), 2 * I(-20), p2, kAir)},
        // Inputs at 29.4 psia: the results at atmosphere, PPMV against 101325.
        {"DewpointAtPressure29_4Psia",
         {"-20", "", "", "29.4"},
         FromVp(DewW(W(-20) / 2), FrostI(I(-20) / 2), W(-20) / 2, I(-20) / 2, kAtm, kAir),
         kC,
         Air,
         kAtPressure},
        {"InsideBandAboveOne",
         {"-20", "", "", "14.71"},
         FromVp(-20, -20, W(-20), I(-20), pIn, kAir)},
        {"OutsideBandAboveOne",
         {"-20", "", "", "14.72"},
         FromVp(DewW(W(-20) * pOut / kAtm), FrostI(I(-20) * pOut / kAtm), W(-20) * pOut / kAtm,
                I(-20) * pOut / kAtm, pOut, kAir)},
        {"InsideBandBelowOne",
         {"-20", "", "", "14.69"},
         FromVp(-20, -20, W(-20), I(-20), pLow, kAir)},
        {"OutsideBandBelowOne",
         {"-20", "", "", "14.68"},
         FromVp(DewW(W(-20) * pLower / kAtm), FrostI(I(-20) * pLower / kAtm),
                W(-20) * pLower / kAtm, I(-20) * pLower / kAtm, pLower, kAir)},
        {"Ppmv1000Air",
         {"", "1000", "", "14.7"},
         FromContent(DewW(VpOf(1000, kAtm)), FrostI(VpOf(1000, kAtm)), 1000, 1000 * kAir)},
        {"Ppmv1000Nitrogen",
         {"", "1000", "", "14.7"},
         FromContent(DewW(VpOf(1000, kAtm)), FrostI(VpOf(1000, kAtm)), 1000, 1000 * kNitrogen),
         kC,
         Nitrogen},
        // The entered pressure is used whatever the reference says, without the band.
        {"PpmvAt29_4PsiaEitherReference",
         {"", "5000", "", "29.4"},
         FromContent(DewW(VpOf(5000, p2)), FrostI(VpOf(5000, p2)), 5000, 5000 * kAir),
         kC,
         Air,
         kAtPressure},
        {"Ppmw1000Hydrogen",
         {"", "", "1000", "14.7"},
         FromContent(DewW(VpOf(1000 / kHydrogen, kAtm)), FrostI(VpOf(1000 / kHydrogen, kAtm)),
                     1000 / kHydrogen, 1000),
         kC,
         Hydrogen},
        {"Ppmw1000CDioxideAt29_4Psia",
         {"", "", "1000", "29.4"},
         FromContent(DewW(VpOf(1000 / kCDioxide, p2)), FrostI(VpOf(1000 / kCDioxide, p2)),
                     1000 / kCDioxide, 1000),
         kC,
         CDioxide},
        {"Fahrenheit50",
         {"50", "", "", "14.7"},
         FromVp(ToF(fahrenheit50), ToF(fahrenheit50), W(10), I(10), kAtm, kAir),
         kF},
        // 194.0049 degF comes back as 194.00504 through the six-five constant, 194.0049 through
        // the seven-five one: both temperatures show 194.01.
        {"FahrenheitSixFivesOnBothTemperatures",
         {"194.0049", "", "", "14.7"},
         {"194.01", Format0_000(Ppmv(W(90.0027), kAtm)), Format0_000(Ppmv(W(90.0027), kAtm) * kAir),
          "194.01", Format0_000(Ppmv(I(90.0027), kAtm)),
          Format0_000(Ppmv(I(90.0027), kAtm) * kAir)},
         kF},
        {"FahrenheitScaled",
         {"-4", "", "", "29.4"},
         FromVp(ToF(DewW(2 * W(fahrenheitMinus4))), ToF(FrostI(2 * I(fahrenheitMinus4))),
                2 * W(fahrenheitMinus4), 2 * I(fahrenheitMinus4), p2, kAir),
         kF},
        {"FahrenheitFromPpmv",
         {"", "1000", "", "14.7"},
         FromContent(ToF(DewW(VpOf(1000, kAtm))), ToF(FrostI(VpOf(1000, kAtm))), 1000, 1000 * kAir),
         kF},
    };
}

INSTANTIATE_TEST_SUITE_P(Cases, CalculateResultsTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

TEST(CalculateResults, ShippedTablesAtTenDegrees) {
    const VapourTables tables = test::ShippedTables();
    State state;
    state.units.Temperature = kC;
    test::RecordingMessenger messenger;
    const std::optional<Results> results = Go({"10", "", "", "14.7"}, state, tables, messenger);
    ASSERT_TRUE(results.has_value());
    const double ew = tables.WaterSvp[1100], ei = tables.IceSvp[1100];
    EXPECT_EQ(*results, FromVp(10, 10, ew, ei, kAtm, kAir));
}

// Failures of the calculation: the message(s) in order, then six empty results.
struct FailureCase {
    std::string name;
    Inputs texts;
    std::vector<std::string> messages;
    PressureReference reference = kAtAtmosphere;
    PressureUnit unit = kPsia;
    double waterAt10 = 0;  // when set, the water table's value at 10.0 degC

    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class CalculationFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CalculationFailureTest, ClearsTheResults) {
    const FailureCase& c = GetParam();
    VapourTables tables = FixtureTables();
    if (c.waterAt10 != 0) tables.WaterSvp[1100] = c.waterAt10;
    State state;
    state.units.Temperature = kC;
    state.units.Reference = c.reference;
    state.units.Pressure = c.unit;
    test::RecordingMessenger messenger;

    const std::optional<Results> results = Go(c.texts, state, tables, messenger);
    EXPECT_EQ(messenger.textsAndTitles(), c.messages);
    ASSERT_TRUE(results.has_value());
    EXPECT_EQ(*results, Results{});
}

const std::string kInvalid = "Invalid input |Error";
const std::string kOutOfRange = "Value out of range|Input Error";

INSTANTIATE_TEST_SUITE_P(
    Failures, CalculationFailureTest,
    ::testing::Values(
        // No carrier gas left to measure against: a division by zero, and a negative content.
        FailureCase{"VapourPressureEqualToThePressure",
                    {"10", "", "", "14.7"},
                    {kInvalid},
                    kAtAtmosphere,
                    kPsia,
                    kAtm},
        FailureCase{"VapourPressureAboveThePressure",
                    {"10", "", "", "14.7"},
                    {kInvalid},
                    kAtAtmosphere,
                    kPsia,
                    110000},
        // Inputs at 3 psia with a dewpoint whose vapour pressure exceeds it: above both tables
        // once scaled to atmosphere (one report for the two), then above the pressure.
        FailureCase{"VapourPressureAboveTheEnteredPressure",
                    {"50", "", "", "3"},
                    {kOutOfRange, kInvalid},
                    kAtPressure},
        FailureCase{
            "NegativeAbsolutePressure", {"10", "", "", "-29.4"}, {kInvalid}, kAtAtmosphere, kPsig},
        FailureCase{"NegativePressureFromPpmv",
                    {"", "1000", "", "-29.4"},
                    {kInvalid},
                    kAtAtmosphere,
                    kPsig},
        FailureCase{"ScaledBelowTheTable", {"-100", "", "", "0.5"}, {kInvalid}},
        FailureCase{"PpmvAboveTheTables", {"", "13612103", "", "14.7"}, {kOutOfRange}},
        // A pressure too large for a double: never shown as "inf".
        FailureCase{"InfinitePressure", {"10", "", "", "1e308"}, {kOutOfRange, kInvalid}},
        FailureCase{"DewpointScaledAboveTheTables", {"90", "", "", "29.4"}, {kOutOfRange}}),
    [](const auto& info) { return info.param.name; });

TEST(CalculateResults, WithoutACaseIsAFailure) {
    State state;
    state.units.PressurePa = kAtm;
    test::RecordingMessenger messenger;
    EXPECT_EQ(CalculateResults(state, FixtureTables(), messenger), Results{});
    EXPECT_EQ(messenger.textsAndTitles(), std::vector<std::string>{kInvalid});
}

TEST(MoistureGo, InvalidInputsCalculateNothing) {
    State state;
    test::RecordingMessenger messenger;
    EXPECT_EQ(Go({"x", "", "", "14.7"}, state, FixtureTables(), messenger), std::nullopt);
    EXPECT_EQ(messenger.textsAndTitles(),
              std::vector<std::string>{"Invalide input character|Error"});
}

// An out-of-range press empties the results of that press only: the next one calculates.
TEST(MoistureGo, OutOfRangeEmptiesOnlyItsOwnPress) {
    const VapourTables tables = FixtureTables();
    State state;
    state.units.Temperature = kC;
    test::RecordingMessenger messenger;
    EXPECT_EQ(Go({"90", "", "", "29.4"}, state, tables, messenger), Results{});
    EXPECT_EQ(messenger.textsAndTitles(), std::vector<std::string>{kOutOfRange});
    messenger.clear();
    EXPECT_EQ(Go({"10", "", "", "14.7"}, state, tables, messenger),
              FromVp(10, 10, W(10), I(10), kAtm, kAir));
    EXPECT_TRUE(messenger.messages().empty());
}

}  // namespace
}  // namespace hygro::moisture
