#include "cli/conversion.h"

#include <charconv>

#include "calculators/common/boxes.h"
#include "calculators/natgas/lb_table.h"
#include "core/number_text.h"

namespace hygro::cli {
namespace {

constexpr auto kRhInputs = KeysOf(rh::kInputs);
constexpr auto kMoistureInputs = KeysOf(moisture::kInputs);
constexpr auto kNatGasInputs = KeysOf(natgas::kInputs);

constexpr auto kRhColumns = DescriptionsOf(rh::kResults);
constexpr auto kMoistureColumns = DescriptionsOf(moisture::kResults);
constexpr auto kNatGasColumns = DescriptionsOf(natgas::kResults);

// A row's cells read as the window reads its boxes, each into its quantity.
template <typename Inputs, typename Quantities, std::size_t N>
Quantities ReadCells(const RowInputs& row,
                     const std::array<InputField<Inputs, Quantities>, N>& fields,
                     char decimalPoint) {
    Quantities quantities;
    for (std::size_t k = 0; k < N; ++k) {
        quantities.*fields[k].quantity = ReadBox(row.values[k], decimalPoint);
    }
    return quantities;
}

// What a press of GO gave: the numbers behind the results, or its messages.
template <typename Values, typename Results, std::size_t N>
void Take(const CalculatorOutcome<Values>& press,
          const std::array<ResultField<Results, Values>, N>& fields, RowOutcome& outcome) {
    static_assert(N <= kMostResults);
    outcome.converted = press.converted();
    outcome.messageCount = 0;
    if (outcome.converted) {
        for (std::size_t k = 0; k < N; ++k) outcome.values[k] = press.values.*fields[k].value;
    } else {
        for (const Notice& notice : press.notices) {
            outcome.messages[outcome.messageCount++] = notice.text;
        }
    }
}

void Refuse(std::string_view message, RowOutcome& outcome) {
    outcome.converted = false;
    outcome.messages[0] = message;
    outcome.messageCount = 1;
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

std::optional<int> PressureRowOf(std::string_view psig, char decimalPoint) {
    const std::optional<double> value = ParseNumber(psig, decimalPoint);
    if (!value) return std::nullopt;
    static const auto pressures = [] {
        std::array<std::optional<double>, natgas::kPressureTexts.size()> numbers;
        for (std::size_t row = 0; row < numbers.size(); ++row) {
            numbers[row] = ParseCNumber(natgas::kPressureTexts[row]);
        }
        return numbers;
    }();
    for (std::size_t row = 0; row < pressures.size(); ++row) {
        if (pressures[row] == *value) return static_cast<int>(row);
    }
    return std::nullopt;
}

template <Calculator kCalculator>
RowCalculator<kCalculator>::RowCalculator(const Settings& settings, const VapourTables& tables)
    : tables_(tables),
      decimalPoint_(settings.decimalPoint),
      rh_{settings.unit, settings.pressureUnit, settings.reference},
      moisture_{settings.unit, settings.pressureUnit, settings.reference, settings.gas},
      natgas_{settings.unit, settings.pressureRow} {
    pressure_ = ReadBox(settings.pressure ? std::string_view(*settings.pressure)
                                          : AtmosphericText(settings.pressureUnit),
                        decimalPoint_);
    if constexpr (kCalculator == Calculator::NatGas) linePressureMessage_ = LinePressureMessage();
}

template <Calculator kCalculator>
void RowCalculator<kCalculator>::convert(const RowInputs& inputs, RowOutcome& outcome) {
    // The text of the last row's pressure, read again only when it changes.
    const auto sameAsLast = [&](std::string_view text) {
        if (pressureRead_ && text == pressureText_) return true;
        pressureText_.assign(text);
        pressureRead_ = true;
        return false;
    };
    if constexpr (kCalculator == Calculator::NatGas) {
        natgas::Settings settings = natgas_;
        if (inputs.pressure) {
            if (!sameAsLast(*inputs.pressure)) {
                pressureRow_ = PressureRowOf(*inputs.pressure, decimalPoint_);
            }
            if (!pressureRow_) return Refuse(linePressureMessage_, outcome);
            settings.pressureRow = *pressureRow_;
        }
        if (!inputs.values[0].empty() && !inputs.values[1].empty()) {
            return Refuse(kNatGasBothInputs, outcome);
        }
        Take(natgas::Convert(ReadCells(inputs, natgas::kInputs, decimalPoint_), settings, tables_),
             natgas::kResults, outcome);
    } else {
        double pressure = pressure_;
        if (inputs.pressure) {
            if (!sameAsLast(*inputs.pressure)) {
                pressureValue_ = ReadBox(*inputs.pressure, decimalPoint_);
            }
            pressure = pressureValue_;
        }
        if constexpr (kCalculator == Calculator::Rh) {
            rh::Quantities quantities = ReadCells(inputs, rh::kInputs, decimalPoint_);
            quantities.*rh::kPressureInput.quantity = pressure;
            Take(rh::Convert(quantities, rh_, tables_), rh::kResults, outcome);
        } else {
            moisture::Quantities quantities = ReadCells(inputs, moisture::kInputs, decimalPoint_);
            quantities.*moisture::kPressureInput.quantity = pressure;
            Take(moisture::Convert(quantities, moisture_, tables_), moisture::kResults, outcome);
        }
    }
}

template class RowCalculator<Calculator::Rh>;
template class RowCalculator<Calculator::Moisture>;
template class RowCalculator<Calculator::NatGas>;

namespace {

template <Calculator kCalculator>
Outcome ConvertTextsBy(const Settings& settings, const VapourTables& tables,
                       const RowInputs& inputs) {
    RowCalculator<kCalculator> calculator(settings, tables);
    RowOutcome row;
    calculator.convert(inputs, row);
    Outcome outcome;
    for (const std::string_view message : row.notices()) outcome.messages.emplace_back(message);
    if (row.converted) {
        const auto columns = ResultColumns(kCalculator);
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
