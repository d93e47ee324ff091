#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "calculators/rh/rh_logic.h"
#include "core/number_text.h"
#include "tests/support/fixture_tables.h"
#include "tests/support/recording_messenger.h"
#include "tests/support/unit_names.h"

// Expected results are worked out here from the fixture tables' known values: linear tables,
// water 1000 + 10 k Pa and ice 600 + 8 k Pa in slot k (slot 1000 is 0 degC, 0.1 degC a slot).
namespace hygro::rh {

void PrintTo(const Results& r, std::ostream* os) {
    *os << '{' << r.DpWater << ", " << r.TempWater << ", " << r.RhWater << ", " << r.PpmvWater
        << ", " << r.WvpWater << ", " << r.SwvpWater << " | " << r.DpIce << ", " << r.TempIce
        << ", " << r.RhIce << ", " << r.PpmvIce << ", " << r.WvpIce << ", " << r.SwvpIce << '}';
}

namespace {

using namespace test::units;

constexpr double kAtm = 101325.0;
constexpr double kWaterBase = 1000, kWaterStep = 10, kIceBase = 600, kIceStep = 8;

double W(int k) {
    return kWaterBase + kWaterStep * k;
}
double I(int k) {
    return kIceBase + kIceStep * k;
}

// The temperature at which a linear table reaches vp: the slot at or below vp, plus the
// fraction of a 0.1 degC step by which vp lies above it.
double InvertLinear(double base, double step, double vp) {
    const int k = static_cast<int>(std::floor((vp - base) / step));
    return (k - 1000) / 10.0 + (vp - (base + step * k)) / (step * 10);
}
double DewpointOf(double vp) {
    return InvertLinear(kWaterBase, kWaterStep, vp);
}
double FrostpointOf(double vp) {
    return InvertLinear(kIceBase, kIceStep, vp);
}

std::string F2(double v) {
    return Format0_00(v);
}
std::string G(double v) {
    return FormatGeneral(v);
}
double ToF7(double c) {
    return c / 0.5555555 + 32;
}
double ToF6(double c) {
    return c / 0.555555 + 32;
}
double Capped(double rh) {
    return rh >= 100 ? 100 : rh;
}
double Ppmv(double e, double p) {
    return e / (p - e) * 1000000;
}

VapourTables LinearTables() {
    VapourTables t;
    t.WaterSvp = test::LinearTable(kWaterBase, kWaterStep);
    t.IceSvp = test::LinearTable(kIceBase, kIceStep);
    return t;
}

struct Setting {
    TempUnit tempUnit = kC;
    PressureUnit pressUnit = kPsia;
    PressureReference reference = kAtAtmosphere;
    std::optional<double> ratio;  // set directly after validation, for the band's edges
};

struct CalculationCase {
    std::string name;
    Inputs texts;
    Setting setting;
    std::optional<Results> expected;  // nullopt: the result boxes are emptied
    std::vector<std::string> messages = {};
    std::function<VapourTables()> tables = LinearTables;
};

void PrintTo(const CalculationCase& c, std::ostream* os) {
    *os << c.name;
}

// The twelve texts when the vapour pressures are (e_w, es_w, e_i, es_i) at pressure p.
Results Expect(double dpWater, double tempWater, double dpIce, double tempIce, double e_w,
               double es_w, double e_i, double es_i, double p) {
    return {F2(dpWater),      F2(tempWater), F2(Capped(e_w / es_w * 100)),
            F2(Ppmv(e_w, p)), G(e_w),        G(es_w),
            F2(dpIce),        F2(tempIce),   F2(Capped(e_i / es_i * 100)),
            F2(Ppmv(e_i, p)), G(e_i),        G(es_i)};
}

const std::string kInvalid = "Invalid input |Error";
const std::string kOutOfRange = "Value out of range|Input Error";

std::vector<CalculationCase> Cases() {
    std::vector<CalculationCase> cases;
    const auto in = [](std::string dp, std::string t, std::string rh, std::string p = "14.7") {
        return Inputs{dp, t, rh, p};
    };
    const double p2 = 29.4 / 14.7 * kAtm;  // 29.4 psia
    const double r2 = p2 / kAtm;           // inputs at atmosphere, results at 2 atm
    const double rHalf = 1 / (p2 / kAtm);  // inputs at 2 atm, results at atmosphere

    // Dewpoint 10 (slot 1100) and temperature 20 (slot 1200) at one atmosphere.
    cases.push_back({"DewpointTemperatureAtAtmosphere",
                     in("10", "20", ""),
                     {},
                     Expect(10, 20, 10, 20, W(1100), W(1200), I(1100), I(1200), kAtm)});
    // Dewpoint -50 (slot 500) with the results at 2 atm: the vapour pressures double.
    cases.push_back({"ResultsAtTwoAtmospheres",
                     in("-50", "20", "", "29.4"),
                     {},
                     Expect(DewpointOf(W(500) * r2), 20, FrostpointOf(I(500) * r2), 20, W(500) * r2,
                            W(1200), I(500) * r2, I(1200), p2)});
    // Inputs at 2 atm, results at one: halved, and ppmv against the atmosphere.
    cases.push_back({"InputsAtTwoAtmospheres",
                     in("-50", "20", "", "29.4"),
                     {kC, kPsia, kAtPressure},
                     Expect(DewpointOf(W(500) * rHalf), 20, FrostpointOf(I(500) * rHalf), 20,
                            W(500) * rHalf, W(1200), I(500) * rHalf, I(1200), kAtm)});
    cases.push_back(
        {"TemperatureHumidity",
         in("", "20", "37.5"),
         {},
         Expect(DewpointOf(W(1200) * 37.5 / 100), 20, FrostpointOf(I(1200) * 37.5 / 100), 20,
                W(1200) * 37.5 / 100, W(1200), I(1200) * 37.5 / 100, I(1200), kAtm)});
    cases.push_back(
        {"DewpointHumidity",
         in("-50", "", "40"),
         {},
         Expect(-50, DewpointOf(W(500) * 100 / 40), -50, FrostpointOf(I(500) * 100 / 40), W(500),
                W(500) * 100 / 40, I(500), I(500) * 100 / 40, kAtm)});
    cases.push_back({"Humidity100",
                     in("", "20", "100"),
                     {},
                     Expect(20, 20, 20, 20, W(1200), W(1200), I(1200), I(1200), kAtm)});
    // Doubled, the vapour pressures exceed saturation at -45 (slot 550): 100 % at most.
    cases.push_back({"HumidityCappedAt100",
                     in("-50", "-45", "", "29.4"),
                     {},
                     Expect(DewpointOf(W(500) * r2), -45, FrostpointOf(I(500) * r2), -45,
                            W(500) * r2, W(550), I(500) * r2, I(550), p2)});

    // The band from 0.9999 to 1.001 counts as the same pressure: no scaling at its edges.
    for (double ratio : {0.9999, 1.001}) {
        cases.push_back({ratio < 1 ? "SamePressureAtLowerEdge" : "SamePressureAtUpperEdge",
                         in("10", "20", ""),
                         {kC, kPsia, kAtAtmosphere, ratio},
                         Expect(10, 20, 10, 20, W(1100), W(1200), I(1100), I(1200), ratio * kAtm)});
    }
    for (double ratio : {0.99989, 1.0011}) {
        cases.push_back({ratio < 1 ? "ScaledBelowLowerEdge" : "ScaledAboveUpperEdge",
                         in("10", "20", ""),
                         {kC, kPsia, kAtAtmosphere, ratio},
                         Expect(DewpointOf(W(1100) * ratio), 20, FrostpointOf(I(1100) * ratio), 20,
                                W(1100) * ratio, W(1200), I(1100) * ratio, I(1200), ratio * kAtm)});
    }

    // degF in (seven fives) and back: the entered values return as they were.
    const double dp50 = (50 - 32) * 0.5555555, t68 = (68 - 32) * 0.5555555;
    cases.push_back({"FahrenheitSamePressure",
                     in("50", "68", ""),
                     {kF},
                     Expect(ToF7(dp50), ToF7(t68), ToF7(dp50), ToF7(t68), W(1100), W(1200), I(1100),
                            I(1200), kAtm)});
    cases.push_back({"FahrenheitTemperatureHumidity",
                     in("", "68", "37.5"),
                     {kF},
                     Expect(ToF7(DewpointOf(W(1200) * 37.5 / 100)), ToF7(t68),
                            ToF7(FrostpointOf(I(1200) * 37.5 / 100)), ToF7(t68),
                            W(1200) * 37.5 / 100, W(1200), I(1200) * 37.5 / 100, I(1200), kAtm)});
    // Scaled, the dewpoint over water goes back with six fives, the frostpoint with seven. The
    // two inputs are chosen where the other constant would print a different last digit.
    for (const auto& [name, pressure, dpF, slot] :
         {std::tuple{"FahrenheitScaledDewpointSixFives", "28.50", "29", 983},
          std::tuple{"FahrenheitScaledFrostpointSevenFives", "27.90", "33", 1006}}) {
        const double ratio = std::stod(pressure) / 14.7 * kAtm / kAtm;
        const double p = std::stod(pressure) / 14.7 * kAtm;
        cases.push_back({name,
                         in(dpF, "68", "", pressure),
                         {kF},
                         Expect(ToF6(DewpointOf(W(slot) * ratio)), ToF7(t68),
                                ToF7(FrostpointOf(I(slot) * ratio)), ToF7(t68), W(slot) * ratio,
                                W(1200), I(slot) * ratio, I(1200), p)});
    }

    // Failures empty the results.
    cases.push_back({"HumidityZeroDividesByZero", in("5", "", "0"), {}, std::nullopt, {kInvalid}});
    cases.push_back({"HumidityZeroBelowTheTable", in("", "20", "0"), {}, std::nullopt, {kInvalid}});
    cases.push_back({"NegativeAbsolutePressure",
                     in("10", "20", "", "-29.4"),
                     {kC, kPsig},
                     std::nullopt,
                     {kInvalid}});
    // Both inversions meet a saturation pressure above their tables: one report for the press,
    // and the results are emptied after it.
    cases.push_back(
        {"SaturationAboveTheTables", in("10", "", "1"), {}, std::nullopt, {kOutOfRange}});
    // The correction to 5000 psia takes both vapour pressures above their tables.
    cases.push_back(
        {"ScaledAboveBothTables", in("20", "30", "", "5000"), {}, std::nullopt, {kOutOfRange}});
    // Vapour pressure equal to the pressure: ppmv would divide by zero.
    cases.push_back(
        {"VapourPressureEqualsPressure", in("0", "10", ""), {}, std::nullopt, {kInvalid}, [] {
             VapourTables t = LinearTables();
             t.WaterSvp = test::LinearTable(kAtm - 100000, 100);  // slot 1000: 101325
             return t;
         }});
    // Vapour pressure above the pressure: ppmv would turn negative.
    cases.push_back(
        {"VapourPressureAbovePressure", in("0", "10", ""), {}, std::nullopt, {kInvalid}, [] {
             VapourTables t = LinearTables();
             t.WaterSvp = test::LinearTable(kAtm - 100000 + 50, 100);  // slot 1000: 101375
             return t;
         }});
    // An overflow is a failure, never a result of "inf".
    cases.push_back({"OverflowIsNoResult", in("10", "", "50"), {}, std::nullopt, {kInvalid}, [] {
                         VapourTables t = LinearTables();
                         t.WaterSvp[1100] = 1e308;
                         return t;
                     }});
    return cases;
}

class CalculateResultsTest : public ::testing::TestWithParam<CalculationCase> {};

TEST_P(CalculateResultsTest, ResultTexts) {
    const CalculationCase& c = GetParam();
    const VapourTables tables = c.tables();
    State state;
    state.units.Temperature = c.setting.tempUnit;
    state.units.Pressure = c.setting.pressUnit;
    state.units.Reference = c.setting.reference;
    test::RecordingMessenger messenger;
    ASSERT_TRUE(ValidateInputs(c.texts, state, messenger, '.'))
        << testing::PrintToString(messenger.textsAndTitles());
    if (c.setting.ratio) {
        state.units.PressureRatio = *c.setting.ratio;
        state.units.PressurePa = *c.setting.ratio * kAtm;
    }

    const Results results = CalculateResults(state, tables, messenger);

    EXPECT_EQ(messenger.textsAndTitles(), c.messages);
    // Emptied boxes are all-empty results, which no calculation that succeeds gives.
    EXPECT_EQ(results, c.expected.value_or(Results{}));
}

INSTANTIATE_TEST_SUITE_P(Cases, CalculateResultsTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

TEST(CalculateResults, LookupOutsideTheTableFails) {
    const VapourTables tables = LinearTables();
    State state;
    state.units.Temperature = kC;
    state.Case = InputCase::DewpointTemperature;
    state.Dewpoint = 100.1;
    state.Temperature = 20;
    test::RecordingMessenger messenger;
    EXPECT_EQ(CalculateResults(state, tables, messenger), Results{});
    EXPECT_EQ(messenger.textsAndTitles(), std::vector<std::string>{kInvalid});
}

// An out-of-range press empties the results of that press only: the next one calculates.
TEST(RhGo, OutOfRangeEmptiesOnlyItsOwnPress) {
    const VapourTables tables = LinearTables();
    State state;
    state.units.Temperature = kC;
    test::RecordingMessenger messenger;
    EXPECT_EQ(Go({"10", "", "1", "14.7"}, state, tables, messenger), Results{});
    EXPECT_EQ(messenger.textsAndTitles(), std::vector<std::string>{kOutOfRange});
    messenger.clear();
    const std::optional<Results> next = Go({"10", "20", "", "14.7"}, state, tables, messenger);
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(*next, Expect(10, 20, 10, 20, W(1100), W(1200), I(1100), I(1200), kAtm));
    EXPECT_TRUE(messenger.messages().empty());
}

TEST(RhGo, InvalidInputsCalculateNothing) {
    const VapourTables tables = LinearTables();
    State state;
    test::RecordingMessenger messenger;
    EXPECT_EQ(Go({"", "", "", "14.7"}, state, tables, messenger), std::nullopt);
    EXPECT_EQ(messenger.textsAndTitles(),
              std::vector<std::string>{"No inputs have been entered|Input Error"});
}

}  // namespace
}  // namespace hygro::rh
