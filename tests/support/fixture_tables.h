#pragma once
// Small, exactly known vapour tables for tests, so expected values can be computed by hand
// instead of by the code under test.

#include <string>

#include "core/vapour_tables.h"

namespace hygro::test {

// A strictly increasing table with easy values: slot k holds base + step * k.
SvpTable LinearTable(double base, double step);

// The tables the program ships, read from the source tree's data folder (HYGRO_SOURCE_DIR).
VapourTables ShippedTables();

// Writes `text` to `path`; returns false if it cannot.
bool WriteFile(const std::string& path, const std::string& text);

// The text of a table file: one value per line.
std::string TableText(const SvpTable& table);

}  // namespace hygro::test
