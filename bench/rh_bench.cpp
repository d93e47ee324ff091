// The relative-humidity calculator: one press of GO (validation, calculation, result texts) on
// the shipped tables, the same press through the numbers entry (Convert: no texts read or
// written, a fresh window's state each time), and its printed page drawn on an image and written
// as a PDF.
// Links hygro_rh, hygro_ui (through hygro_rh_window), hygro_test_support and
// benchmark::benchmark; main() is here because drawing text needs a QApplication.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>

#include "calculators/rh/rh_logic.h"
#include "calculators/rh/rh_print.h"
#include "tests/support/fixture_tables.h"
#include "ui/fonts.h"
#include "ui/printing.h"

namespace {

using namespace hygro;

class SilentMessenger final : public Messenger {
  public:
    MessageAnswer show(const Message&) override { return MessageAnswer::Ok; }
};

void RunGo(benchmark::State& bench, const rh::Inputs& inputs) {
    const VapourTables tables = test::ShippedTables();
    SilentMessenger messenger;
    rh::State state;
    state.units.Temperature = TempUnit::Celsius;
    for (auto _ : bench) {
        auto results = rh::Go(inputs, state, tables, messenger);
        benchmark::DoNotOptimize(results);
    }
}

// Dewpoint and temperature at the same pressure: four lookups, no inversion.
void BM_GoDewpointTemperature(benchmark::State& bench) {
    RunGo(bench, {"10", "20", "", "14.7"});
}
// Temperature and humidity at twice the pressure: four inversions searching the tables.
void BM_GoTemperatureHumidityScaled(benchmark::State& bench) {
    RunGo(bench, {"", "20", "50", "29.4"});
}

void RunConvert(benchmark::State& bench, const rh::Quantities& boxes) {
    const VapourTables tables = test::ShippedTables();
    const rh::Settings settings{.unit = TempUnit::Celsius};
    for (auto _ : bench) {
        rh::Outcome outcome = rh::Convert(boxes, settings, tables);
        benchmark::DoNotOptimize(outcome);
    }
}

void BM_ConvertDewpointTemperature(benchmark::State& bench) {
    RunConvert(bench, {10, 20, std::nan(""), 14.7});
}
void BM_ConvertTemperatureHumidityScaled(benchmark::State& bench) {
    RunConvert(bench, {std::nan(""), 20, 50, 29.4});
}

rh::PrintTexts FilledPage() {
    return {.inputs = {"10", "20", "", "14.7"},
            .tempUnit = "C",
            .pressUnit = "psia",
            .results = {"10.00", "20.00", "52.50", "12269.45", "1228.13338951", "2339.24916053",
                        "10.00", "20.00", "52.50", "12269.45", "1228.13338951", "2339.24916053"}};
}

// The page drawn on an A4 image at 300 dpi, as the renderer draws it on a printer.
void BM_RenderPageImage(benchmark::State& bench) {
    QImage image(2480, 3508, QImage::Format_RGB32);
    image.setDotsPerMeterX(11811);
    image.setDotsPerMeterY(11811);
    for (auto _ : bench) {
        const PrintPage page = rh::ResultsPage(FilledPage());
        image.fill(Qt::white);
        QPainter painter(&image);
        ui::RenderTextPage(page, painter, image);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The whole print command on a PDF printer: the document opened, drawn and written.
void BM_PrintPagePdf(benchmark::State& bench) {
    QTemporaryDir dir;
    ui::PdfPrinterProvider printer(dir.filePath(QStringLiteral("page.pdf")));
    SilentMessenger messenger;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(
            ui::PrintTextPage(rh::ResultsPage(FilledPage()), printer, messenger));
    }
}

BENCHMARK(BM_GoDewpointTemperature);
BENCHMARK(BM_GoTemperatureHumidityScaled);
BENCHMARK(BM_ConvertDewpointTemperature);
BENCHMARK(BM_ConvertTemperatureHumidityScaled);
BENCHMARK(BM_RenderPageImage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrintPagePdf)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ui::InstallFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
