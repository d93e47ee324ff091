// The icons and the link cursor in data/icons are what the generator draws (the images up to the
// rounding of their edges, the SVG files byte for byte), at the sizes and colour depths the
// windows expect.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QXmlStreamReader>
#include <ostream>
#include <string>

#include "tests/support/generated_files.h"

namespace {

// Checks the pictures in data/icons from two sides: one test hands the generator and the list of
// expected names to a shared helper, and the others open the stored files and look at their
// pixels, formats or SVG elements. The sizes come from the build's HYGRO_ICON_SIZES. Crossed with
// the design names, they give both the expected file list and the parameters of the per-icon test,
// so a new size or design reaches both.
constexpr int kSizes[] = {HYGRO_ICON_SIZES};
const char* const kDesigns[] = {"program", "natural-gas", "affiliate"};

// The macro and the literal join into one path while compiling. An empty name gives the folder
// itself, which the generator test relies on.
QString IconFile(const QString& name) {
    return QStringLiteral(HYGRO_SOURCE_DIR "/data/icons/") + name;
}

using hygro::test::FileBytes;

TEST(IconFiles, RegeneratedImagesMatchUpToEdgeRoundingAndSvgFilesByteForByte) {
    QStringList expected{QStringLiteral("hand-cursor.png"), QStringLiteral("hand-cursor@2x.png")};
    for (const char* design : kDesigns) {
        expected << QLatin1String(design) + QStringLiteral(".svg");
        for (int size : kSizes) expected << QStringLiteral("%1-%2.png").arg(design).arg(size);
    }
    expected.sort();
    // A fatal failure inside the helper only returns from the helper; this wrapper ends the test
    // as well, so the folder is not compared after it.
    ASSERT_NO_FATAL_FAILURE(hygro::test::ExpectGeneratorWrites(QStringLiteral(HYGRO_ICON_GENERATOR),
                                                               expected, IconFile(QString())));
    QStringList shipped = QDir(IconFile(QString())).entryList(QDir::Files);
    // The lists are compared element by element, and entryList orders names by rules of its own,
    // so both get the same sort.
    shipped.sort();
    EXPECT_EQ(shipped, expected) << "data/icons holds the generator's files and nothing else";
}

struct IconCase {
    const char* design;
    int size;
};

// GoogleTest finds this by the argument's type and shows a failing parameter as, say, program-32
// instead of its raw bytes.
void PrintTo(const IconCase& c, std::ostream* os) {
    *os << c.design << "-" << c.size;
}

std::vector<IconCase> AllIcons() {
    std::vector<IconCase> cases;
    for (const char* design : kDesigns)
        for (int size : kSizes) cases.push_back({design, size});
    return cases;
}

class IconFileTest : public ::testing::TestWithParam<IconCase> {};

// Square at its size on a transparent ground; at 32 px the program's and the affiliate's icons
// are the classic 16-colour images, every other one is full colour with soft edges.
TEST_P(IconFileTest, IsSquareOnATransparentGround) {
    const IconCase& c = GetParam();
    const QImage image(IconFile(QStringLiteral("%1-%2.png").arg(c.design).arg(c.size)));
    // An image that did not load has size 0 by 0 and ends the test here, before a pixel is read
    // outside it.
    ASSERT_EQ(image.size(), QSize(c.size, c.size));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    // Compared as std::string, because two const char pointers would compare addresses, not text.
    const bool classic = c.size == 32 && std::string(c.design) != "natural-gas";
    if (classic) {
        EXPECT_EQ(image.format(), QImage::Format_Indexed8);
        EXPECT_LE(image.colorCount(), 16);
        return;
    }
    ASSERT_TRUE(image.hasAlphaChannel());
    int partial = 0;
    int opaque = 0;
    for (int y = 0; y < c.size; ++y) {
        for (int x = 0; x < c.size; ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            partial += alpha > 0 && alpha < 255;
            opaque += alpha == 255;
        }
    }
    EXPECT_GT(partial, 0) << "antialiased edges";
    // An eighth of the area: at 32 px that is 1024 / 8 = 128, so at least 129 pixels must be fully
    // opaque.
    EXPECT_GT(opaque, c.size * c.size / 8) << "the design fills the square";
}

INSTANTIATE_TEST_SUITE_P(Icons, IconFileTest, ::testing::ValuesIn(AllIcons()),
                         [](const ::testing::TestParamInfo<IconCase>& info) {
                             std::string name = info.param.design;
                             // Test names may not contain a hyphen, so natural-gas at 48 px
                             // becomes natural_gas_48.
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name + "_" + std::to_string(info.param.size);
                         });

// The scalable icons: SVG documents on the 32-unit square of the drawings, with their shapes.
TEST(IconFiles, ScalableIconsAreSvgOnTheDrawingsSquare) {
    for (const char* design : kDesigns) {
        SCOPED_TRACE(design);
        QXmlStreamReader xml(FileBytes(IconFile(QLatin1String(design) + QStringLiteral(".svg"))));
        ASSERT_TRUE(xml.readNextStartElement());
        EXPECT_EQ(xml.name(), QLatin1String("svg"));
        EXPECT_EQ(xml.namespaceUri(), QLatin1String("http://www.w3.org/2000/svg"));
        EXPECT_EQ(xml.attributes().value(QLatin1String("viewBox")), QLatin1String("0 0 32 32"));
        int paths = 0;
        // Malformed XML also makes atEnd true, so the loop ends on a broken file and the error
        // check after it reports it.
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement &&
                xml.name() == QLatin1String("path")) {
                ++paths;
                EXPECT_FALSE(xml.attributes().value(QLatin1String("d")).isEmpty());
            }
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        // The count is exact for each design: a drawing that gains or loses a path needs this
        // number changed.
        EXPECT_EQ(paths, 4);
    }
}

