#pragma once

class QWidget;

namespace hygro::app {

struct RunOptions {
    // Called with the main window once it is shown, before the event loop runs: how the start-up
    // benchmark's probe arranges to quit after the first frame.
    void (*whenShown)(QWidget& mainWindow) = nullptr;
};

// The whole program: answers -h/--help and -v/--version on standard output without a display,
// checks for a display, creates the application (which takes the toolkit's own options),
// refuses any other option or argument, runs start-up and the main window, and returns the exit
// code: 0 when the main window is closed or after help or the version, 1 without a display or
// for an option or argument it does not take.
int RunProgram(int argc, char** argv, RunOptions options = {});

}  // namespace hygro::app
