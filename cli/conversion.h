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
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calculators/common/boxes.h"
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

// The names the settings go by, as hygroconv's options take them: the carrier gases in the order
// of moisture::kGases, and where the entered values hold (PressureReference's order). The units
// are core/units.h's kTemperatureUnitNames and kAllPressureUnitNames.
inline constexpr std::array<std::string_view, 5> kGasNames{"air", "hydrogen", "nitrogen", "co2",
                                                           "natural-gas"};
static_assert(kGasNames.size() == moisture::kGases.size());
inline constexpr std::array<std::string_view, 2> kReferenceNames{"atmosphere", "pressure"};

// The natural-gas line pressures in psig as the window's list shows them, joined by ", ".
std::string LinePressureList();

// The natural-gas line pressure row of a number of psig (equal to one of the list's), or nullopt:
// NaN (an empty cell) and the infinities (a text that is not a number) have none.
std::optional<int> PressureRowOf(double psig);
// The same for a text, read as a cell is (ReadBox), so the row of a text is that of its number.
std::optional<int> PressureRowOf(std::string_view psig, char decimalPoint = '.');

// The message of a natural-gas row whose pressure is not one of the line pressures.
std::string LinePressureMessage();

// What hygroconv says of a --pressure that is not a number: "\"x\" is not a number".
std::string NotANumber(std::string_view text);

// What hygroconv says of a --psig that is not in the list: "7 is not one of the line pressures
// 0, 10, ...".
std::string NotALinePressure(std::string_view psig);

// The message of a natural-gas row that gives both a dewpoint and a water content: the window
// keeps only one of them, so a row with both is refused rather than read as the dewpoint.
inline constexpr std::string_view kNatGasBothInputs = "Both Dewpoint and Lbmmscf values entered";

// Messages are joined by this in one text, as the CSV "error" column holds them.
inline constexpr std::string_view kMessageSeparator = "; ";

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
    return FormatResultTo(out, column.format, value, decimalPoint);
}

// A calculator's descriptions of its inputs and results, by its enumerator.
template <Calculator kCalculator>
struct FieldsOf;
// kColumnRows: for results in two columns (over water, then over ice), how far a result's
// counterpart in the other column is; 0 for a calculator of one column.
template <>
struct FieldsOf<Calculator::Rh> {
    static constexpr const auto& kInputs = rh::kInputs;
    static constexpr const auto& kResults = rh::kResults;
    static constexpr std::size_t kColumnRows = rh::kColumnRows;
};
template <>
struct FieldsOf<Calculator::Moisture> {
    static constexpr const auto& kInputs = moisture::kInputs;
    static constexpr const auto& kResults = moisture::kResults;
    static constexpr std::size_t kColumnRows = moisture::kColumnRows;
};
template <>
struct FieldsOf<Calculator::NatGas> {
    static constexpr const auto& kInputs = natgas::kInputs;
    static constexpr const auto& kResults = natgas::kResults;
    static constexpr std::size_t kColumnRows = 0;
};

// The result `value` in the format `kFormat` at `out`, as WriteResult writes it without full
// precision.
template <ResultFormat kFormat>
char* WriteFormatted(char* out, double value, char decimalPoint) {
    if constexpr (kFormat == ResultFormat::Fixed2) return FormatFixed2To(out, value, decimalPoint);
    if constexpr (kFormat == ResultFormat::Fixed3) return FormatFixed3To(out, value, decimalPoint);
    if constexpr (kFormat == ResultFormat::General)
        return FormatGeneralTo(out, value, decimalPoint);
}

// The texts of one conversion's input boxes: one per InputNames entry (empty for a box left
// empty), and the pressure when the row gives one (otherwise the settings' pressure holds).
struct RowInputs {
    std::array<std::string_view, kMostInputs> values{};
    std::optional<std::string_view> pressure;
};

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

// What one conversion gives as numbers: when converted(), every result in ResultColumns order;
// otherwise the messages the window shows, in order (at least one), whose texts live as long as
// the converter (or, for a message of a table's, as the table's converter).
struct RowResult {
    std::array<double, kMostResults> values{};
    Notices notices;
    bool converted() const { return notices.empty(); }
};

// A calculator's settings read once, for its rows: its own Settings, the settings' pressure box
// as a number, the refusal of a line pressure not in the list.
struct RowSettings {
    explicit RowSettings(const Settings& settings);
    rh::Settings rh;
    moisture::Settings moisture;
    natgas::Settings natgas;
    double pressure = 0;
    std::string linePressureMessage;
};

// One conversion on the boxes as numbers: the row's checks and the calculator's Convert, into
// `result` (its earlier content dropped). Allocates nothing; reads `tables` only.
template <Calculator kCalculator>
void CalculateRow(const RowSettings& settings, const VapourTables& tables, const RowQuantities& row,
                  RowResult& result);

// A calculator's conversion of rows of numbers with fixed settings. `tables` must outlive it;
// the natural-gas calculator does not read them. It changes nothing as it converts, so many
// threads may use one at once.
class RowConverter {
  public:
    RowConverter(Calculator calculator, Settings settings, const VapourTables& tables);

    Calculator calculator() const { return calculator_; }
    const Settings& settings() const { return settings_; }

    RowResult calculate(const RowQuantities& quantities) const;
    // The same into `result`, for a loop that keeps one.
    void calculate(const RowQuantities& quantities, RowResult& result) const;

  private:
    Calculator calculator_;
    Settings settings_;
    RowSettings rows_;
    const VapourTables& tables_;
};

// A calculator's conversion of rows of texts with fixed settings: every cell read as the window
// reads its box (ReadBox, with the settings' separator first), the row then as RowConverter
// converts it. It remembers the last pressure text it read, since a column of pressures seldom
// changes from row to row; so each thread needs a RowCalculator of its own. `tables` must
// outlive it and are only read.
template <Calculator kCalculator>
class RowCalculator {
  public:
    RowCalculator(const Settings& settings, const VapourTables& tables)
        : settings_(settings), tables_(tables), decimalPoint_(settings.decimalPoint) {}

    // Inline, as every row of a file passes through it.
    void convert(const RowInputs& inputs, RowResult& result) {
        RowQuantities row;
        constexpr std::size_t kInputs = FieldsOf<kCalculator>::kInputs.size();
        for (std::size_t k = 0; k < kInputs; ++k) {
            if (!inputs.values[k].empty()) row.values[k] = ReadBox(inputs.values[k], decimalPoint_);
        }
        if (inputs.pressure) {
            // The text of the last row's pressure, read again only when it changes.
            if (!pressureRead_ || *inputs.pressure != pressureText_) {
                pressureText_.assign(*inputs.pressure);
                pressureValue_ = ReadBox(*inputs.pressure, decimalPoint_);
                pressureRead_ = true;
            }
            row.pressure = pressureValue_;
        }
        CalculateRow<kCalculator>(settings_, tables_, row, result);
    }

  private:
    RowSettings settings_;
    const VapourTables& tables_;
    char decimalPoint_;
    std::string pressureText_;  // the last pressure text of a row, and what it gave
    double pressureValue_ = 0;
    bool pressureRead_ = false;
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
