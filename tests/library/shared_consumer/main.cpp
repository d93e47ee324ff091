// Prints the relative humidity the shared library gives for a dewpoint of 10 degC at 20 degC.
#include <cstdio>

extern "C" double RelativeHumidity(const char* tablesDir, double dewpoint, double temperature);

int main() {
    std::printf("%.2f\n", RelativeHumidity(HYGRO_TABLES_DIR, 10, 20));
    return 0;
}
