// One press of GO in the moisture-content calculator: validation and calculation, with the
// inversions scanning tables of the shipped size. Links hygro_moisture and benchmark::benchmark.
#include <benchmark/benchmark.h>

#include <cmath>

#include "calculators/moisture/moisture_logic.h"

namespace {

using namespace hygro;

class SilentMessenger final : public Messenger {
  public:
    MessageAnswer show(const Message&) override { return MessageAnswer::Ok; }
};

// Strictly increasing tables spanning the shipped range, about 0.0036 Pa at -100 degC to
// 101 kPa at +100 degC.
VapourTables Tables() {
    VapourTables tables;
    for (int k = 0; k < kTableSize; ++k) {
        tables.WaterSvp[k] = 0.0036 * std::pow(101419.0 / 0.0036, k / 2000.0);
        tables.IceSvp[k] = 0.0014 * std::pow(101419.0 / 0.0014, k / 2000.0);
    }
    return tables;
}

void RunGo(benchmark::State& bench, const moisture::Inputs& inputs) {
    const VapourTables tables = Tables();
    SilentMessenger messenger;
    moisture::State state;
    state.units.Temperature = TempUnit::Celsius;
    for (auto _ : bench) {
        auto results = moisture::Go(inputs, state, tables, messenger);
        benchmark::DoNotOptimize(results);
    }
}

// Dewpoint at the same pressure: lookups only.
void BM_GoDewpointSamePressure(benchmark::State& bench) {
    RunGo(bench, {"10", "", "", "14.7"});
}
// Dewpoint at twice the pressure: lookups and both inversions.
void BM_GoDewpointScaled(benchmark::State& bench) {
    RunGo(bench, {"10", "", "", "29.4"});
}
// A PPMV near the top of the tables: the longest scans.
void BM_GoPpmvHigh(benchmark::State& bench) {
    RunGo(bench, {"", "500000", "", "14.7"});
}

BENCHMARK(BM_GoDewpointSamePressure);
BENCHMARK(BM_GoDewpointScaled);
BENCHMARK(BM_GoPpmvHigh);

}  // namespace

BENCHMARK_MAIN();
