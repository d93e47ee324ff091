#pragma once
// One conversion of one set of input texts by one calculator's logic, as a press of GO in a
// freshly opened window with the given settings: the same checks, messages, arithmetic and
// result texts. Each cell is read as the window reads its box (ReadBox) and the row converted by
// the calculator's stateless entry (Convert), so no row depends on the rows before it; the
// calculators' descriptions (X_fields.h) give the columns, their names and the results' formats.
// A whole table of rows goes through cli/table.h, which reads and writes the same way.

#include <algorithm>
#include <array>
#include <charconv>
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
#include "core/number_text.h"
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
    // The separator read first in every input text (then the C locale's point, as the window
    // reads its boxes) and written in the result texts.
    char decimalPoint = '.';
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

// The natural-gas line pressures in psig as the window's list shows them, joined by ", ".
std::string LinePressureList();

// The natural-gas line pressure row of a psig text (a number equal to one of the list's, read
// as ReadBox reads it), or nullopt.
std::optional<int> PressureRowOf(std::string_view psig, char decimalPoint = '.');

// The message of a natural-gas row whose pressure is not one of the line pressures.
std::string LinePressureMessage();

// The message of a natural-gas row that gives both a dewpoint and a water content: the window
// keeps only one of them, so a row with both is refused rather than read as the dewpoint.
inline constexpr std::string_view kNatGasBothInputs = "Both Dewpoint and Lbmmscf values entered";

// The longest text of a result, in any of the formats, with full precision or not.
inline constexpr std::size_t kResultTextCapacity = FixedTextCapacity(3);

// Writes the result `value` at `out` as its column writes it: in its box's format, or with
// `fullPrecision` as the shortest text that reads back as the number, with `decimalPoint` as the
// separator either way. Returns the text's end; `out` needs kResultTextCapacity characters.
inline char* WriteResult(char* out, const ResultColumn& column, double value, bool fullPrecision,
                         char decimalPoint) {
    if (fullPrecision) {
        char* const end = std::to_chars(out, out + kResultTextCapacity, value).ptr;
        if (decimalPoint != '.') std::replace(out, end, '.', decimalPoint);
        return end;
    }
    switch (column.format) {
        case ResultFormat::Fixed2:
            return FormatFixedTo(out, value, 2, decimalPoint);
        case ResultFormat::Fixed3:
            return FormatFixedTo(out, value, 3, decimalPoint);
        case ResultFormat::General:
            return FormatGeneralTo(out, value, decimalPoint);
    }
    return out;
}

// A calculator's descriptions of its inputs and results, by its enumerator.
template <Calculator kCalculator>
struct FieldsOf;
template <>
struct FieldsOf<Calculator::Rh> {
    static constexpr const auto& kInputs = rh::kInputs;
    static constexpr const auto& kResults = rh::kResults;
};
template <>
struct FieldsOf<Calculator::Moisture> {
    static constexpr const auto& kInputs = moisture::kInputs;
    static constexpr const auto& kResults = moisture::kResults;
};
template <>
struct FieldsOf<Calculator::NatGas> {
    static constexpr const auto& kInputs = natgas::kInputs;
    static constexpr const auto& kResults = natgas::kResults;
};

// The result `value` in the format `kFormat` at `out`, as WriteResult writes it without full
// precision.
template <ResultFormat kFormat>
char* WriteFormatted(char* out, double value, char decimalPoint) {
    if constexpr (kFormat == ResultFormat::Fixed2)
        return FormatFixedTo(out, value, 2, decimalPoint);
    if constexpr (kFormat == ResultFormat::Fixed3)
        return FormatFixedTo(out, value, 3, decimalPoint);
    if constexpr (kFormat == ResultFormat::General)
        return FormatGeneralTo(out, value, decimalPoint);
}

// The texts of one conversion's input boxes: one per InputNames entry (empty for a box left
// empty), and the pressure when the row gives one (otherwise the settings' pressure holds).
struct RowInputs {
    std::array<std::string_view, kMostInputs> values{};
    std::optional<std::string_view> pressure;
};

// What one conversion gives, as numbers: the results in ResultColumns order, or the messages the
// window shows, in order (at least one; texts of the program or of the RowCalculator).
struct RowOutcome {
    std::array<double, kMostResults> values{};
    std::array<std::string_view, Notices::kCapacity> messages{};
    std::size_t messageCount = 0;
    bool converted = false;

    std::span<const std::string_view> notices() const { return {messages.data(), messageCount}; }
};

// One calculator's conversion of rows of texts with fixed settings: every cell read as the window
// reads its box, the row converted by the calculator's Convert. It remembers the last pressure
// text it read, since a column of pressures seldom changes from row to row; so each thread needs
// a RowCalculator of its own. `tables` must outlive it and are only read.
template <Calculator kCalculator>
class RowCalculator {
  public:
    RowCalculator(const Settings& settings, const VapourTables& tables);
    void convert(const RowInputs& inputs, RowOutcome& outcome);

  private:
    const VapourTables& tables_;
    char decimalPoint_;
    rh::Settings rh_;
    moisture::Settings moisture_;
    natgas::Settings natgas_;
    double pressure_ = 0;       // the settings' pressure box, read
    std::string pressureText_;  // the last pressure text of a row, and what it gave
    double pressureValue_ = 0;
    std::optional<int> pressureRow_;
    bool pressureRead_ = false;
    std::string linePressureMessage_;
};

// What one conversion gives as texts: the result texts in ResultColumns order, or the messages
// the window shows, in order (there is at least one), and no texts.
struct Outcome {
    std::vector<std::string> texts;
    std::vector<std::string> messages;
    bool converted() const { return messages.empty(); }
};

// One conversion of the texts `inputs` by `calculator` with `settings`. `tables` are only read;
// the natural-gas calculator does not read them.
Outcome ConvertTexts(Calculator calculator, const Settings& settings, const VapourTables& tables,
                     const RowInputs& inputs);

}  // namespace hygro::cli
