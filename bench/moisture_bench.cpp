// One press of GO in the moisture-content calculator: validation and calculation on the shipped
// tables, read through their loaders so that the inversions search them as the program does.
// Links hygro_moisture, hygro_test_support and benchmark::benchmark.
#include <benchmark/benchmark.h>

#include "calculators/moisture/moisture_logic.h"
#include "tests/support/fixture_tables.h"

namespace {

using namespace hygro;

class SilentMessenger final : public Messenger {
  public:
    MessageAnswer show(const Message&) override { return MessageAnswer::Ok; }
};

void RunGo(benchmark::State& bench, const moisture::Inputs& inputs) {
    const VapourTables tables = test::ShippedTables();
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
// A PPMV near the top of the tables: inversions at the warm end.
void BM_GoPpmvHigh(benchmark::State& bench) {
    RunGo(bench, {"", "500000", "", "14.7"});
}

BENCHMARK(BM_GoDewpointSamePressure);
BENCHMARK(BM_GoDewpointScaled);
BENCHMARK(BM_GoPpmvHigh);

}  // namespace

BENCHMARK_MAIN();
