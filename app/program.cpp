#include "app/program.h"

#include <QApplication>
#include <QMdiArea>
#include <cstdio>
#include <cstdlib>

#include "app/main_window.h"
#include "app/startup.h"
#include "ui/accessibility.h"
#include "ui/classic_look.h"
#include "ui/fonts.h"
#include "ui/qt_messenger.h"

namespace hygro::app {
namespace {

constexpr const char* kNoDisplay =
    "hygrocalc: no graphical display is available; start it from a desktop session "
    "(or set DISPLAY).\n";

bool HaveDisplay() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

// While the application connects to the display, the toolkit reports an unreachable display with
// warnings and then ends the process with a trace: say it in one line instead.
void QuietFatal(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type == QtFatalMsg) {
        std::fputs(kNoDisplay, stderr);
        std::_Exit(1);
    }
}

}  // namespace

int RunProgram(int argc, char** argv, RunOptions options) {
    if (!HaveDisplay()) {
        std::fputs(kNoDisplay, stderr);
        return 1;
    }
    QtMessageHandler previous = qInstallMessageHandler(QuietFatal);
    QApplication application(argc, argv);
    qInstallMessageHandler(previous);
    QApplication::setApplicationName(QStringLiteral("hygrocalc"));
    QApplication::setApplicationVersion(QStringLiteral(HYGRO_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(HYGRO_APP_ID));

    ui::InstallFontSubstitutes();
    QApplication::setFont(ui::FrameFont());  // the windows set the layouts' own
    // The client area keeps the desktop's workspace colour; everything else is drawn with the
    // program's own palette, set before any window so a desktop theme's never reaches it.
    const QBrush workspace = QApplication::palette().brush(QPalette::Dark);
    ui::UseClassicPaletteEverywhere();
    ui::InstallAccessibleInterfaces();
    ArrangeWorkingDirectory();

    SharedState state;
    ui::QtMessenger messenger;
    ui::DefaultPrinterProvider printer;
    RunStartup(state, messenger);

    Tarvane window(state, messenger, printer);
    window.mdiArea()->setBackground(workspace);
    messenger.setParent(&window);
    window.show();
    if (options.whenShown) options.whenShown(window);
    return application.exec();
}

}  // namespace hygro::app
