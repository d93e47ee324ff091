#pragma once
// The state shared by the whole process: the two vapour tables (filled once at start-up, then
// read-only) and the picture pages' flag. Created once and handed to the windows that need it.

#include "core/vapour_tables.h"

namespace hygro {

struct SharedState {
    VapourTables tables;
    // Set by the first picture page of a run after it has shown its colour-depth advice.
    bool PictureAdviceShown = false;
};

}  // namespace hygro
