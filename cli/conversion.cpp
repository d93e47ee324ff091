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

// A press of GO's outcome as a row's: the results by their position in the description, or
// its messages.
template <typename Values, typename Results, std::size_t N>
bool Take(const CalculatorOutcome<Values>& press,
          const std::array<ResultField<Results, Values>, N>& fields, RowValues& values,
          Notices& refused) {
    static_assert(N <= kMostResults);
    if (!press.converted()) {
        refused = press.notices;  // a press that is not converted says why
        return false;
    }
    for (std::size_t k = 0; k < N; ++k) values[k] = press.values.*fields[k].value;
    return true;
}

// The settings' boxes as a calculator's Quantities, from a row's numbers.
template <typename Quantities, typename Inputs, std::size_t N>
Quantities QuantitiesOf(const RowQuantities& row,
                        const std::array<InputField<Inputs, Quantities>, N>& fields) {
    Quantities quantities;
    for (std::size_t k = 0; k < N; ++k) quantities.*fields[k].quantity = row.values[k];
    return quantities;
}

// Room for one row's result texts: a result's text at its position's share.
using ResultTexts = std::array<char, kMostResults * kResultTextCapacity>;

std::string PressureListMessage() {
    return "pressure must be one of the line pressures " + LinePressureList() + " (psig)";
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

std::optional<int> PressureRowOf(double psig) {
    static const auto pressures = [] {
        std::array<std::optional<double>, natgas::kPressureTexts.size()> numbers;
        for (std::size_t row = 0; row < numbers.size(); ++row) {
            numbers[row] = ParseCNumber(natgas::kPressureTexts[row]);
        }
        return numbers;
    }();
    for (std::size_t row = 0; row < pressures.size(); ++row) {
        if (pressures[row] == psig) return static_cast<int>(row);
    }
    return std::nullopt;
}

std::optional<int> PressureRowOf(std::string_view psig) {
    return PressureRowOf(ReadBox(psig, '.'));
}

std::string NotANumber(std::string_view text) {
    return std::string("\"").append(text).append("\" is not a number");
}

std::string NotALinePressure(std::string_view psig) {
    return std::string(psig) + " is not one of the line pressures " + LinePressureList();
}

struct RowConverter::Impl {
    rh::Settings rh;
    moisture::Settings moisture;
    natgas::Settings natgas;
    double pressure = 0;  // the settings' pressure box, read
    std::string pressureListMessage = PressureListMessage();
    // The row at hand: its numbers or its messages, and its texts.
    RowValues values{};
    Notices refused;
    ResultTexts room;
};

RowConverter::RowConverter(Calculator calculator, Settings settings, const VapourTables& tables)
    : calculator_(calculator),
      settings_(std::move(settings)),
      tables_(tables),
      impl_(std::make_unique<Impl>()) {
    if (!settings_.pressure)
        settings_.pressure = std::string(AtmosphericText(settings_.pressureUnit));
    impl_->rh = {settings_.unit, settings_.pressureUnit, settings_.reference};
    impl_->moisture = {settings_.unit, settings_.pressureUnit, settings_.reference, settings_.gas};
    impl_->natgas = {settings_.unit, settings_.pressureRow};
    impl_->pressure = ReadBox(*settings_.pressure, '.');
}

RowConverter::~RowConverter() = default;

bool RowConverter::calculate(const RowQuantities& row, RowValues& values, Notices& refused) const {
    const Impl& impl = *impl_;
    switch (calculator_) {
        case Calculator::Rh: {
            rh::Quantities quantities = QuantitiesOf(row, rh::kInputs);
            quantities.*rh::kPressureInput.quantity = row.pressure.value_or(impl.pressure);
            return Take(rh::Convert(quantities, impl.rh, tables_), rh::kResults, values, refused);
        }
        case Calculator::Moisture: {
            moisture::Quantities quantities = QuantitiesOf(row, moisture::kInputs);
            quantities.*moisture::kPressureInput.quantity = row.pressure.value_or(impl.pressure);
            return Take(moisture::Convert(quantities, impl.moisture, tables_), moisture::kResults,
                        values, refused);
        }
        case Calculator::NatGas: {
            natgas::Settings settings = impl.natgas;
            const auto refuse = [&](std::string_view message) {
                refused = Notices();
                refused.add(message, "Input Error");
                return false;
            };
            if (row.pressure) {
                const std::optional<int> pressureRow = PressureRowOf(*row.pressure);
                if (!pressureRow) return refuse(impl.pressureListMessage);
                settings.pressureRow = *pressureRow;
            }
            // A cell that holds any text gives its box, a number or not.
            if (!IsEmptyBox(row.values[0]) && !IsEmptyBox(row.values[1])) {
                return refuse(kNatGasBothInputs);
            }
            return Take(natgas::Convert(QuantitiesOf(row, natgas::kInputs), settings, tables_),
                        natgas::kResults, values, refused);
        }
    }
    return false;  // no other calculator exists
}

void RowConverter::convert(const RowInputs& inputs, Outcome& outcome,
                           const std::function<void(const Outcome&)>& use) {
    RowQuantities row;
    const std::size_t count = InputNames(calculator_).size();
    for (std::size_t k = 0; k < count; ++k) row.values[k] = ReadBox(inputs.values[k], '.');
    if (inputs.pressure) row.pressure = ReadBox(*inputs.pressure, '.');
    RowValues& values = impl_->values;
    Notices& refused = impl_->refused;
    outcome.texts.clear();
    if (!calculate(row, values, refused)) {
        outcome.messages.resize(refused.size());
        for (std::size_t k = 0; k < refused.size(); ++k)
            outcome.messages[k].assign(refused[k].text);
    } else {
        outcome.messages.clear();
        const std::span<const ResultColumn> columns = ResultColumns(calculator_);
        for (std::size_t k = 0; k < columns.size(); ++k) {
            char* const start = impl_->room.data() + k * kResultTextCapacity;
            char* const end = settings_.fullPrecision
                                  ? std::to_chars(start, start + kResultTextCapacity, values[k]).ptr
                                  : FormatResultTo(start, columns[k].format, values[k], '.');
            outcome.texts.emplace_back(start, static_cast<std::size_t>(end - start));
        }
    }
    use(outcome);
}

}  // namespace hygro::cli
