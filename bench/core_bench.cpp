#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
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

// The result texts on the values a calculation gives: dewpoints and temperatures of -100 to
// 100 degrees, PPMV of 0.01 to 1e7 and vapour pressures of 0.001 to 1e5 Pa, spread evenly in
// their logarithm, of either sign for the temperatures. The values are drawn once (fixed seed)
// and cycled, so each call meets another value as a conversion of many rows does.
//
// Instructions per call: run one benchmark under callgrind, collecting only inside the format,
//   valgrind --tool=callgrind --toggle-collect='hygro::FormatFixed*'
//            ./core_bench --benchmark_filter=BM_FormatFixed/Dewpoint/2
// and divide the events collected by the calls to FormatFixed that callgrind_annotate
// --inclusive=yes --tree=caller reports.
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

template <typename Format>
void RunFormat(benchmark::State& state, const std::vector<double>& values, Format format) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(format(values[i]));
        if (++i == values.size()) i = 0;
    }
}

void BM_FormatFixed(benchmark::State& state, const std::vector<double>& (*values)()) {
    const int decimals = static_cast<int>(state.range(0));
    RunFormat(state, values(), [decimals](double v) { return hygro::FormatFixed(v, decimals); });
}
BENCHMARK_CAPTURE(BM_FormatFixed, Dewpoint, Dewpoints)->Arg(2)->Arg(3);
BENCHMARK_CAPTURE(BM_FormatFixed, Ppmv, Ppmv)->Arg(2)->Arg(3);

void BM_FormatGeneral(benchmark::State& state, const std::vector<double>& (*values)()) {
    RunFormat(state, values(), [](double v) { return hygro::FormatGeneral(v); });
}
BENCHMARK_CAPTURE(BM_FormatGeneral, VapourPressure, VapourPressures);

// The same into a caller's buffer, as an output line is written: no std::string.
void BM_FormatFixedTo(benchmark::State& state, const std::vector<double>& (*values)()) {
    const int decimals = static_cast<int>(state.range(0));
    char buf[hygro::FixedTextCapacity(3)];
    RunFormat(state, values(), [&](double v) {
        benchmark::DoNotOptimize(buf);
        return hygro::FormatFixedTo(buf, v, decimals);
    });
}
BENCHMARK_CAPTURE(BM_FormatFixedTo, Dewpoint, Dewpoints)->Arg(2)->Arg(3);
BENCHMARK_CAPTURE(BM_FormatFixedTo, Ppmv, Ppmv)->Arg(2)->Arg(3);

void BM_FormatGeneralTo(benchmark::State& state, const std::vector<double>& (*values)()) {
    char buf[hygro::kGeneralTextCapacity];
    RunFormat(state, values(), [&](double v) {
        benchmark::DoNotOptimize(buf);
        return hygro::FormatGeneralTo(buf, v);
    });
}
BENCHMARK_CAPTURE(BM_FormatGeneralTo, VapourPressure, VapourPressures);

// The numbers a CSV row holds.
void BM_ParseCNumber(benchmark::State& state) {
    static const char* const kTexts[] = {"10", "20.5", "-40", "1013.2", "14.7", "0", "-12.25"};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(hygro::ParseCNumber(kTexts[i]));
        i = i + 1 == std::size(kTexts) ? 0 : i + 1;
    }
}
BENCHMARK(BM_ParseCNumber);

void BM_ParseNumber(benchmark::State& state) {
    static const char* const kTexts[] = {"10", "20.5", "-40", "1013.2", "14.7", "0", "-12.25"};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(hygro::ParseNumber(kTexts[i], '.'));
        i = i + 1 == std::size(kTexts) ? 0 : i + 1;
    }
}
BENCHMARK(BM_ParseNumber);

}  // namespace
