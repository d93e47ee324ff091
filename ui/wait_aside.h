#pragma once
// Work that may block (talking to a print server) runs on a thread of its own while the
// interface thread waits for it with its event loop running: windows repaint, timers fire and
// the window system sees a live program. User input and requests to close windows are held back
// until the wait is over, so nothing the waiting handler relies on changes under it.

#include <chrono>
#include <functional>

namespace hygro::ui {

// Runs `work` on a new thread and returns once it has finished (true) or `bound` has passed
// (false). A `work` that is still running then is left to finish on its own: it must own, or
// share ownership of, everything it touches, and should notice on its own that nobody waits.
bool WaitAside(std::function<void()> work, std::chrono::milliseconds bound);

}  // namespace hygro::ui
