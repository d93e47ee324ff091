#include "app/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "ui/busy_cursor.h"

#ifndef HYGRO_DATA_INSTALL_DIR
#define HYGRO_DATA_INSTALL_DIR "share/hygrocalc"
#endif

namespace hygro::app {

void ArrangeWorkingDirectory() {
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString candidates[] = {
        programDir.absolutePath(),
        programDir.absoluteFilePath(QStringLiteral("../") + QStringLiteral(HYGRO_DATA_INSTALL_DIR)),
    };
    for (const QString& dir : candidates) {
        if (QFileInfo::exists(dir + QStringLiteral("/water.dat")) ||
            QFileInfo::exists(dir + QStringLiteral("/ice.dat"))) {
            QDir::setCurrent(dir);
            return;
        }
    }
}

void RunStartup(SharedState& state, Messenger& messenger) {
    {
        ui::BusyCursor busy;
        const auto report = [&] { messenger.show(Warning("Data file not found", "Error")); };
        if (!state.tables.LoadWaterTable()) report();
        if (!state.tables.LoadIceTable()) report();
    }
    state.PictureAdviceShown = false;
}

}  // namespace hygro::app
