// Relative humidity over water at 20 degC for dewpoints from -10 to +25 degC, from the installed
// library, twice: through Go, one press of GO of the relative-humidity calculator per row with
// the texts a window shows and its messages through a Messenger; and through Convert, numbers in
// and numbers out, the messages coming back as values.
//
//   dewpoint_table [TABLES_DIR]     (default: the tables installed with the library)
#include <cstdio>
#include <string>

#include "calculators/rh/rh_fields.h"
#include "calculators/rh/rh_logic.h"
#include "core/messenger.h"
#include "core/vapour_tables.h"

namespace {

// The calculator's messages, printed; every one of them is an OK box.
class PrintingMessenger final : public hygro::Messenger {
  public:
    hygro::MessageAnswer show(const hygro::Message& message) override {
        std::printf("  (%s: %s)\n", message.title.c_str(), message.text.c_str());
        return message.defaultAnswer;
    }
};

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : HYGRO_TABLES_DIR;
    hygro::VapourTables tables;
    if (!tables.LoadWaterTable(dir + "/water.dat") || !tables.LoadIceTable(dir + "/ice.dat")) {
        std::fprintf(stderr, "dewpoint_table: cannot read the tables in %s\n", dir.c_str());
        return 2;
    }

    // Texts in, texts out: the boxes as typed, the results as the window's boxes show them. The
    // decimal separator is '.' unless Go is given another.
    PrintingMessenger messenger;
    std::printf("dewpoint  %%RH at 20 degC\n");
    for (int dewpoint = -10; dewpoint <= 25; dewpoint += 5) {
        hygro::rh::State state;
        state.units.Temperature = hygro::TempUnit::Celsius;
        const hygro::rh::Inputs inputs{std::to_string(dewpoint), "20", "", "14.7"};
        std::printf("%8d", dewpoint);
        if (const auto results = hygro::rh::Go(inputs, state, tables, messenger)) {
            std::printf("  %s\n", results->RhWater.c_str());
        }
    }

    // Numbers in, numbers out: a freshly opened window's press for each row, with nothing kept
    // from one row to the next. The humidity box stays empty (NaN).
    hygro::rh::Settings settings;
    settings.unit = hygro::TempUnit::Celsius;
    std::printf("\ndewpoint  %%RH at 20 degC, as numbers\n");
    for (int dewpoint = -10; dewpoint <= 25; dewpoint += 5) {
        hygro::rh::Quantities boxes;
        boxes.dewpoint = dewpoint;
        boxes.temperature = 20;
        boxes.pressure = 14.7;
        const hygro::rh::Outcome outcome = hygro::rh::Convert(boxes, settings, tables);
        std::printf("%8d", dewpoint);
        if (outcome.converted()) {
            // The number behind the box, and the box's own text of it.
            const double rh = outcome.values.RhWater;
            const auto& field = hygro::rh::kResults[hygro::IndexOf(
                hygro::rh::kResults, &hygro::rh::Values::RhWater)];  // "rh_over_water"
            std::printf("  %.6f  %s\n", rh, hygro::FormatResult(field.format, rh, '.').c_str());
        }
        for (const hygro::Notice& notice : outcome.notices) {
            std::printf("  (%.*s: %.*s)\n", static_cast<int>(notice.title.size()),
                        notice.title.data(), static_cast<int>(notice.text.size()),
                        notice.text.data());
        }
    }
    return 0;
}
