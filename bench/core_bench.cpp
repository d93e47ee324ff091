#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/vapour_tables.h"

namespace {

const std::string kData = std::string(HYGRO_SOURCE_DIR) + "/data/";

void BM_LoadBothTables(benchmark::State& state) {
    for (auto _ : state) {
        hygro::VapourTables tables;
        benchmark::DoNotOptimize(tables.LoadWaterTable(kData + "water.dat"));
        benchmark::DoNotOptimize(tables.LoadIceTable(kData + "ice.dat"));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LoadBothTables)->Unit(benchmark::kMicrosecond);

void BM_SvpWater(benchmark::State& state) {
    hygro::VapourTables tables;
    tables.LoadWaterTable(kData + "water.dat");
    double t = -99.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tables.SvpWater(t));
        t = t > 99.0 ? -99.0 : t + 0.37;
    }
}
BENCHMARK(BM_SvpWater);

// Through the order the loader recorded, as the calculators invert; InvertSvpScan below is the
// scan it replaced.
void BM_DewpointFromVp(benchmark::State& state) {
    hygro::VapourTables tables;
    tables.LoadWaterTable(kData + "water.dat");
    const double vp = tables.WaterSvp[static_cast<std::size_t>(state.range(0))] * 1.0001;
    for (auto _ : state) benchmark::DoNotOptimize(tables.DewpointFromVp(vp));
}
BENCHMARK(BM_DewpointFromVp)->Arg(100)->Arg(1000)->Arg(1999);

// The table parser alone, on a data file's bytes in memory; items are numbers.
void BM_ParseSvpTable(benchmark::State& state) {
    std::ifstream in(kData + "water.dat", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto _ : state) {
        hygro::SvpTable table{};
        benchmark::DoNotOptimize(hygro::ParseSvpTable(bytes, table));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * hygro::kTableSize);
}
BENCHMARK(BM_ParseSvpTable)->Unit(benchmark::kMicrosecond);

// One inversion just above a slot's value: the scan from the cold end, and the binary search
// over the order the loader records.
void BM_InvertSvpScan(benchmark::State& state) {
    hygro::VapourTables tables;
    tables.LoadWaterTable(kData + "water.dat");
    const double vp = tables.WaterSvp[static_cast<std::size_t>(state.range(0))] * 1.0001;
    for (auto _ : state) benchmark::DoNotOptimize(hygro::InvertSvp(tables.WaterSvp, vp));
}
BENCHMARK(BM_InvertSvpScan)->Arg(100)->Arg(1000)->Arg(1999);

void BM_InvertSvpSearch(benchmark::State& state) {
    hygro::VapourTables tables;
    tables.LoadWaterTable(kData + "water.dat");
    const double vp = tables.WaterSvp[static_cast<std::size_t>(state.range(0))] * 1.0001;
    for (auto _ : state) {
        benchmark::DoNotOptimize(hygro::InvertSvp(tables.WaterSvp, vp, tables.WaterOrder));
    }
}
BENCHMARK(BM_InvertSvpSearch)->Arg(100)->Arg(1000)->Arg(1999);

}  // namespace
