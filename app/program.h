#pragma once

class QWidget;

namespace hygro::app {

struct RunOptions {
    // Called with the main window once it is shown, before the event loop runs: how the start-up
    // benchmark's probe arranges to quit after the first frame.
    void (*whenShown)(QWidget& mainWindow) = nullptr;
};

// The whole program: checks for a display, creates the application, runs start-up and the main
// window, and returns the exit code.
int RunProgram(int argc, char** argv, RunOptions options = {});

}  // namespace hygro::app
