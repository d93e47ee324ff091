// A bare Qt main window with an MDI area and no menus, up to its first frame. Beside the floor,
// the same window with the program's menus (bare_menus_probe), it shows what the menus cost.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

#include "first_frame.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QMdiArea(&window));
    window.resize(562, 380);
    window.show();
    hygro::bench::QuitAfterFirstFrame(window);
    return application.exec();
}
