// The shipped data files are what the generator writes, and hold the published values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/vapour_tables.h"
#include "tests/support/fixture_tables.h"
#include "tools/svp_formula.h"

namespace hygro {
namespace {

std::string Source(const std::string& relative) {
    return std::string(HYGRO_SOURCE_DIR) + "/" + relative;
}

TEST(DataFiles, RegeneratedFilesMatchTheShippedOnes) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "hygro-gen-XXXXXX").string();
    const std::string dir = mkdtemp(tmpl.data());
    const std::string generator = HYGRO_GENERATOR;
    ASSERT_EQ(std::system((generator + " " + dir).c_str()), 0);
    // Value by value to one unit in the twelfth digit written: the maths library may round a
    // last bit differently on another processor, which can move a printed twelfth digit.
    for (const char* name : {"water.dat", "ice.dat"}) {
        SvpTable generated{}, shipped{};
        ASSERT_TRUE(LoadSvpTable(dir + "/" + name, generated)) << name;
        ASSERT_TRUE(LoadSvpTable(Source(std::string("data/") + name), shipped)) << name;
        for (int k = 0; k < kTableSize; ++k) {
            ASSERT_NEAR(generated[k], shipped[k], 1e-11 * shipped[k]) << name << " slot " << k;
        }
        std::remove((dir + "/" + name).c_str());
    }
    std::remove(dir.c_str());
}

TEST(DataFiles, HoldThePublishedValues) {
    const VapourTables t = test::ShippedTables();
    const auto near = [](double actual, double expected) {
        EXPECT_NEAR(actual, expected, 6e-6 * expected);
    };
    near(t.WaterSvp[1200], 2339.25);
    near(t.WaterSvp[2000], 101419);
    near(t.WaterSvp[0], 0.00362162);
    near(tools::SonntagWater(0.01), 611.657);
    near(t.IceSvp[800], 103.239);
    near(t.IceSvp[600], 12.8370);
    near(t.IceSvp[0], 0.00140207);
    // Over ice up to 0.0 degC, over water above.
    EXPECT_NEAR(t.IceSvp[1000], tools::SonntagIce(0.0), 1e-9);
    EXPECT_GT(t.WaterSvp[1000], t.IceSvp[1000]);
    EXPECT_DOUBLE_EQ(t.IceSvp[1001], t.WaterSvp[1001]);
    for (int k = 1; k < kTableSize; ++k) {
        ASSERT_LT(t.WaterSvp[k - 1], t.WaterSvp[k]) << k;
        ASSERT_LT(t.IceSvp[k - 1], t.IceSvp[k]) << k;
    }
}

}  // namespace
}  // namespace hygro
