#pragma once
// The state shared by the whole process: the two vapour tables (filled once at start-up, then
// read-only) and two flags. Created once and handed to the windows that need it.

#include "core/vapour_tables.h"

namespace hygro {

struct SharedState {
    VapourTables tables;
    // Set when an inversion met a vapour pressure above its table; cleared by the calculators'
    // validation before each calculation and read after it.
    bool OutOfRange = false;
    // Set by the first picture page of a run after it has shown its colour-depth advice.
    bool PictureAdviceShown = false;
};

}  // namespace hygro
