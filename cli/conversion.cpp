#include "cli/conversion.h"

#include <charconv>

#include "calculators/moisture/moisture_logic.h"
#include "calculators/natgas/lb_table.h"
#include "calculators/natgas/natgas_logic.h"
#include "calculators/rh/rh_logic.h"
#include "core/messenger.h"
#include "core/number_text.h"

namespace hygro::cli {
namespace {

constexpr std::array<std::string_view, 3> kRhInputs{"dewpoint", "temperature", "rh"};
constexpr std::array<std::string_view, 3> kMoistureInputs{"dewpoint", "ppmv", "ppmw"};
constexpr std::array<std::string_view, 2> kNatGasInputs{"dewpoint", "lbmmscf"};

using U = ResultUnit;
constexpr std::array<ResultColumn, 12> kRhColumns{{
    {"Dewpoint over water", "dewpoint_over_water", U::Temperature},
    {"Temperature over water", "temperature_over_water", U::Temperature},
    {"%RH over water", "rh_over_water", U::Percent},
    {"PPMV over water", "ppmv_over_water", U::None},
    {"WVP over water", "wvp_over_water", U::Pascal},
    {"SWVP over water", "swvp_over_water", U::Pascal},
    {"Frostpoint over ice", "frostpoint_over_ice", U::Temperature},
    {"Temperature over ice", "temperature_over_ice", U::Temperature},
    {"%RH over ice", "rh_over_ice", U::Percent},
    {"PPMV over ice", "ppmv_over_ice", U::None},
    {"WVP over ice", "wvp_over_ice", U::Pascal},
    {"SWVP over ice", "swvp_over_ice", U::Pascal},
}};
constexpr std::array<ResultColumn, 6> kMoistureColumns{{
    {"Dewpoint over water", "dewpoint_over_water", U::Temperature},
    {"PPMV over water", "ppmv_over_water", U::None},
    {"PPMW over water", "ppmw_over_water", U::None},
    {"Frostpoint over ice", "frostpoint_over_ice", U::Temperature},
    {"PPMV over ice", "ppmv_over_ice", U::None},
    {"PPMW over ice", "ppmw_over_ice", U::None},
}};
constexpr std::array<ResultColumn, 4> kNatGasColumns{{
    {"Dewpoint", "dewpoint", U::Temperature},
    {"Lbmmscf", "water_content_lbmmscf", U::None},
    {"ppm(mol)", "water_content_ppm_mol", U::None},
    {"mg/m3", "water_content_mg_m3", U::None},
}};

// The result boxes and the numbers behind them, in the columns' order.
template <typename Results, typename Values>
struct Boxes {
    std::string Results::*text;
    double Values::*value;
};
using RhBox = Boxes<rh::Results, rh::Values>;
constexpr std::array<RhBox, 12> kRhBoxes{{
    {&rh::Results::DpWater, &rh::Values::DpWater},
    {&rh::Results::TempWater, &rh::Values::TempWater},
    {&rh::Results::RhWater, &rh::Values::RhWater},
    {&rh::Results::PpmvWater, &rh::Values::PpmvWater},
    {&rh::Results::WvpWater, &rh::Values::WvpWater},
    {&rh::Results::SwvpWater, &rh::Values::SwvpWater},
    {&rh::Results::DpIce, &rh::Values::DpIce},
    {&rh::Results::TempIce, &rh::Values::TempIce},
    {&rh::Results::RhIce, &rh::Values::RhIce},
    {&rh::Results::PpmvIce, &rh::Values::PpmvIce},
    {&rh::Results::WvpIce, &rh::Values::WvpIce},
    {&rh::Results::SwvpIce, &rh::Values::SwvpIce},
}};
using MoistureBox = Boxes<moisture::Results, moisture::Values>;
constexpr std::array<MoistureBox, 6> kMoistureBoxes{{
    {&moisture::Results::DpWater, &moisture::Values::DpWater},
    {&moisture::Results::PpmvWater, &moisture::Values::PpmvWater},
    {&moisture::Results::PpmwWater, &moisture::Values::PpmwWater},
    {&moisture::Results::DpIce, &moisture::Values::DpIce},
    {&moisture::Results::PpmvIce, &moisture::Values::PpmvIce},
    {&moisture::Results::PpmwIce, &moisture::Values::PpmwIce},
}};
using NatGasBox = Boxes<natgas::Results, natgas::Values>;
constexpr std::array<NatGasBox, 4> kNatGasBoxes{{
    {&natgas::Results::DpOut, &natgas::Values::DpOut},
    {&natgas::Results::LbOut, &natgas::Values::LbOut},
    {&natgas::Results::ppmmol, &natgas::Values::ppmmol},
    {&natgas::Results::mgm3, &natgas::Values::mgm3},
}};

// The window's message boxes, as the texts of an error column: every box is an OK box.
class CollectingMessenger final : public Messenger {
  public:
    std::vector<std::string>* texts = nullptr;
    MessageAnswer show(const Message& message) override {
        texts->push_back(message.text);
        return message.defaultAnswer;
    }
};

// Hands over the results of a press of GO, or the messages when the window refused or emptied
// its results. Full precision texts are kept in `precise`.
template <std::size_t N, typename Results, typename Values>
void Take(const std::optional<Results>& results, const Values& values, bool fullPrecision,
          const std::array<Boxes<Results, Values>, N>& boxes, std::array<std::string, 12>& precise,
          Outcome& outcome, const std::function<void(const Outcome&)>& use) {
    outcome.texts.clear();
    if (!outcome.messages.empty() || !results) {
        // GO refuses only with a message; should it ever not, the row still says so.
        if (outcome.messages.empty()) outcome.messages.emplace_back("not converted");
    } else {
        for (std::size_t i = 0; i < N; ++i) {
            if (fullPrecision) {
                // Into the kept string, whose storage serves row after row.
                char buf[32];
                const auto end = std::to_chars(buf, buf + sizeof buf, values.*boxes[i].value).ptr;
                precise[i].assign(buf, end);
                outcome.texts.emplace_back(precise[i]);
            } else {
                outcome.texts.emplace_back((*results).*boxes[i].text);
            }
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
    std::string name(column.name);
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
    CollectingMessenger messenger;
    rh::Inputs rhInputs;
    rh::State rhState;
    moisture::Inputs moistureInputs;
    moisture::State moistureState;
    natgas::Inputs natgasInputs;
    natgas::State natgasState;
    std::string pressureListMessage = PressureListMessage();
    std::array<std::string, 12> precise;
};

RowConverter::RowConverter(Calculator calculator, Settings settings, const VapourTables& tables)
    : calculator_(calculator),
      settings_(std::move(settings)),
      tables_(tables),
      impl_(std::make_unique<Impl>()) {
    if (!settings_.pressure)
        settings_.pressure = std::string(AtmosphericText(settings_.pressureUnit));
    UnitState units;
    units.Temperature = settings_.unit;
    units.Pressure = settings_.pressureUnit;
    units.Reference = settings_.reference;
    impl_->rhState.units = units;
    impl_->moistureState.units = units;
    moisture::SelectGas(impl_->moistureState, settings_.gas);
    impl_->natgasState.Temperature = settings_.unit;
    impl_->natgasState.PressureRow = settings_.pressureRow;
}

RowConverter::~RowConverter() = default;

void RowConverter::convert(const RowInputs& inputs, Outcome& outcome,
                           const std::function<void(const Outcome&)>& use) {
    Impl& impl = *impl_;
    outcome.messages.clear();
    impl.messenger.texts = &outcome.messages;
    const std::string_view pressure = inputs.pressure ? *inputs.pressure : *settings_.pressure;
    const bool full = settings_.fullPrecision;
    switch (calculator_) {
        case Calculator::Rh: {
            rh::Inputs& in = impl.rhInputs;
            in.dewpoint.assign(inputs.values[0]);
            in.temperature.assign(inputs.values[1]);
            in.humidity.assign(inputs.values[2]);
            in.pressure.assign(pressure);
            rh::State state = impl.rhState;
            rh::Values values{};
            const auto results =
                rh::Go(in, state, tables_, impl.messenger, '.', full ? &values : nullptr);
            Take(results, values, full, kRhBoxes, impl.precise, outcome, use);
            break;
        }
        case Calculator::Moisture: {
            moisture::Inputs& in = impl.moistureInputs;
            in.dewpoint.assign(inputs.values[0]);
            in.ppmv.assign(inputs.values[1]);
            in.ppmw.assign(inputs.values[2]);
            in.pressure.assign(pressure);
            moisture::State state = impl.moistureState;
            moisture::Values values{};
            const auto results =
                moisture::Go(in, state, tables_, impl.messenger, '.', full ? &values : nullptr);
            Take(results, values, full, kMoistureBoxes, impl.precise, outcome, use);
            break;
        }
        case Calculator::NatGas: {
            natgas::State state = impl.natgasState;
            const auto refuse = [&](std::string_view message) {
                outcome.texts.clear();
                outcome.messages.emplace_back(message);
                use(outcome);
            };
            if (inputs.pressure) {
                const std::optional<int> row = PressureRowOf(*inputs.pressure);
                if (!row) return refuse(impl.pressureListMessage);
                state.PressureRow = *row;
            }
            if (!inputs.values[0].empty() && !inputs.values[1].empty()) {
                return refuse(kNatGasBothInputs);
            }
            natgas::Inputs& in = impl.natgasInputs;
            in.dewpoint.assign(inputs.values[0]);
            in.lb.assign(inputs.values[1]);
            natgas::Values values{};
            const auto results =
                natgas::Go(in, state, tables_, impl.messenger, '.', full ? &values : nullptr);
            Take(results, values, full, kNatGasBoxes, impl.precise, outcome, use);
            break;
        }
    }
}

}  // namespace hygro::cli
