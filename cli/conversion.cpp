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
                     const std::array<InputField<Inputs, Quantities>, N>& fields) {
    Quantities quantities;
    for (std::size_t k = 0; k < N; ++k) {
        quantities.*fields[k].quantity = ReadBox(row.values[k], '.');
    }
    return quantities;
}

// Room for one row's result texts: a result's text at its position's share.
using ResultTexts = std::array<char, kMostResults * kResultTextCapacity>;

// Hands over what a press of GO gave: the results in the formats of their boxes, or as the
// shortest texts that read back as their numbers with `fullPrecision`, written into `room`; or,
// when the press did not calculate every result, its messages.
template <typename Values, typename Results, std::size_t N>
void Take(const CalculatorOutcome<Values>& press,
          const std::array<ResultField<Results, Values>, N>& fields, bool fullPrecision,
          ResultTexts& room, Outcome& outcome, const std::function<void(const Outcome&)>& use) {
    static_assert(N <= kMostResults);
    outcome.texts.clear();
    if (!press.converted()) {
        outcome.messages.resize(press.notices.size());
        for (std::size_t k = 0; k < press.notices.size(); ++k) {
            outcome.messages[k].assign(press.notices[k].text);
        }
    } else {
        outcome.messages.clear();
        for (std::size_t k = 0; k < N; ++k) {
            const double value = press.values.*fields[k].value;
            char* const start = room.data() + k * kResultTextCapacity;
            char* const end = fullPrecision
                                  ? std::to_chars(start, start + kResultTextCapacity, value).ptr
                                  : FormatResultTo(start, fields[k].format, value, '.');
            outcome.texts.emplace_back(start, static_cast<std::size_t>(end - start));
        }
    }
    use(outcome);
}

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

std::optional<int> PressureRowOf(std::string_view psig) {
    const std::optional<double> value = ParseNumber(psig, '.');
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

struct RowConverter::Impl {
    rh::Settings rh;
    moisture::Settings moisture;
    natgas::Settings natgas;
    double pressure = 0;  // the settings' pressure box, read
    std::string pressureListMessage = PressureListMessage();
    ResultTexts room;  // the texts of the row at hand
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

void RowConverter::convert(const RowInputs& inputs, Outcome& outcome,
                           const std::function<void(const Outcome&)>& use) {
    Impl& impl = *impl_;
    const double pressure = inputs.pressure ? ReadBox(*inputs.pressure, '.') : impl.pressure;
    const bool full = settings_.fullPrecision;
    switch (calculator_) {
        case Calculator::Rh: {
            rh::Quantities quantities = ReadCells(inputs, rh::kInputs);
            quantities.*rh::kPressureInput.quantity = pressure;
            Take(rh::Convert(quantities, impl.rh, tables_), rh::kResults, full, impl.room, outcome,
                 use);
            break;
        }
        case Calculator::Moisture: {
            moisture::Quantities quantities = ReadCells(inputs, moisture::kInputs);
            quantities.*moisture::kPressureInput.quantity = pressure;
            Take(moisture::Convert(quantities, impl.moisture, tables_), moisture::kResults, full,
                 impl.room, outcome, use);
            break;
        }
        case Calculator::NatGas: {
            natgas::Settings settings = impl.natgas;
            const auto refuse = [&](std::string_view message) {
                outcome.texts.clear();
                outcome.messages.assign(1, std::string(message));
                use(outcome);
            };
            if (inputs.pressure) {
                const std::optional<int> row = PressureRowOf(*inputs.pressure);
                if (!row) return refuse(impl.pressureListMessage);
                settings.pressureRow = *row;
            }
            if (!inputs.values[0].empty() && !inputs.values[1].empty()) {
                return refuse(kNatGasBothInputs);
            }
            Take(natgas::Convert(ReadCells(inputs, natgas::kInputs), settings, tables_),
                 natgas::kResults, full, impl.room, outcome, use);
            break;
        }
    }
}

}  // namespace hygro::cli
