/*
 * Turns one row of box values into a calculator's results or messages, and supplies the names,
 * units and line pressures that columns and messages are built from. Numbers pass through
 * CalculateRow, which copies them into the calculator's Quantities, calls its Convert and takes
 * the values or the notices. RowConverter picks the calculator at run time for rows of numbers;
 * ConvertTexts does so for texts, which a RowCalculator reads and WriteResult formats. The
 * settings are read once into RowSettings, so a row adds only its own pressure, if it has one.
 */
#include "cli/conversion.h"

#include <charconv>

#include "calculators/common/boxes.h"
#include "calculators/natgas/lb_table.h"
#include "core/number_text.h"

namespace hygro::cli {
namespace {

// Namespace-scope constants, so the spans that InputNames and ResultColumns return into these
// arrays stay valid for the whole run.
constexpr auto kRhInputs = KeysOf(rh::kInputs);
constexpr auto kMoistureInputs = KeysOf(moisture::kInputs);
constexpr auto kNatGasInputs = KeysOf(natgas::kInputs);

constexpr auto kRhColumns = DescriptionsOf(rh::kResults);
constexpr auto kMoistureColumns = DescriptionsOf(moisture::kResults);
constexpr auto kNatGasColumns = DescriptionsOf(natgas::kResults);

// The settings' boxes as a calculator's Quantities, from a row's numbers.
template <typename Quantities, typename Inputs, std::size_t N>
Quantities QuantitiesOf(const RowQuantities& row,
                        const std::array<InputField<Inputs, Quantities>, N>& fields) {
    // Entry k of the description takes value k, so both must keep InputNames order. The pressure
    // is not among the entries: CalculateRow sets it afterwards for RH and moisture.
    Quantities quantities;
    for (std::size_t k = 0; k < N; ++k) quantities.*fields[k].quantity = row.values[k];
    return quantities;
}

// What a press of GO gave: the numbers behind the results, or its messages (a press that is not
// converted says why).
template <typename Values, typename Results, std::size_t N>
void Take(const CalculatorOutcome<Values>& press,
          const std::array<ResultField<Results, Values>, N>& fields, RowResult& result) {
    // The values go into RowResult's fixed array, which has room for kMostResults.
    static_assert(N <= kMostResults);
    if (press.converted()) {
        // A caller may reuse one result for many rows, and empty notices are what make converted()
        // true, so those of the row before must go.
        result.notices.clear();
        for (std::size_t k = 0; k < N; ++k) result.values[k] = press.values.*fields[k].value;
    } else {
        // The values are left as they were, perhaps from an earlier row, so they may be read only
        // after converted() holds.
        result.notices = press.notices;
    }
}

// Leaves the single message as the whole outcome. Both callers pass texts that outlast the row: a
// constant, and the one kept in RowSettings.
void Refuse(std::string_view message, RowResult& result) {
    result.notices.clear();
    result.notices.add(message, "Input Error");
}

}  // namespace

std::span<const std::string_view> InputNames(Calculator calculator) {
    switch (calculator) {
        case Calculator::Rh:
            return kRhInputs;
        case Calculator::Moisture:
            return kMoistureInputs;
        case Calculator::NatGas:
            return kNatGasInputs;
    }
    return {};
}

std::span<const ResultColumn> ResultColumns(Calculator calculator) {
    switch (calculator) {
        case Calculator::Rh:
            return kRhColumns;
        case Calculator::Moisture:
            return kMoistureColumns;
        case Calculator::NatGas:
            return kNatGasColumns;
    }
    return {};
}

// Only a temperature's unit follows the settings; a pressure result is named Pa whatever the
// pressure unit of the inputs.
std::string_view UnitText(ResultUnit unit, TempUnit temperature) {
    switch (unit) {
        case ResultUnit::None:
            return {};
        case ResultUnit::Temperature:
            return temperature == TempUnit::Celsius ? "degC" : "degF";
        case ResultUnit::Percent:
            return "%";
        case ResultUnit::Pascal:
            return "Pa";
    }
    return {};
}

std::string ColumnName(const ResultColumn& column, TempUnit unit) {
    std::string name(column.key);
    // Handled apart because UnitText gives the sign "%", which a column name spells as pct. A
    // result without a unit keeps its bare key, with no underscore after it.
    if (column.unit == ResultUnit::Percent) return name + "_pct";
    if (column.unit != ResultUnit::None) name.append("_").append(UnitText(column.unit, unit));
    return name;
}

std::string LinePressureList() {
    std::string list;
    for (const std::string_view p : natgas::kPressureTexts)
        list.append(list.empty() ? "" : ", ").append(p);
    return list;
}

std::string LinePressureMessage() {
    return "pressure must be one of the line pressures " + LinePressureList() + " (psig)";
}

std::optional<int> PressureRowOf(double psig) {
    // Parsed once, at the first call; the language makes this initialisation safe when several
    // threads arrive together. The order is that of kPressureTexts, so an index here serves as a
    // pressureRow.
    static const auto pressures = [] {
        std::array<std::optional<double>, natgas::kPressureTexts.size()> numbers;
        for (std::size_t row = 0; row < numbers.size(); ++row) {
            numbers[row] = ParseCNumber(natgas::kPressureTexts[row]);
        }
        return numbers;
    }();
    for (std::size_t row = 0; row < pressures.size(); ++row) {
        // The match is exact. In a list that starts 0, 10, a psig of 10 gives row 1, while 7
        // matches nothing and ends in nullopt. NaN equals no number, so an empty box has no row
        // either.
        if (pressures[row] == psig) return static_cast<int>(row);
    }
    return std::nullopt;
}

std::optional<int> PressureRowOf(std::string_view psig, char decimalPoint) {
    return PressureRowOf(ReadBox(psig, decimalPoint));
}

std::string NotANumber(std::string_view text) {
    return std::string("\"").append(text).append("\" is not a number");
}

std::string NotALinePressure(std::string_view psig) {
    return std::string(psig) + " is not one of the line pressures " + LinePressureList();
}

// The pressure box, or the atmospheric text when there is none, is read here once instead of for
// each row. The line pressure message is also built here, so that refusing a row need not put the
// list together again.
RowSettings::RowSettings(const Settings& settings)
    : rh{settings.unit, settings.pressureUnit, settings.reference},
      moisture{settings.unit, settings.pressureUnit, settings.reference, settings.gas},
      natgas{settings.unit, settings.pressureRow},
      pressure(ReadBox(settings.pressure ? std::string_view(*settings.pressure)
                                         : AtmosphericText(settings.pressureUnit),
                       settings.decimalPoint)),
      linePressureMessage(LinePressureMessage()) {}

template <Calculator kCalculator>
void CalculateRow(const RowSettings& settings, const VapourTables& tables, const RowQuantities& row,
                  RowResult& result) {
    if constexpr (kCalculator == Calculator::Rh) {
        rh::Quantities quantities = QuantitiesOf(row, rh::kInputs);
        // Only an absent pressure falls back to the settings'. A pressure cell that is present but
        // empty arrives as NaN, which counts as a value and goes to Convert as it is.
        quantities.*rh::kPressureInput.quantity = row.pressure.value_or(settings.pressure);
        Take(rh::Convert(quantities, settings.rh, tables), rh::kResults, result);
    } else if constexpr (kCalculator == Calculator::Moisture) {
        moisture::Quantities quantities = QuantitiesOf(row, moisture::kInputs);
        quantities.*moisture::kPressureInput.quantity = row.pressure.value_or(settings.pressure);
        Take(moisture::Convert(quantities, settings.moisture, tables), moisture::kResults, result);
    } else {
        // A copy, since the row's line pressure must hold for this row alone and the settings are
        // shared by all rows.
        natgas::Settings natgas = settings.natgas;
        if (row.pressure) {
            const std::optional<int> pressureRow = PressureRowOf(*row.pressure);
            // Checked before the two boxes, so a row with an unlisted pressure and both inputs
            // gets only the pressure message.
            if (!pressureRow) return Refuse(settings.linePressureMessage, result);
            natgas.pressureRow = *pressureRow;
        }
        // A cell that holds any text gives its box, a number or not.
        if (!IsEmptyBox(row.values[0]) && !IsEmptyBox(row.values[1])) {
            return Refuse(kNatGasBothInputs, result);
        }
        Take(natgas::Convert(QuantitiesOf(row, natgas::kInputs), natgas, tables), natgas::kResults,
             result);
    }
}

// The template's body is in this source file, while RowCalculator calls it from the header, so
// each calculator needs its instantiation here for other files to link.
template void CalculateRow<Calculator::Rh>(const RowSettings&, const VapourTables&,
                                           const RowQuantities&, RowResult&);
template void CalculateRow<Calculator::Moisture>(const RowSettings&, const VapourTables&,
                                                 const RowQuantities&, RowResult&);
template void CalculateRow<Calculator::NatGas>(const RowSettings&, const VapourTables&,
                                               const RowQuantities&, RowResult&);

// rows_ is built from the member settings_, as the parameter has been moved from by then. This
// relies on settings_ being declared before rows_ in the class.
RowConverter::RowConverter(Calculator calculator, Settings settings, const VapourTables& tables)
    : calculator_(calculator), settings_(std::move(settings)), rows_(settings_), tables_(tables) {}

void RowConverter::calculate(const RowQuantities& quantities, RowResult& result) const {
    switch (calculator_) {
        case Calculator::Rh:
            return CalculateRow<Calculator::Rh>(rows_, tables_, quantities, result);
        case Calculator::Moisture:
            return CalculateRow<Calculator::Moisture>(rows_, tables_, quantities, result);
        case Calculator::NatGas:
            return CalculateRow<Calculator::NatGas>(rows_, tables_, quantities, result);
    }
}

RowResult RowConverter::calculate(const RowQuantities& quantities) const {
    RowResult result;
    calculate(quantities, result);
    return result;
}

namespace {

template <Calculator kCalculator>
Outcome ConvertTextsBy(const Settings& settings, const VapourTables& tables,
                       const RowInputs& inputs) {
    // Must stay alive until the messages are copied below, since a notice's text may lie in the
    // settings this object holds.
    RowCalculator<kCalculator> calculator(settings, tables);
    RowResult row;
    calculator.convert(inputs, row);
    Outcome outcome;
    for (const Notice& notice : row.notices) outcome.messages.emplace_back(notice.text);
    if (row.converted()) {
        const auto columns = ResultColumns(kCalculator);
        // One buffer serves every result: WriteResult returns the end of what it wrote, and the
        // text is copied out before the next is written.
        char text[kResultTextCapacity];
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const char* end = WriteResult(text, columns[k], row.values[k], settings.fullPrecision,
                                          settings.decimalPoint);
            outcome.texts.emplace_back(static_cast<const char*>(text), end);
        }
    }
    return outcome;
}

}  // namespace

Outcome ConvertTexts(Calculator calculator, const Settings& settings, const VapourTables& tables,
                     const RowInputs& inputs) {
    switch (calculator) {
        case Calculator::Rh:
            return ConvertTextsBy<Calculator::Rh>(settings, tables, inputs);
        case Calculator::Moisture:
            return ConvertTextsBy<Calculator::Moisture>(settings, tables, inputs);
        case Calculator::NatGas:
            return ConvertTextsBy<Calculator::NatGas>(settings, tables, inputs);
    }
    return {};
}

}  // namespace hygro::cli
