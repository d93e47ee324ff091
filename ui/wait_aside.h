#pragma once
// Work that may block (talking to a print server) runs on a thread of its own while the
// interface thread waits for it with its event loop running: windows repaint, timers fire and
// the window system sees a live program. User input waits until the wait is over, and requests
// to close windows are held back, so nothing the waiting handler relies on goes away under it.

#include <chrono>
#include <functional>

namespace hygro::ui {

// While one of these lives, the window system's requests to close a window (its title bar's
// close button, the window manager's close command) are kept for the windows that were open
// when the first one was made, and passed on when the last one ends. Windows opened meanwhile
// (a message box) close as usual. Interface thread only; nests.
class HeldCloseRequests {
  public:
    HeldCloseRequests();
    ~HeldCloseRequests();
    HeldCloseRequests(const HeldCloseRequests&) = delete;
    HeldCloseRequests& operator=(const HeldCloseRequests&) = delete;
};

// Runs `work` on a new thread and returns once it has finished (true) or `bound` has passed
// (false), with close requests held meanwhile. A `work` that is still running then is left to
// finish on its own: it must own, or share ownership of, everything it touches, and should
// notice on its own that nobody waits.
bool WaitAside(std::function<void()> work, std::chrono::milliseconds bound);

}  // namespace hygro::ui
