#pragma once
// One conversion of one set of input texts by one calculator's logic, as a press of GO in a
// freshly opened window with the given settings: the same checks, messages, arithmetic and
// result texts. Each cell is read as the window reads its box (ReadBox) and the row converted by
// the calculator's stateless entry (Convert), so no row depends on the rows before it; the
// calculators' descriptions (X_fields.h) give the columns, their names and the results' formats.

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calculators/common/press.h"
#include "calculators/moisture/moisture_fields.h"
#include "calculators/natgas/natgas_fields.h"
#include "calculators/rh/rh_fields.h"
#include "core/fields.h"
#include "core/units.h"
#include "core/vapour_tables.h"

namespace hygro::cli {

enum class Calculator { Rh, Moisture, NatGas };

// The window's settings; the defaults are what each window shows when it opens.
struct Settings {
    TempUnit unit = TempUnit::Fahrenheit;
    // The pressure box of the RH and moisture windows; without one, the atmospheric pressure in
    // pressureUnit (AtmosphericText), as the window writes it when its unit changes.
    std::optional<std::string> pressure;
    PressureUnit pressureUnit = PressureUnit::Psia;
    PressureReference reference = PressureReference::InputsAtAtmosphere;
    int gas = 0;          // into moisture::kGases
    int pressureRow = 0;  // the natural-gas line pressure, into natgas::kPressureTexts
    // Results as the shortest text that reads back as the calculated double, not the window's.
    bool fullPrecision = false;
};

// The most input boxes of a calculator (the pressure not counted) and the most results.
inline constexpr std::size_t kMostInputs =
    std::max({rh::kInputs.size(), moisture::kInputs.size(), natgas::kInputs.size()});
inline constexpr std::size_t kMostResults =
    std::max({rh::kResults.size(), moisture::kResults.size(), natgas::kResults.size()});

// The input boxes of a calculator, named as its columns and options are, by the keys of its
// description in its order: RH "dewpoint", "temperature", "rh"; moisture "dewpoint", "ppmv",
// "ppmw"; natural gas "dewpoint", "lbmmscf". Every calculator also reads "pressure": the
// pressure box's text for RH and moisture, the line pressure in psig for natural gas.
std::span<const std::string_view> InputNames(Calculator calculator);
inline constexpr std::string_view kPressureName = rh::kPressureInput.key;
static_assert(kPressureName == moisture::kPressureInput.key);

// A result column: the result as its calculator describes it. The label names a labelled line,
// the key the column, which carries the unit at its end.
using ResultColumn = ResultDescription;
std::span<const ResultColumn> ResultColumns(Calculator calculator);

// "dewpoint_over_water_degC", "rh_over_water_pct", "wvp_over_water_Pa", "ppmv_over_water".
std::string ColumnName(const ResultColumn& column, TempUnit unit);
// The unit after a value in a labelled line: "degC", "%", "Pa" or nothing.
std::string_view UnitText(ResultUnit unit, TempUnit temperature);

// The names the settings go by, as hygroconv's options take them: the carrier gases in the order
// of moisture::kGases, and where the entered values hold (PressureReference's order). The units
// are core/units.h's kTemperatureUnitNames and kPressureUnitNames.
inline constexpr std::array<std::string_view, 5> kGasNames{"air", "hydrogen", "nitrogen", "co2",
                                                           "natural-gas"};
static_assert(kGasNames.size() == moisture::kGases.size());
inline constexpr std::array<std::string_view, 2> kReferenceNames{"atmosphere", "pressure"};

// The natural-gas line pressures in psig as the window's list shows them, joined by ", ".
std::string LinePressureList();

// The natural-gas line pressure row of a psig text (a number equal to one of the list's), or
// nullopt. The text is read as a cell is (ReadBox), so the row of a text is that of its number.
std::optional<int> PressureRowOf(std::string_view psig);
// The same for a number: NaN (an empty cell) and the infinities (a text that is not a number)
// have none.
std::optional<int> PressureRowOf(double psig);

// What hygroconv says of a --pressure that is not a number: "\"x\" is not a number".
std::string NotANumber(std::string_view text);

// What hygroconv says of a --psig that is not in the list: "7 is not one of the line pressures
// 0, 50, ...".
std::string NotALinePressure(std::string_view psig);

// The texts of one conversion's input boxes: one per InputNames entry, and the pressure when
// the row gives one (otherwise the settings' pressure holds).
struct RowInputs {
    std::array<std::string_view, kMostInputs> values{};
    std::optional<std::string_view> pressure;
};

// The message of a natural-gas row that gives both a dewpoint and a water content: the window
// keeps only one of them, so a row with both is refused rather than read as the dewpoint.
inline constexpr std::string_view kNatGasBothInputs = "Both Dewpoint and Lbmmscf values entered";

// The boxes of one conversion as numbers, each as ReadBox reads its cell's text: NaN for an empty
// cell, an infinity for a text that is not a number, otherwise the number. `values` by InputNames
// position (NaN past a calculator's inputs); `pressure` the row's own pressure box when it has
// one (for natural gas its line pressure in psig), otherwise the settings' pressure holds. An
// element of an array of numbers stands for a cell holding its shortest round-trip text.
struct RowQuantities {
    std::array<double, kMostInputs> values = [] {
        std::array<double, kMostInputs> empty;
        empty.fill(std::numeric_limits<double>::quiet_NaN());
        return empty;
    }();
    std::optional<double> pressure;
};

// One conversion's results as numbers, in ResultColumns order.
using RowValues = std::array<double, kMostResults>;

// Messages are joined by this in one text, as the CSV "error" column holds them.
inline constexpr std::string_view kMessageSeparator = "; ";

// What one conversion gives: the result texts in ResultColumns order, or the messages the
// window shows, in order (there is at least one), and no texts. The texts are valid while the
// outcome is handed over.
struct Outcome {
    std::vector<std::string_view> texts;
    std::vector<std::string> messages;
    bool converted() const { return messages.empty(); }
};

class RowConverter {
  public:
    // `tables` must outlive the converter; the natural-gas calculator does not read them.
    RowConverter(Calculator calculator, Settings settings, const VapourTables& tables);
    ~RowConverter();
    RowConverter(const RowConverter&) = delete;
    RowConverter& operator=(const RowConverter&) = delete;

    Calculator calculator() const { return calculator_; }
    const Settings& settings() const { return settings_; }

    // Converts one row into `outcome`, reusing its storage, and hands it to `use`: its cells read
    // with ReadBox, then calculate().
    void convert(const RowInputs& inputs, Outcome& outcome,
                 const std::function<void(const Outcome&)>& use);

    // One conversion on the boxes as numbers: the row's checks and the calculator's Convert.
    // True when it converted, with every result in `values`; false when it refused the row, with
    // the messages the window shows, in order, in `refused` (at least one; their texts live as
    // long as the converter). Allocates nothing and changes nothing but its arguments, so many
    // threads may call it at once.
    bool calculate(const RowQuantities& quantities, RowValues& values, Notices& refused) const;

  private:
    struct Impl;
    Calculator calculator_;
    Settings settings_;
    const VapourTables& tables_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hygro::cli
