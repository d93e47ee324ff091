#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/number_text.h"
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

// Through the order the loader recorded, as the calculators invert; BM_InvertSvpScan below
// times the scan it replaced.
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

// The result texts on the values a calculation gives: dewpoints and temperatures of -100 to
// 100 degrees, PPMV of 0.01 to 1e7 and vapour pressures of 0.001 to 1e5 Pa, spread evenly in
// their logarithm, of either sign for the temperatures. The values are drawn once (fixed seed)
// and cycled, so each call meets another value as a conversion of many rows does. Each format
// beside its reference, the formatter it replaced.
//
// Instructions per call: one benchmark under callgrind, collecting only inside the function,
//   valgrind --tool=callgrind --toggle-collect='hygro::FormatFixedTo(char*, double, int, char)'
//            ./core_bench --benchmark_filter=BM_FormatFixedTo/Dewpoint/2
// then the events collected divided by the calls that callgrind_annotate --tree=caller reports.
// Name the function whole: a pattern that also matches a function it calls (FormatFixed* for
// FormatFixed, which calls FormatFixedTo) turns the collection off again inside that one.
std::vector<double> Values(double low, double high, bool signs) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> logarithm(std::log10(low), std::log10(high));
    std::vector<double> values(4096);
    for (double& v : values) {
        v = std::pow(10.0, logarithm(random));
        if (signs && random() % 2 != 0) v = -v;
    }
    return values;
}

const std::vector<double>& Dewpoints() {
    static const std::vector<double> values = Values(0.01, 100, true);
    return values;
}
const std::vector<double>& Ppmv() {
    static const std::vector<double> values = Values(0.01, 1e7, false);
    return values;
}
const std::vector<double>& VapourPressures() {
    static const std::vector<double> values = Values(0.001, 1e5, false);
    return values;
}

// Calls `f` on each of `values` in turn.
template <typename Values, typename F>
void Cycle(benchmark::State& state, const Values& values, F f) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(values[i]));
        if (++i == std::size(values)) i = 0;
    }
}

using FixedFormat = std::string (*)(double, int, char);
using GeneralFormat = std::string (*)(double, char);

void BM_FormatFixed(benchmark::State& state, FixedFormat format,
                    const std::vector<double>& (*values)()) {
    const int decimals = static_cast<int>(state.range(0));
    Cycle(state, values(), [&](double v) { return format(v, decimals, '.'); });
}
BENCHMARK_CAPTURE(BM_FormatFixed, Dewpoint, hygro::FormatFixed, Dewpoints)->Arg(2)->Arg(3);
BENCHMARK_CAPTURE(BM_FormatFixed, Ppmv, hygro::FormatFixed, Ppmv)->Arg(2)->Arg(3);
BENCHMARK_CAPTURE(BM_FormatFixed, DewpointReference, hygro::FormatFixedReference, Dewpoints)
    ->Arg(2)
    ->Arg(3);
BENCHMARK_CAPTURE(BM_FormatFixed, PpmvReference, hygro::FormatFixedReference, Ppmv)->Arg(2)->Arg(3);

void BM_FormatGeneral(benchmark::State& state, GeneralFormat format,
                      const std::vector<double>& (*values)()) {
    Cycle(state, values(), [&](double v) { return format(v, '.'); });
}
BENCHMARK_CAPTURE(BM_FormatGeneral, VapourPressure, hygro::FormatGeneral, VapourPressures);
BENCHMARK_CAPTURE(BM_FormatGeneral, VapourPressureReference, hygro::FormatGeneralReference,
                  VapourPressures);

// The same into a caller's buffer, as an output line is written: no std::string.
void BM_FormatFixedTo(benchmark::State& state, const std::vector<double>& (*values)()) {
    const int decimals = static_cast<int>(state.range(0));
    char buf[hygro::FixedTextCapacity(3)];
    Cycle(state, values(), [&](double v) {
        benchmark::DoNotOptimize(buf);
        return hygro::FormatFixedTo(buf, v, decimals);
    });
}
BENCHMARK_CAPTURE(BM_FormatFixedTo, Dewpoint, Dewpoints)->Arg(2)->Arg(3);
BENCHMARK_CAPTURE(BM_FormatFixedTo, Ppmv, Ppmv)->Arg(2)->Arg(3);

void BM_FormatGeneralTo(benchmark::State& state, const std::vector<double>& (*values)()) {
    char buf[hygro::kGeneralTextCapacity];
    Cycle(state, values(), [&](double v) {
        benchmark::DoNotOptimize(buf);
        return hygro::FormatGeneralTo(buf, v);
    });
}
BENCHMARK_CAPTURE(BM_FormatGeneralTo, VapourPressure, VapourPressures);

// The numbers a CSV row holds. The double alone goes on: an optional handed to DoNotOptimize
// whole is written in two halves and read back as one, a stall of several nanoseconds.
constexpr std::string_view kRowNumbers[] = {"10", "20.5", "-40", "1013.2", "14.7", "0", "-12.25"};

void BM_ParseCNumber(benchmark::State& state) {
    Cycle(state, kRowNumbers,
          [](std::string_view text) { return hygro::ParseCNumber(text).value_or(0); });
}
BENCHMARK(BM_ParseCNumber);

void BM_ParseNumber(benchmark::State& state) {
    Cycle(state, kRowNumbers,
          [](std::string_view text) { return hygro::ParseNumber(text, '.').value_or(0); });
}
BENCHMARK(BM_ParseNumber);

}  // namespace
