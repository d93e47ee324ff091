// main() of the widget tests: real widgets on the offscreen platform, the program's font
// substitutes over fonts of the tests' own choosing, the C locale unless a test pins another, a
// runtime folder of their own, and no printer of the machine's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <string_view>

#include "ui/accessibility.h"
#include "ui/classic_look.h"
#include "ui/fonts.h"

int main(int argc, char** argv) {
    // Listing the tests (ctest's discovery) needs no application.
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--gtest_list_tests") {
            ::testing::InitGoogleTest(&argc, argv);
            return RUN_ALL_TESTS();
        }
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Text drawn and measured the same on every machine: the project's fonts alone, drawn one way,
    // not the machine's font set or its owner's hinting (tests/support/fonts.conf.in).
    qputenv("FONTCONFIG_FILE", HYGRO_TEST_FONTCONFIG);
    // No test reaches a print server of the machine's: those that print on a server name it.
    qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
    // The session's runtime folder, which Qt expects; in the temporary folder the tests run with.
    QTemporaryDir runtime(QDir::tempPath() + QStringLiteral("/runtime-XXXXXX"));
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid()) {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    QApplication application(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QLocale::setDefault(QLocale::c());
    hygro::ui::InstallFontSubstitutes();
    QApplication::setFont(hygro::ui::FrameFont());
    hygro::ui::UseClassicPaletteEverywhere();
    hygro::ui::InstallAccessibleInterfaces();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
