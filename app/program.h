#pragma once

namespace hygro::app {

struct RunOptions {
    // Quit as soon as the main window is shown (the start-up benchmark's probe).
    bool quitWhenShown = false;
};

// The whole program: checks for a display, creates the application, runs start-up and the main
// window, and returns the exit code.
int RunProgram(int argc, char** argv, RunOptions options = {});

}  // namespace hygro::app