TEST(IconFiles, AffiliateIconIsNotTheProgramIcon) {
    const QImage affiliate(IconFile(QStringLiteral("affiliate-32.png")));
    const QImage program(IconFile(QStringLiteral("program-32.png")));
    // Without these two checks a missing file would pass, since a null image differs from a loaded
    // one.
    ASSERT_FALSE(affiliate.isNull());
    ASSERT_FALSE(program.isNull());
    // One common format makes the comparison depend on the colours, not on how each file stores
    // them.
    EXPECT_NE(affiliate.convertToFormat(QImage::Format_ARGB32),
              program.convertToFormat(QImage::Format_ARGB32));
}

class HandCursorTest : public ::testing::TestWithParam<int> {};

// The pointing hand at 1 and 2 device pixels per grid pixel: black outline, white fill, a
// transparent ground, the hotspot on the outline at the very top of the fingertip.
TEST_P(HandCursorTest, IsOutlinedWithItsHotspotOnTheFingertip) {
    const int scale = GetParam();
    const int size = 32 * scale;
    const QImage image(IconFile(scale == 1 ? QStringLiteral("hand-cursor.png")
                                           : QStringLiteral("hand-cursor@2x.png")));
    ASSERT_EQ(image.size(), QSize(size, size));
    ASSERT_TRUE(image.hasAlphaChannel());
    bool okX = false;
    bool okY = false;
    const int x = image.text(QStringLiteral("HotspotX")).toInt(&okX);
    const int y = image.text(QStringLiteral("HotspotY")).toInt(&okY);
    // A missing key reads as empty text and converts to 0, so only the flags tell it from a real
    // coordinate of 0.
    ASSERT_TRUE(okX && okY) << "HotspotX/HotspotY text keys";
    // The point scales with the image: (12, 1) at scale 1, (24, 2) at scale 2.
    EXPECT_EQ(QPoint(x, y), QPoint(12, 1) * scale) << "the same fingertip at either scale";
    EXPECT_EQ(image.pixel(x, y), qRgba(0, 0, 0, 255));
    // Rows above the hotspot must be empty: row 0 at scale 1, rows 0 and 1 at scale 2.
    for (int row = 0; row < y; ++row)
        for (int col = 0; col < size; ++col) EXPECT_EQ(qAlpha(image.pixel(col, row)), 0);
    int white = 0;
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            const QRgb p = image.pixel(col, row);
            // The colour stored under a fully transparent pixel does not matter, so it is skipped
            // before the black-or-white check.
            if (qAlpha(p) == 0) continue;
            ASSERT_EQ(qAlpha(p), 255) << col << "," << row;
            ASSERT_TRUE(p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255)) << col << "," << row;
            white += p == qRgb(255, 255, 255);
        }
    }
    // The bound grows with the area: more than 100 white pixels of 1024 at scale 1, more than 400
    // of 4096 at scale 2.
    EXPECT_GT(white, 100 * scale * scale) << "a white-filled hand";
    EXPECT_EQ(qAlpha(image.pixel(size - 1, size - 1)), 0);
}

INSTANTIATE_TEST_SUITE_P(Icons, HandCursorTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Scale" + std::to_string(info.param);
                         });

}  // namespace
