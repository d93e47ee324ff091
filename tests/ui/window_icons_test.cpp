// The picture built into the print buttons is exactly what their generator draws, and the windows
// find them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "ui/builders.h"

namespace hygro::ui {
namespace {

QByteArray Slurp(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

TEST(WindowIcons, RegeneratedPicturesMatchTheBuiltInOnesByteForByte) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess generator;
    generator.start(QStringLiteral(HYGRO_WINDOW_ICON_GENERATOR), {dir.path()});
    ASSERT_TRUE(generator.waitForFinished(60000));
    ASSERT_EQ(generator.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();

    const QStringList expected{QStringLiteral("printer.png")};
    QStringList written = QDir(dir.path()).entryList(QDir::Files);
    written.sort();
    EXPECT_EQ(written, expected);
    for (const QString& name : expected) {
        const QByteArray shipped = Slurp(QStringLiteral(HYGRO_SOURCE_DIR "/ui/pictures/") + name);
        EXPECT_FALSE(shipped.isEmpty()) << name.toStdString();
        EXPECT_TRUE(Slurp(dir.filePath(name)) == shipped) << name.toStdString();
        // The same bytes are built into the program.
        EXPECT_TRUE(Slurp(QStringLiteral(":/ui/") + name) == shipped) << name.toStdString();
    }
}

TEST(WindowIcons, BuiltInIconsHaveTheirSizesAndATransparentGround) {
    const struct {
        const char* name;
        int size;
    } icons[] = {{"printer.png", 48}};
    for (const auto& icon : icons) {
        const QString name = QLatin1String(icon.name);
        EXPECT_FALSE(BuiltInIcon(name).isNull()) << icon.name;
        const QImage image(QStringLiteral(":/ui/") + name);
        ASSERT_EQ(image.size(), QSize(icon.size, icon.size)) << icon.name;
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << icon.name;
    }
}

}  // namespace
}  // namespace hygro::ui
