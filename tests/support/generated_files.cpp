/*
 * Runs a generator into a temporary folder and compares what it wrote with the shipped files. The
 * run has to succeed first; then the names are compared, and each expected file is read from both
 * folders. The format found in the shipped bytes picks the comparison: PNG and BMP are decoded and
 * judged pixel by pixel within a tolerance, anything else must be equal byte for byte. Mismatches
 * of single files are non-fatal, so one run reports all of them.
 */
#include "tests/support/generated_files.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace hygro::test {
namespace {

int LargestChannelDifference(QRgb a, QRgb b) {
    // The widest gap counts, not the sum: a pixel one unit off in all four channels gives 1, not
    // 4.
    return std::max({std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)),
                     std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

std::string Hex(QRgb pixel) {
    return QStringLiteral("#%1").arg(pixel, 8, 16, QLatin1Char('0')).toStdString();
}

// The file format of an image file as its contents say: "png" or "bmp", the formats the
// generators write; empty for anything else, which is then compared byte for byte.
QByteArray RasterFormat(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&buffer);
    return format == "png" || format == "bmp" ? format : QByteArray();
}

QImage Decoded(const QByteArray& bytes, const QByteArray& format) {
    QImage image;
    // A failed decode leaves the image null, which ImagesMatch reports as unreadable.
    image.loadFromData(bytes, format.constData());
    return image;
}

void ExpectSameFile(const QString& name, const QByteArray& shipped, const QByteArray& regenerated) {
    SCOPED_TRACE(name.toStdString());
    // FileBytes gives empty bytes for an unreadable file too, so without this check a text file
    // missing on both sides would compare as equal.
    if (shipped.isEmpty()) {
        ADD_FAILURE() << "nothing shipped";
        return;
    }
    const QByteArray format = RasterFormat(shipped);
    if (format.isEmpty()) {
        EXPECT_TRUE(regenerated == shipped) << "the regenerated file differs from the shipped one";
        return;
    }
    // ImagesMatch sees only decoded pixels, so a BMP that became a PNG would pass unnoticed
    // without this check. A file that was not written has no format and also ends here.
    if (RasterFormat(regenerated) != format) {
        ADD_FAILURE() << "regenerated as " << RasterFormat(regenerated).toStdString()
                      << " instead of " << format.toStdString();
        return;
    }
    EXPECT_TRUE(ImagesMatch(Decoded(shipped, format), Decoded(regenerated, format)));
}

}  // namespace

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

::testing::AssertionResult ImagesMatch(const QImage& shipped, const QImage& regenerated,
                                       const ImageTolerance& tolerance) {
    // Two null images agree in size and format, so they would otherwise pass with no pixel
    // compared.
    if (shipped.isNull() || regenerated.isNull()) {
        return ::testing::AssertionFailure() << "an image cannot be read";
    }
    if (shipped.size() != regenerated.size()) {
        return ::testing::AssertionFailure()
               << "size " << regenerated.width() << "x" << regenerated.height() << " instead of "
               << shipped.width() << "x" << shipped.height();
    }
    if (shipped.format() != regenerated.format()) {
        return ::testing::AssertionFailure()
               << "pixel format " << regenerated.format() << " instead of " << shipped.format();
    }
    // The keys of both sides are needed: a key that only one image has reads as an empty text in
    // the other, and so shows up as a difference.
    QStringList keys = shipped.textKeys() + regenerated.textKeys();
    keys.removeDuplicates();
    for (const QString& key : keys) {
        if (shipped.text(key) != regenerated.text(key)) {
            return ::testing::AssertionFailure()
                   << "text key " << key.toStdString() << " is \""
                   << regenerated.text(key).toStdString() << "\" instead of \""
                   << shipped.text(key).toStdString() << "\"";
        }
    }

    // The conversion comes after the format check, which it would make pointless. It gives every
    // pixel 32 bits, as the row casts below require. At alpha 128, a blue of 131 becomes about 66
    // and one of 128 about 64, so three units apart in the file count as two here.
    const QImage a = shipped.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = regenerated.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    qsizetype differing = 0;
    int largest = 0;
    QPoint worst;
    QRgb worstShipped = 0;
    QRgb worstRegenerated = 0;
    QRect where;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int difference = LargestChannelDifference(rowA[x], rowB[x]);
            if (difference == 0) continue;
            ++differing;
            where |= QRect(x, y, 1, 1);
            // Strictly greater, so the first pixel in row order is kept among equals: a line moved
            // from x = 10 to x = 11 is reported at its top left end, (10, 0).
            if (difference > largest) {
                largest = difference;
                worst = QPoint(x, y);
                worstShipped = rowA[x];
                worstRegenerated = rowB[x];
            }
        }
    }
    const qsizetype pixels = qsizetype(a.width()) * a.height();
    // Rounding up leaves even a tiny image one pixel: a share of 0.01 allows 16 of 1600 pixels,
    // and 1 of 50.
    const auto allowed = static_cast<qsizetype>(std::ceil(tolerance.share * double(pixels)));
    if (differing <= allowed && largest <= tolerance.channel) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << differing << " of " << pixels << " pixels differ ("
           << QString::number(100.0 * double(differing) / double(pixels), 'f', 2).toStdString()
           << " %; at most " << allowed << " may), by up to " << largest
           << " in a channel (at most " << tolerance.channel << " may); the largest at ("
           << worst.x() << ", " << worst.y() << "): shipped " << Hex(worstShipped)
           << ", regenerated " << Hex(worstRegenerated)
           << " in premultiplied ARGB; all differences within x " << where.left() << ".."
           << where.right() << ", y " << where.top() << ".." << where.bottom();
}

void ExpectGeneratorWrites(const QString& generator, QStringList expected,
                           const QString& shippedDir) {
    // Both folders are deleted on return, so the comparison has to happen within this function.
    QTemporaryDir dir;
    QTemporaryDir runtime;  // the generators' Qt wants a runtime folder; not the machine's
    ASSERT_TRUE(dir.isValid() && runtime.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(generator, {dir.path()});
    // This is also false when the program cannot be started, so it covers a missing generator as
    // well as one that runs longer than 60 seconds.
    ASSERT_TRUE(process.waitForFinished(60000));
    // The exit code means something only after a normal exit, so this check comes first.
    ASSERT_EQ(process.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

    expected.sort();
    QStringList written = QDir(dir.path()).entryList(QDir::Files);
    written.sort();
    EXPECT_EQ(written, expected);
    // The loop runs even if the lists differ. A file that was not written is read as empty bytes
    // and fails under its own name.
    for (const QString& name : expected) {
        ExpectSameFile(name, FileBytes(QDir(shippedDir).filePath(name)),
                       FileBytes(dir.filePath(name)));
    }
}

}  // namespace hygro::test
