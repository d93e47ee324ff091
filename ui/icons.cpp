#include "ui/icons.h"

#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace hygro::ui {
namespace {

// The pixel sizes every icon is drawn at, smallest first (the build's list of resources).
constexpr std::array kSizes{HYGRO_ICON_SIZES};
static_assert(std::is_sorted(kSizes.begin(), kSizes.end()));

// An icon's drawing at `side` pixels, from its bare pixels among the resources: premultiplied ARGB
// rows (tools/icon_pixels). A null image when the resource is missing or of another size.
QImage ReadPixels(const QString& name, int side) {
    const QResource resource(QStringLiteral(":/icons/%1-%2.rgba").arg(name).arg(side));
    const QByteArray bytes = resource.uncompressedData();
    if (bytes.size() != qsizetype(side) * side * 4) return {};
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    std::memcpy(image.bits(), bytes.constData(), size_t(bytes.size()));
    return image;
}

QImage ReadPng(const QString& path) {
    // The format named, so the built-in decoder reads it at once instead of every image plugin
    // being loaded to ask whether it recognises the data.
    QImageReader reader(path, "png");
    return reader.read();
}

// The drawn size that serves a pixmap `side` pixels wide: the smallest one at least as large,
// else the largest there is.
int SourceSize(int side) {
    const auto it = std::lower_bound(kSizes.begin(), kSizes.end(), side);
    return it == kSizes.end() ? kSizes.back() : *it;
}

// An icon over the drawn sizes of one design. A size is read the first time a pixmap needs it and
// kept; the toolkit's own icon then scales it to the size asked for and derives the disabled and
// selected looks from it.
class SizedIconEngine final : public QIconEngine {
  public:
    explicit SizedIconEngine(QString name) : name_(std::move(name)) {}

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        if (side <= 0) return {};
        const int actual = std::min(side, SourceSize(side));
        return {actual, actual};
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const int side = std::min(size.width(), size.height());
        if (side <= 0) return {};
        const int source = SourceSize(side);
        if (!decoded_.availableSizes().contains(QSize(source, source))) {
            QImage image = ReadPixels(name_, source);
            if (image.isNull()) return {};
            decoded_.addPixmap(QPixmap::fromImage(std::move(image)));
        }
        return decoded_.pixmap(QSize(side, side), 1.0, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap pm = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
        pm.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, pm);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int side : kSizes) sizes.append(QSize(side, side));
        return sizes;
    }

    QIconEngine* clone() const override { return new SizedIconEngine(*this); }
    QString key() const override { return QStringLiteral("hygro.sized"); }

  private:
    SizedIconEngine(const SizedIconEngine&) = default;

    QString name_;
    QIcon decoded_;  // the sizes read so far
};

}  // namespace

QIcon ProgramIcon() {
    return QIcon(new SizedIconEngine(QStringLiteral("program")));
}

QIcon NaturalGasIcon() {
    return QIcon(new SizedIconEngine(QStringLiteral("natural-gas")));
}

QIcon AffiliateIcon() {
    return QIcon(new SizedIconEngine(QStringLiteral("affiliate")));
}

QCursor LinkCursor(qreal devicePixelRatio) {
    const bool fine = devicePixelRatio > 1.0;
    QImage image = ReadPng(fine ? QStringLiteral(":/icons/hand-cursor@2x.png")
                                : QStringLiteral(":/icons/hand-cursor.png"));
    if (image.isNull()) return QCursor(Qt::PointingHandCursor);
    const int ratio = fine ? 2 : 1;
    image.setDevicePixelRatio(ratio);
    // The hotspot's keys count the image's own pixels; the cursor takes logical pixels.
    const int x = image.text(QStringLiteral("HotspotX")).toInt() / ratio;
    const int y = image.text(QStringLiteral("HotspotY")).toInt() / ratio;
    return QCursor(QPixmap::fromImage(image), x, y);
}

}  // namespace hygro::ui
