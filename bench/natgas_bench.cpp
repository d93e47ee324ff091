// The natural-gas conversions and one press of GO (validation and calculation, no window).
#include <benchmark/benchmark.h>

#include "calculators/natgas/lb_table.h"
#include "calculators/natgas/nat_gas.h"

namespace {

using namespace hygro::natgas;

class SilentMessenger final : public hygro::Messenger {
  public:
    hygro::MessageAnswer show(const hygro::Message&) override { return hygro::MessageAnswer::Ok; }
};

void BM_LbFromDp(benchmark::State& state) {
    double dewpoint = -40.0;
    int row = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LbFromDp(row, dewpoint));
        dewpoint = dewpoint >= 19.9 ? -40.0 : dewpoint + 0.37;
        row = row == kLbRows - 1 ? 0 : row + 1;
    }
}
BENCHMARK(BM_LbFromDp);

// The scan runs along the row: the top of the row is the longest search.
void BM_DpFromLb(benchmark::State& state) {
    const int column = static_cast<int>(state.range(0));
    const double lb = LbTableValue(0, column) - 0.01 * (column > 0);
    for (auto _ : state) benchmark::DoNotOptimize(DpFromLb(0, lb));
}
BENCHMARK(BM_DpFromLb)->Arg(1)->Arg(15)->Arg(30);

void BM_GoFromDewpoint(benchmark::State& state) {
    SilentMessenger messenger;
    NatGasState natGas;
    NatGasResults results;
    for (auto _ : state) {
        natGas.TempUnitF = 1;
        NatGasValidate("32", "", natGas, messenger);
        if (natGas.ReadyToCalculate()) NatGasCalculate(natGas, results, messenger);
        benchmark::DoNotOptimize(results);
    }
}
BENCHMARK(BM_GoFromDewpoint);

void BM_GoFromWaterContent(benchmark::State& state) {
    SilentMessenger messenger;
    NatGasState natGas;
    NatGasResults results;
    for (auto _ : state) {
        NatGasValidate("", "100", natGas, messenger);
        if (natGas.ReadyToCalculate()) NatGasCalculate(natGas, results, messenger);
        benchmark::DoNotOptimize(results);
    }
}
BENCHMARK(BM_GoFromWaterContent);

}  // namespace

BENCHMARK_MAIN();
