#pragma once
// Short names of the units and pressure references, for the tests' case tables.

#include "core/units.h"

namespace hygro::test::units {

inline constexpr TempUnit kC = TempUnit::Celsius;
inline constexpr TempUnit kF = TempUnit::Fahrenheit;
inline constexpr PressureUnit kPsia = PressureUnit::Psia;
inline constexpr PressureUnit kPsig = PressureUnit::Psig;
inline constexpr PressureUnit kBara = PressureUnit::Bara;
inline constexpr PressureUnit kKPa = PressureUnit::KPa;
inline constexpr PressureReference kAtAtmosphere = PressureReference::InputsAtAtmosphere;
inline constexpr PressureReference kAtPressure = PressureReference::InputsAtPressure;

}  // namespace hygro::test::units
