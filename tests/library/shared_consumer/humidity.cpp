// Relative humidity over water from a dewpoint and a temperature in degC at atmospheric
// pressure, behind a plain C function of a shared library.
#include <string>

#include "calculators/rh/rh_logic.h"
#include "core/vapour_tables.h"

extern "C" double RelativeHumidity(const char* tablesDir, double dewpoint, double temperature) {
    hygro::VapourTables tables;
    const std::string dir = tablesDir;
    if (!tables.LoadWaterTable(dir + "/water.dat") || !tables.LoadIceTable(dir + "/ice.dat")) {
        return -1;
    }
    hygro::rh::Quantities boxes;
    boxes.dewpoint = dewpoint;
    boxes.temperature = temperature;
    boxes.pressure = 14.7;
    const hygro::rh::Outcome outcome =
        hygro::rh::Convert(boxes, {.unit = hygro::TempUnit::Celsius}, tables);
    return outcome.converted() ? outcome.values.RhWater : -2;
}
