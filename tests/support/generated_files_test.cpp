// The comparison of a generator's fresh output with the shipped files: the rounding of
// antialiased edges that differs between processors passes, a real change to a drawing fails and
// says where, and text files stay byte for byte.
#include "tests/support/generated_files.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <string>

namespace hygro::test {
namespace {

constexpr QRgb kTeal = qRgb(0, 128, 128);

// 40 x 40 px on a transparent ground: a one-pixel black line at x = 10, a teal square of a
// quarter of the picture, and an antialiased edge of half-opaque pixels beside it.
QImage Drawing() {
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 40; ++y) image.setPixel(10, y, qRgb(0, 0, 0));
    for (int y = 20; y < 40; ++y) {
        for (int x = 20; x < 40; ++x) image.setPixel(x, y, kTeal);
        image.setPixel(19, y, qRgba(0, 128, 128, 128));
    }
    return image;
}

// Adds `delta` to the blue channel of `count` pixels of the square, column by column.
void Round(QImage& image, int count, int delta) {
    for (int k = 0; k < count; ++k) {
        const QPoint at(20 + k / 20, 20 + k % 20);
        const QRgb p = image.pixel(at);
        image.setPixel(at, qRgba(qRed(p), qGreen(p), qBlue(p) + delta, qAlpha(p)));
    }
}

// The line one pixel to the right.
void MoveLine(QImage& image) {
    for (int y = 0; y < 40; ++y) {
        image.setPixel(10, y, qRgba(0, 0, 0, 0));
        image.setPixel(11, y, qRgb(0, 0, 0));
    }
}

struct Case {
    const char* name;
    std::function<void(QImage&)> change;
    bool matches;
};

class ImagesMatchTest : public ::testing::TestWithParam<Case> {};

TEST_P(ImagesMatchTest, AdmitsRoundingAndFailsChanges) {
    QImage changed = Drawing();
    GetParam().change(changed);
    EXPECT_EQ(bool(ImagesMatch(Drawing(), changed)), GetParam().matches);
}

const Case kCases[] = {
    {"Identical", [](QImage&) {}, true},
    {"OneUnitInOnePercentOfThePixels", [](QImage& i) { Round(i, 16, 1); }, true},
    {"TwoUnitsInAFewPixels", [](QImage& i) { Round(i, 5, -2); }, true},
    // Measured as drawn: 3 units of a half-opaque pixel's own colour are 1.5 on the screen.
    {"HalfOpaqueEdgeThreeUnitsOff", [](QImage& i) { i.setPixel(19, 25, qRgba(0, 128, 131, 128)); },
     true},
    {"ColourOfAnInvisiblePixel", [](QImage& i) { i.setPixel(0, 0, qRgba(255, 0, 0, 0)); }, true},
    {"OneUnitInTwoPercentOfThePixels", [](QImage& i) { Round(i, 32, 1); }, false},
    {"ThreeUnitsInOnePixel", [](QImage& i) { Round(i, 1, 3); }, false},
    {"LineMovedByAPixel", MoveLine, false},
    {"SquareColourChangedByOneUnit",
     [](QImage& i) {
         for (int y = 20; y < 40; ++y)
             for (int x = 20; x < 40; ++x) i.setPixel(x, y, qRgb(0, 129, 128));
     },
     false},
    {"OtherSize", [](QImage& i) { i = i.copy(0, 0, 40, 39); }, false},
    {"OtherPixelFormat",
     [](QImage& i) { i = i.convertToFormat(QImage::Format_ARGB32_Premultiplied); }, false},
    {"OtherTextKey", [](QImage& i) { i.setText(QStringLiteral("HotspotX"), QStringLiteral("2")); },
     false},
};

INSTANTIATE_TEST_SUITE_P(Changes, ImagesMatchTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

// The failure gives a maintainer what to judge by: how many, how much, where.
TEST(ImagesMatch, SaysHowManyPixelsDifferByHowMuchAndWhere) {
    QImage moved = Drawing();
    MoveLine(moved);
    const ::testing::AssertionResult result = ImagesMatch(Drawing(), moved);
    ASSERT_FALSE(result);
    EXPECT_STREQ(result.message(),
                 "80 of 1600 pixels differ (5.00 %; at most 16 may), by up to 255 in a channel (at "
                 "most 2 may); the largest at (10, 0): shipped #ff000000, regenerated #00000000 in "
                 "premultiplied ARGB; all differences within x 10..11, y 0..39");
}

QByteArray Encoded(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format, quality));
    return bytes;
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A generator that writes the files of `output`: a script that copies them.
class FakeGenerator : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("shipped"));
        QDir(dir.path()).mkpath(QStringLiteral("output"));
        Write(dir.filePath(QStringLiteral("generate")),
              "#!/bin/sh\ncp \"$(dirname \"$0\")\"/output/* \"$1\"/\n");
        QFile::setPermissions(dir.filePath(QStringLiteral("generate")),
                              QFile::ReadOwner | QFile::ExeOwner);
    }
    void ship(const QString& name, const QByteArray& shipped, const QByteArray& output) {
        Write(dir.filePath(QStringLiteral("shipped/") + name), shipped);
        Write(dir.filePath(QStringLiteral("output/") + name), output);
    }
    void check(const QStringList& names) {
        ExpectGeneratorWrites(dir.filePath(QStringLiteral("generate")), names,
                              dir.filePath(QStringLiteral("shipped")));
    }
    QTemporaryDir dir;
};

// Other bytes for the same pixels, and edges rounded a unit apart: the same image.
TEST_F(FakeGenerator, ImagesAreComparedDecoded) {
    QImage rounded = Drawing();
    Round(rounded, 10, 1);
    ship(QStringLiteral("a.png"), Encoded(Drawing(), "PNG", 100), Encoded(rounded, "PNG", 0));
    ship(QStringLiteral("b.bmp"), Encoded(Drawing().convertToFormat(QImage::Format_RGB32), "BMP"),
         Encoded(rounded.convertToFormat(QImage::Format_RGB32), "BMP"));
    check({QStringLiteral("a.png"), QStringLiteral("b.bmp")});
}

TEST_F(FakeGenerator, TextFilesAreComparedByteForByte) {
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 32 32\"/>\n";
    ship(QStringLiteral("a.svg"), svg, QByteArray(svg).replace("32 32", "32 33"));
    EXPECT_NONFATAL_FAILURE(check({QStringLiteral("a.svg")}), "differs from the shipped one");
}

TEST_F(FakeGenerator, AnImageInAnotherFileFormatFails) {
    ship(QStringLiteral("a.bmp"), Encoded(Drawing(), "BMP"), Encoded(Drawing(), "PNG"));
    EXPECT_NONFATAL_FAILURE(check({QStringLiteral("a.bmp")}), "regenerated as png instead of bmp");
}

TEST_F(FakeGenerator, AChangedImageFailsWithItsNumbers) {
    QImage changed = Drawing();
    Round(changed, 1, 9);
    ship(QStringLiteral("a.png"), Encoded(Drawing(), "PNG"), Encoded(changed, "PNG"));
    EXPECT_NONFATAL_FAILURE(check({QStringLiteral("a.png")}), "by up to 9 in a channel");
}

}  // namespace
}  // namespace hygro::test
