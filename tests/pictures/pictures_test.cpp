// The product pictures in data/ are what the generator draws, up to the rounding of their edges,
// at the sizes and colour depths the pages expect.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <ostream>
#include <string>

#include "tests/support/generated_files.h"

namespace {

// HYGRO_SOURCE_DIR must be a string literal from the build, since it is joined to "/data/" at
// compile time.
QString DataFile(const char* name) {
    return QStringLiteral(HYGRO_SOURCE_DIR "/data/") + QLatin1String(name);
}

using hygro::test::FileBytes;

// Works from the highest byte down, shifting the earlier ones up, so 36 00 00 00 (hex) gives 54.
// The cast to an unsigned byte keeps values from 0x80 up from being sign-extended. Four-byte
// fields come back signed, so the negative height of a top-down bitmap fails the comparison with
// the listed height. The caller must make sure that offset + size lies within the bytes.
int LittleEndian(const QByteArray& bytes, int offset, int size) {
    std::uint32_t value = 0;
    for (int k = size - 1; k >= 0; --k)
        value = (value << 8) | static_cast<std::uint8_t>(bytes.at(offset + k));
    return size == 4 ? static_cast<std::int32_t>(value) : static_cast<int>(value);
}

struct PictureCase {
    const char* name;
    int width;
    int height;
    int bits;  // 24, or 8 with a palette
};

// GoogleTest finds this by the argument's type and prints the file name in place of raw bytes.
void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.name;
}

const PictureCase kPictures[] = {
    {"imp_prod_1.bmp", 182, 150, 24},  {"imp_prod_2.bmp", 128, 150, 24},
    {"imp_prod_3.bmp", 214, 150, 8},   {"imp_prod_4.bmp", 150, 150, 8},
    {"imp_prod_5.bmp", 204, 150, 8},   {"cool_prod_1.bmp", 115, 150, 24},
    {"cool_prod_2.bmp", 115, 150, 8},  {"alox_prod_1.bmp", 214, 150, 8},
    {"alox_prod_2.bmp", 207, 150, 8},  {"hydr_prod_1.bmp", 210, 150, 24},
    {"hydr_prod_2.bmp", 173, 150, 24}, {"cal_prod_1.bmp", 66, 200, 24},
    {"cal_prod_2.bmp", 182, 150, 24},  {"process_1.bmp", 197, 150, 24},
};

class PictureFileTest : public ::testing::TestWithParam<PictureCase> {};

// A plain uncompressed Windows bitmap of the listed size and bit count, which Qt reads back the
// same way.
TEST_P(PictureFileTest, IsAnUncompressedBitmapOfTheListedSizeAndDepth) {
    const PictureCase& c = GetParam();
    const QByteArray bytes = FileBytes(DataFile(c.name));
    // The file header takes 14 bytes and the info header 40. A shorter file ends the test here,
    // before the reads below run past its end.
    ASSERT_GE(bytes.size(), 54) << c.name;
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(LittleEndian(bytes, 2, 4), bytes.size()) << "file size in the header";
    EXPECT_EQ(LittleEndian(bytes, 14, 4), 40) << "BITMAPINFOHEADER";
    EXPECT_EQ(LittleEndian(bytes, 18, 4), c.width);
    EXPECT_EQ(LittleEndian(bytes, 22, 4), c.height) << "bottom-up rows";
    EXPECT_EQ(LittleEndian(bytes, 28, 2), c.bits) << "biBitCount";
    EXPECT_EQ(LittleEndian(bytes, 30, 4), 0) << "BI_RGB, no compression";
    const int colours = LittleEndian(bytes, 46, 4);
    // Rows are padded to a multiple of four bytes: 182 pixels at 24 bits are 546 bytes, and (4368
    // + 31) / 32 * 4 gives 548.
    const int rowBytes = (c.width * c.bits + 31) / 32 * 4;
    if (c.bits == 8) {
        // A count of 0, which the format allows as shorthand for a full palette, fails here,
        // because the pixel offset below is worked out from the stored count.
        EXPECT_GT(colours, 16);
        EXPECT_LE(colours, 256);
        EXPECT_EQ(LittleEndian(bytes, 10, 4), 54 + 4 * colours) << "pixels follow the palette";
    } else {
        EXPECT_EQ(colours, 0);
        EXPECT_EQ(LittleEndian(bytes, 10, 4), 54);
    }
    // Nothing may follow the last row: imp_prod_1.bmp has 54 + 548 * 150 = 82254 bytes.
    EXPECT_EQ(bytes.size(), LittleEndian(bytes, 10, 4) + rowBytes * c.height);

    QImage image;
    ASSERT_TRUE(image.load(DataFile(c.name))) << c.name;
    EXPECT_EQ(image.size(), QSize(c.width, c.height));
    EXPECT_EQ(image.format(), c.bits == 8 ? QImage::Format_Indexed8 : QImage::Format_RGB32);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureFileTest, ::testing::ValuesIn(kPictures),
                         [](const ::testing::TestParamInfo<PictureCase>& info) {
                             std::string name = info.param.name;
                             // Test names may not contain a dot, so imp_prod_1.bmp becomes
                             // imp_prod_1.
                             return name.substr(0, name.find('.'));
                         });

TEST(Pictures, RegeneratedPicturesMatchTheShippedOnesUpToEdgeRounding) {
    QStringList expected;
    // The names come from the same table, so a picture added there is also expected from the
    // generator.
    for (const PictureCase& c : kPictures) expected << QLatin1String(c.name);
    hygro::test::ExpectGeneratorWrites(QStringLiteral(HYGRO_PICTURE_GENERATOR), expected,
                                       QStringLiteral(HYGRO_SOURCE_DIR "/data/"));
}

// The calibration tower stands on the same pale yellow as the category pages.
TEST(Pictures, CalibrationTowerStandsOnPaleYellow) {
    const QImage image(DataFile("cal_prod_1.bmp"));
    for (QPoint corner : {QPoint(0, 0), QPoint(65, 0), QPoint(0, 199), QPoint(65, 199)})
        EXPECT_EQ(image.pixel(corner), qRgb(255, 255, 192)) << corner.x() << "," << corner.y();
}

}  // namespace
