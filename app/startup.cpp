/*
 * Prepares the working directory and loads the water and ice tables before the main window is
 * made. The directory changes only when a data folder is found, and a failed load shows a warning
 * without stopping start-up.
 */
#include "app/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "core/data_folder.h"
#include "ui/busy_cursor.h"

#ifndef HYGRO_DATA_INSTALL_DIR
#define HYGRO_DATA_INSTALL_DIR "share/hygrocalc"
#endif

namespace hygro::app {

void ArrangeWorkingDirectory() {
    const std::string programDir =
        QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
    if (const std::optional<std::string> folder =
            FindDataFolder(programDir, HYGRO_DATA_INSTALL_DIR)) {
        QDir::setCurrent(QFile::decodeName(QByteArray::fromStdString(*folder)));
    }
}

void RunStartup(SharedState& state, Messenger& messenger) {
    {
        ui::BusyCursor busy;
        const auto report = [&] { messenger.show(Warning("Data file not found", "Error")); };
        // Each table is tried whatever became of the other, so two failures give two messages.
        if (!state.tables.LoadWaterTable()) report();
        if (!state.tables.LoadIceTable()) report();
    }
    state.PictureAdviceShown = false;
}

}  // namespace hygro::app
