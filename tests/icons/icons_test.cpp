// The built-in icons: every drawn size is served as drawn, other sizes from the nearest larger
// one, and the windows carry them whatever the working directory holds.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QTemporaryDir>
#include <functional>

#include "app/main_window.h"
#include "tests/support/recording_messenger.h"
#include "tests/support/widget_driver.h"
#include "ui/icons.h"
#include "ui/printing.h"

namespace hygro {
namespace {

constexpr int kSizes[] = {HYGRO_ICON_SIZES};

QImage Drawn(const char* design, int size) {
    return QImage(QStringLiteral(HYGRO_SOURCE_DIR "/data/icons/%1-%2.png").arg(design).arg(size))
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage Pixels(const QPixmap& pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

struct Design {
    const char* name;
    std::function<QIcon()> icon;
};

const Design kDesigns[] = {{"program", ui::ProgramIcon},
                           {"natural-gas", ui::NaturalGasIcon},
                           {"affiliate", ui::AffiliateIcon}};

TEST(Icons, ServeEveryDrawnSizeAsDrawn) {
    for (const Design& design : kDesigns) {
        SCOPED_TRACE(design.name);
        const QIcon icon = design.icon();
        ASSERT_FALSE(icon.isNull());
        QList<QSize> sizes;
        for (int size : kSizes) sizes << QSize(size, size);
        EXPECT_EQ(icon.availableSizes(), sizes);
        for (int size : kSizes) {
            const QPixmap pixmap = icon.pixmap(QSize(size, size), 1.0);
            ASSERT_EQ(pixmap.size(), QSize(size, size)) << size;
            EXPECT_EQ(Pixels(pixmap), Drawn(design.name, size)) << size;
        }
    }
}

TEST(Icons, OtherSizesComeFromTheNearestLargerDrawing) {
    const QIcon icon = ui::ProgramIcon();
    EXPECT_EQ(icon.actualSize(QSize(20, 20)), QSize(20, 20));
    EXPECT_EQ(icon.pixmap(QSize(20, 20), 1.0).size(), QSize(20, 20));
    EXPECT_EQ(Pixels(icon.pixmap(QSize(20, 20), 1.0)),
              Drawn("program", 22).scaled(20, 20, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    EXPECT_EQ(icon.actualSize(QSize(512, 512)), QSize(256, 256)) << "never enlarged";
    EXPECT_EQ(icon.pixmap(QSize(512, 512), 1.0).size(), QSize(256, 256));
    EXPECT_EQ(icon.pixmap(QSize(48, 32), 1.0).size(), QSize(32, 32)) << "square, fits the box";
}

// A title bar at twice the pixels gets the 32 px box from the 64 px drawing, not an enlargement.
TEST(Icons, DenseScreensGetTheFinerDrawing) {
    const QPixmap pixmap = ui::ProgramIcon().pixmap(QSize(32, 32), 2.0);
    EXPECT_EQ(pixmap.size(), QSize(64, 64));
    EXPECT_EQ(pixmap.devicePixelRatio(), 2.0);
    EXPECT_EQ(Pixels(pixmap), Drawn("program", 64));
}

TEST(Icons, DisabledLookIsDerivedFromTheDrawing) {
    const QIcon icon = ui::NaturalGasIcon();
    const QImage normal = Pixels(icon.pixmap(QSize(48, 48), 1.0, QIcon::Normal));
    const QImage disabled = Pixels(icon.pixmap(QSize(48, 48), 1.0, QIcon::Disabled));
    ASSERT_EQ(disabled.size(), QSize(48, 48));
    EXPECT_NE(disabled, normal);
}

QImage WindowIcon(QWidget* window) {
    return Pixels(window->windowIcon().pixmap(QSize(32, 32), 1.0));
}

// The icons are the program's own: started in a folder without any picture, the frame and its
// windows still carry them, the two windows with icons of their own theirs, every other window
// the program's, each with all its sizes.
TEST(Icons, WindowsCarryThemWithoutAnyFileInTheWorkingDirectory) {
    QTemporaryDir empty;
    const test::InWorkingDirectory inEmpty(empty.path());
    ASSERT_TRUE(inEmpty.entered());
    SharedState state;
    test::RecordingMessenger messenger;
    ui::PdfPrinterProvider printer(empty.filePath(QStringLiteral("p.pdf")));
    {
        app::Tarvane frame(state, messenger, printer);
        test::ShowWindow(&frame);
        EXPECT_EQ(WindowIcon(&frame), Drawn("program", 32));
        EXPECT_EQ(frame.windowIcon().availableSizes().size(), std::size(kSizes));
        const struct {
            const char* window;
            const char* design;
        } cases[] = {{"ideal_gas", "program"},
                     {"OverWater", "program"},
                     {"Nat_Gas", "natural-gas"},
                     {"OmbrixInc", "program"},
                     {"Company", "affiliate"}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.window);
            frame.openWindow(QString::fromLatin1(c.window));
            QMdiSubWindow* window = frame.subWindow(QString::fromLatin1(c.window));
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(WindowIcon(window), Drawn(c.design, 32));
            EXPECT_EQ(window->windowIcon().availableSizes().size(), std::size(kSizes));
        }
    }
}

}  // namespace
}  // namespace hygro
