// The floor of a window with menus: a bare Qt main window with an MDI area and the program's five
// menus (the same items, captions and shortcuts, nothing behind them), up to its first frame.
#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

#include "first_frame.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Ombrix Instruments Inc"));
    window.setCentralWidget(new QMdiArea(&window));

    QMenu* edit = window.menuBar()->addMenu(QStringLiteral("&Edit"));
    const int keys[] = {Qt::Key_C, Qt::Key_X, Qt::Key_V};
    const char* editItems[] = {"&Copy", "&Cut", "&Paste"};
    for (int i = 0; i < 3; ++i) {
        QAction* action = edit->addAction(QString::fromLatin1(editItems[i]));
        action->setShortcut(QKeySequence(Qt::CTRL | keys[i]));
        action->setShortcutContext(Qt::ApplicationShortcut);
        window.addAction(action);
    }
    const auto fill = [](QMenu* menu, std::initializer_list<const char*> captions) {
        for (const char* caption : captions) menu->addAction(QString::fromLatin1(caption));
    };
    fill(window.menuBar()->addMenu(QStringLiteral("&Calculator")),
         {"&RH", "&Moisture Content", "&Natural Gas"});
    fill(window.menuBar()->addMenu(QStringLiteral("&Window")), {"&Cascade"});
    fill(window.menuBar()->addMenu(QStringLiteral("&Products")),
         {"&Ceramic", "&Optical", "&Aluminum Oxide", "&Hydrocarbon", "&Calibration ", "&Process"});
    QMenu* about = window.menuBar()->addMenu(QStringLiteral("&About"));
    fill(about, {"&Ombrix"});
    fill(about->addMenu(QStringLiteral("&Tables")), {"&Over Water", "&Over Ice", "&Lbmmscf"});
    fill(about, {"&Version"});

    window.resize(562, 380);
    window.show();
    hygro::bench::QuitAfterFirstFrame(window);
    return application.exec();
}
