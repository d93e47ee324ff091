#include "app/program.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMdiArea>
#include <cstdio>
#include <cstdlib>
#include <string_view>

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

// The program's own options, read as Qt programs read theirs, with Qt's own texts. The toolkit's
// options (-platform, -style, -display, ...) are not among them: QApplication takes them out of
// the arguments before these are read. There is no --help-all: the toolkit lists its options
// only once it has a display.
struct CommandLine {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Displays help on commandline options.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Displays version information.")};

    CommandLine() {
        parser.setApplicationDescription(
            QStringLiteral("Hygrometry calculator for the water content of gases."));
        parser.addOption(help);
        parser.addOption(version);
    }

    // After parse(): prints the version or the help on standard output and returns true when
    // either was asked for, the version first as Qt's own parser does.
    bool answered() const {
        if (!parser.isSet(version) && !parser.isSet(help)) return false;
        const QString text = parser.isSet(version)
                                 ? QCoreApplication::applicationName() + u' ' +
                                       QCoreApplication::applicationVersion() + u'\n'
                                 : parser.helpText();
        std::fputs(qPrintable(text), stdout);
        return true;
    }
};

// Whether an argument asks for help or the version, which are answered without a display and
// whatever else the arguments hold. Other spellings of them (-hv, say) are answered too, once
// the application has started.
bool AsksForHelpOrVersion(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--") break;
        if (argument == "-h" || argument == "--help" || argument == "-v" || argument == "--version")
            return true;
    }
    return false;
}

// An argument the program does not take: the message on standard error, as Qt programs word
// it, and the exit status of a usage error.
int Refuse(const QString& message) {
    std::fputs(
        qPrintable(QCoreApplication::applicationName() + QStringLiteral(": ") + message + u'\n'),
        stderr);
    return 1;
}

}  // namespace

int RunProgram(int argc, char** argv, RunOptions options) {
    QCoreApplication::setApplicationName(QStringLiteral("hygrocalc"));
    QCoreApplication::setApplicationVersion(QStringLiteral(HYGRO_VERSION));
    if (AsksForHelpOrVersion(argc, argv)) {
        // A core application only, for the program's name in the usage line: no display.
        const QCoreApplication core(argc, argv);
        CommandLine line;
        line.parser.parse(QCoreApplication::arguments());
        return line.answered() ? 0 : 1;
    }
    if (!HaveDisplay()) {
        std::fputs(kNoDisplay, stderr);
        return 1;
    }
    QtMessageHandler previous = qInstallMessageHandler(QuietFatal);
    QApplication application(argc, argv);
    qInstallMessageHandler(previous);
    {
        CommandLine line;
        if (!line.parser.parse(QApplication::arguments())) return Refuse(line.parser.errorText());
        if (line.answered()) return 0;
        if (!line.parser.positionalArguments().isEmpty()) {
            return Refuse(QStringLiteral("Unexpected argument '%1'.")
                              .arg(line.parser.positionalArguments().constFirst()));
        }
    }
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
