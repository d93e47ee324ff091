// Relative humidity over water at 20 degC for dewpoints from -10 to +20 degC, from the
// installed library: the vapour pressure tables and one press of GO of the relative-humidity
// calculator per row. A message the calculator shows is printed instead of the row.
//
//   dewpoint_table [TABLES_DIR]     (default: the tables installed with the library)
#include <cstdio>
#include <string>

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
    PrintingMessenger messenger;
    std::printf("dewpoint  %%RH at 20 degC\n");
    for (int dewpoint = -10; dewpoint <= 25; dewpoint += 5) {
        hygro::rh::State state;
        state.units.Temperature = hygro::TempUnit::Celsius;
        const hygro::rh::Inputs inputs{std::to_string(dewpoint), "20", "", "14.7"};
        std::printf("%8d", dewpoint);
        if (const auto results = hygro::rh::Go(inputs, state, tables, messenger, '.')) {
            std::printf("  %s\n", results->RhWater.c_str());
        }
    }
    return 0;
}
