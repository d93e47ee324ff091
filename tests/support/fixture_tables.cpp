/*
 * Builds vapour tables from a simple formula or from the shipped data files, and turns a table
 * back into file text.
 */
#include "tests/support/fixture_tables.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace hygro::test {

SvpTable LinearTable(double base, double step) {
    SvpTable table{};
    for (int k = 0; k < kTableSize; ++k) table[k] = base + step * k;
    return table;
}

VapourTables ShippedTables() {
    const std::string dir = std::string(HYGRO_SOURCE_DIR) + "/data/";
    VapourTables tables;
    tables.LoadWaterTable(dir + "water.dat");
    tables.LoadIceTable(dir + "ice.dat");
    return tables;
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

std::string TableText(const SvpTable& table) {
    std::string text;
    char buf[40];
    for (double v : table) {
        // Seventeen significant digits let a double be read back as exactly the same value, and
        // the longest such number still fits the 40 bytes.
        std::snprintf(buf, sizeof buf, "%.17g\n", v);
        text += buf;
    }
    return text;
}

}  // namespace hygro::test
