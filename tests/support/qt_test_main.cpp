// main() of the widget tests: real widgets on an unscaled offscreen screen, the program's font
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
    // The screen of the widget tests is the offscreen platform's 800 x 600 pixels at 96 dpi,
    // unscaled and without a desktop theme, whatever the caller's session sets; a test that wants
    // another scale or theme makes it itself.
    for (const char* name :
         {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
          "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_FONT_DPI",
          "QT_USE_PHYSICAL_DPI", "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE"}) {
        qunsetenv(name);
    }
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
