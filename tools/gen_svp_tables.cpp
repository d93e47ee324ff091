// Writes water.dat and ice.dat: 2001 saturation vapour pressures each, one per line, in Pa,
// from -100.0 to +100.0 degC in steps of 0.1 degC. ice.dat holds values over ice up to 0.0 degC
// and over water above.
//
//   gen_svp_tables OUTPUT_DIR

#include <cstdio>
#include <string>

#include "tools/svp_formula.h"

namespace {

bool Write(const std::string& path, double (*over)(double), bool iceUpToZero) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    for (int k = 0; k <= 2000; ++k) {
        const double t = hygro::tools::GridTemperature(k);
        const double e = (iceUpToZero && k > 1000) ? hygro::tools::SonntagWater(t) : over(t);
        std::fprintf(file, "%.12g\n", e);
    }
    return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    if (!Write(dir + "/water.dat", hygro::tools::SonntagWater, false) ||
        !Write(dir + "/ice.dat", hygro::tools::SonntagIce, true)) {
        std::perror("gen_svp_tables");
        return 1;
    }
    return 0;
}
