// The program's start-up up to the first frame of its main window: what a user waits for.
#include "app/program.h"
#include "first_frame.h"

int main(int argc, char** argv) {
    return hygro::app::RunProgram(
        argc, argv, hygro::app::RunOptions{.whenShown = hygro::bench::QuitAfterFirstFrame});
}
