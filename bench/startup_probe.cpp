// The program's start-up up to its main window shown, then quit: what a user waits for.
#include "app/program.h"

int main(int argc, char** argv) {
    return hygro::app::RunProgram(argc, argv, hygro::app::RunOptions{.quitWhenShown = true});
}
