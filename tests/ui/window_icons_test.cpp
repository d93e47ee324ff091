// The picture built into the print buttons is what its generator draws, up to the rounding of
// its edges, and the program finds it among its built-in pictures.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>

#include "tests/support/generated_files.h"
#include "ui/builders.h"

namespace hygro::ui {
namespace {

using test::FileBytes;

TEST(WindowIcons, RegeneratedPicturesMatchTheBuiltInOnesUpToEdgeRounding) {
    const QStringList expected{QStringLiteral("printer.png")};
    const QString shippedDir = QStringLiteral(HYGRO_SOURCE_DIR "/ui/pictures/");
    ASSERT_NO_FATAL_FAILURE(test::ExpectGeneratorWrites(QStringLiteral(HYGRO_WINDOW_ICON_GENERATOR),
                                                        expected, shippedDir));
    for (const QString& name : expected) {
        // The same bytes are built into the program.
        const QByteArray shipped = FileBytes(shippedDir + name);
        EXPECT_FALSE(shipped.isEmpty()) << name.toStdString();
        EXPECT_TRUE(FileBytes(QStringLiteral(":/ui/") + name) == shipped) << name.toStdString();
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
