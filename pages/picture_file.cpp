#include "pages/picture_file.h"

#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <cstdint>

#include "core/regular_file.h"

namespace hygro::pages {
namespace {

std::uint32_t Little(const QByteArray& bytes, int at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// Whether a file of `fileSize` bytes that starts with `head` holds the whole bitmap its header
// announces. The toolkit's reader draws the missing rows of a short bitmap black and reports
// success; other formats' readers report a short file themselves.
bool WholeBitmap(const QByteArray& head, qint64 fileSize) {
    if (!head.startsWith("BM")) return true;
    constexpr int kFileHeader = 14;
    if (head.size() < kFileHeader + 12) return false;
    const qint64 pixelsAt = Little(head, 10, 4);
    const std::uint32_t infoSize = Little(head, 14, 4);
    qint64 width = 0, height = 0;
    std::uint32_t bitsPerPixel = 0, compression = 0;
    if (infoSize == 12) {  // the old core header: 16-bit sizes, never compressed
        width = Little(head, 18, 2);
        height = Little(head, 20, 2);
        bitsPerPixel = Little(head, 24, 2);
    } else {
        if (head.size() < kFileHeader + 20) return false;
        width = static_cast<std::int32_t>(Little(head, 18, 4));
        height = static_cast<std::int32_t>(Little(head, 22, 4));
        bitsPerPixel = Little(head, 28, 2);
        compression = Little(head, 30, 4);
    }
    // Run-length and embedded formats: the size the file header gives is all there is to check.
    constexpr std::uint32_t kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;
    if (compression != kRgb && compression != kBitFields && compression != kAlphaBitFields) {
        return Little(head, 2, 4) <= fileSize;
    }
    if (width <= 0 || bitsPerPixel == 0 || bitsPerPixel > 64) return false;
    const qint64 rows = height < 0 ? -height : height;
    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    const qint64 room = fileSize - pixelsAt;
    return room >= 0 && rows <= room / rowBytes;
}

}  // namespace

QImage ReadPicture(const QString& file) {
    RegularFile regular(QFile::encodeName(file).toStdString());
    if (!regular.isOpen()) return {};
    const int fd = regular.release();
    QFile picture;
    if (!picture.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
    constexpr int kHeaders = 54;  // file header and the usual information header
    if (!WholeBitmap(picture.peek(kHeaders), picture.size())) return {};
    QImageReader reader(&picture);
    return reader.read();
}

}  // namespace hygro::pages
