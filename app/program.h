#pragma once

namespace hygro::app {

struct RunOptions {
    // Quit as soon as the main window is shown (the start-up benchmark's probe).
    bool quitWhenShown = false;
};

// The whole program: answers -h/--help and -v/--version on standard output without a display,
// checks for a display, creates the application (which takes the toolkit's own options),
// refuses any other option or argument, runs start-up and the main window, and returns the exit
// code: 0 when the main window is closed or after help or the version, 1 without a display or
// for an option or argument it does not take.
int RunProgram(int argc, char** argv, RunOptions options = {});

}  // namespace hygro::app
