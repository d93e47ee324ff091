// The natural-gas conversions and one press of GO (validation and calculation, no window).
#include <benchmark/benchmark.h>

#include "calculators/natgas/lb_table.h"
#include "calculators/natgas/natgas_logic.h"

namespace {

using namespace hygro::natgas;

class SilentMessenger final : public hygro::Messenger {
  public:
    // Answers Ok at once and drops the message, so a message raised by Go never holds up the timed
    // loop.
    hygro::MessageAnswer show(const hygro::Message&) override { return hygro::MessageAnswer::Ok; }
};

void BM_LbFromDp(benchmark::State& state) {
    double dewpoint = -40.0;
    int row = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LbFromDp(row, dewpoint));
        // Steps from -40.0 by 0.37 to about 19.94, the first value past 19.9, then starts again:
        // 163 dewpoints, with the row moving on at each call too.
        dewpoint = dewpoint >= 19.9 ? -40.0 : dewpoint + 0.37;
        row = row == kLbRows - 1 ? 0 : row + 1;
    }
}
BENCHMARK(BM_LbFromDp);

// The scan runs along the row: the top of the row is the longest search.
void BM_DpFromLb(benchmark::State& state) {
    const int column = static_cast<int>(state.range(0));
    // The comparison counts as 1 or 0: columns 1, 15 and 30 search for 0.01 less than their table
    // entry, while column 0 would use its entry unchanged.
    const double lb = LbTableValue(0, column) - 0.01 * (column > 0);
    for (auto _ : state) benchmark::DoNotOptimize(DpFromLb(0, lb));
}
BENCHMARK(BM_DpFromLb)->Arg(1)->Arg(15)->Arg(30);

void BM_GoFromDewpoint(benchmark::State& state) {
    SilentMessenger messenger;
    const hygro::VapourTables tables;
    State natGas;
    for (auto _ : state) {
        // Set on every pass, so each Go starts in Fahrenheit whatever the last one left in natGas.
        natGas.Temperature = hygro::TempUnit::Fahrenheit;
        benchmark::DoNotOptimize(Go({"32", "", {}}, natGas, tables, messenger));
    }
}
BENCHMARK(BM_GoFromDewpoint);

void BM_GoFromWaterContent(benchmark::State& state) {
    SilentMessenger messenger;
    const hygro::VapourTables tables;
    State natGas;
    for (auto _ : state) {
        // The input texts are built inside the loop, so their construction is part of the measured
        // time.
        benchmark::DoNotOptimize(Go({"", "100", {}}, natGas, tables, messenger));
    }
}
BENCHMARK(BM_GoFromWaterContent);

}  // namespace

BENCHMARK_MAIN();
