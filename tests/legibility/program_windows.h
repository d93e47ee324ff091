#pragma once
// The program's child windows, each built alone from the program's own window table with a
// recording context, the shipped vapour tables and the pictures' folder as working directory.

#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>
#include <algorithm>
#include <memory>

#include "app/main_window.h"
#include "tests/support/fixture_tables.h"
#include "tests/support/widget_driver.h"

namespace hygro::test {

inline QStringList ProgramWindowNames() {
    QStringList names;
    for (const app::WindowEntry& entry : app::ProgramWindows()) names << entry.name;
    return names;
}

// A test's name for a window or case: letters, digits and underscores.
inline std::string CaseName(std::string name) {
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

class ProgramWindowTest {
  protected:
    ProgramWindowTest() { harness.state.tables = ShippedTables(); }

    // Builds the window `name` as the main window would and shows it; null when there is none.
    std::unique_ptr<QWidget> open(const QString& name) {
        const auto entries = app::ProgramWindows();
        const auto entry =
            std::find_if(entries.begin(), entries.end(),
                         [&name](const app::WindowEntry& e) { return e.name == name; });
        EXPECT_NE(entry, entries.end()) << name.toStdString();
        if (entry == entries.end()) return nullptr;
        std::unique_ptr<QWidget> window(entry->factory(harness.context).content);
        if (window) ShowWindow(window.get());
        return window;
    }

    // The pages read their pictures from beside the program.
    const InWorkingDirectory runtime_{QStringLiteral(HYGRO_RUNTIME_DIR)};
    WindowHarness harness;
};

}  // namespace hygro::test
