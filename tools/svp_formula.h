#pragma once
// Saturation vapour pressure over plane water and over ice, Sonntag (1990), temperatures on
// ITS-90. Used only to write the data files the program reads; the program itself never
// computes a vapour pressure from a formula.

#include <cmath>

namespace hygro::tools {

// t in degC, result in Pa.
inline double SonntagWater(double t) {
    const double T = t + 273.15;
    return std::exp(-6096.9385 / T + 21.2409642 - 2.711193e-2 * T + 1.673952e-5 * T * T +
                    2.433502 * std::log(T));
}

inline double SonntagIce(double t) {
    const double T = t + 273.15;
    return std::exp(-6024.5282 / T + 29.32707 + 1.0613868e-2 * T - 1.3198825e-5 * T * T -
                    0.49382577 * std::log(T));
}

// Temperature of table slot k: -100.0 + 0.1 k degC, computed from the integer so every grid
// temperature is the double nearest its decimal value.
inline double GridTemperature(int k) {
    return (k - 1000) / 10.0;
}

}  // namespace hygro::tools
