// main() of the widget tests: real widgets on the offscreen platform, the program's font
// substitutes, the C locale unless a test pins another, and no printer of the machine's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include "ui/accessibility.h"
#include "ui/classic_look.h"
#include "ui/fonts.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // No test reaches a printer of the machine's; the private print server's test sets its own.
    if (qEnvironmentVariableIsEmpty("HYGRO_TEST_CUPS_SERVER")) {
        qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
    } else {
        qputenv("CUPS_SERVER", qgetenv("HYGRO_TEST_CUPS_SERVER"));
    }
    QApplication application(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QLocale::setDefault(QLocale::c());
    hygro::ui::InstallFontSubstitutes();
    QApplication::setFont(hygro::ui::SansSerif());
    hygro::ui::UseClassicPaletteEverywhere();
    hygro::ui::InstallAccessibleInterfaces();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
