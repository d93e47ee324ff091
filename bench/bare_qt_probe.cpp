// A bare Qt main window up to its first frame: the floor that the start-up is measured against.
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
