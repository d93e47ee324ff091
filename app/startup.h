#pragma once

#include "core/messenger.h"
#include "core/shared_state.h"

namespace hygro::app {

// Points the working directory at the folder holding the data files, so that they are found by
// bare name wherever the program was started: the program's own folder (the build tree) or the
// installed data folder beside it. Leaves the working directory alone when neither has them.
void ArrangeWorkingDirectory();

// The main window's load step: with the hourglass shown, fills the water table from "water.dat"
// and the ice table from "ice.dat" in the working directory; a file its loader refuses (missing,
// not a regular file, unreadable, malformed, not rising, more values than slots, or without a
// single value; LoadSvpTable) gives "Data file not found" (title "Error") and start-up goes on
// with the next step. A file of fewer values than slots loads silently. Then the pointer is
// restored and PictureAdviceShown cleared.
void RunStartup(SharedState& state, Messenger& messenger);

}  // namespace hygro::app
