// Draws the icons and the link cursor and writes them into OUTPUT_DIR:
//
//   gen_icons OUTPUT_DIR
//
// Three icons, each drawn once as a few outlined and filled shapes on a 32-unit square:
//   program      a water drop over a dewpoint dial (the main window and most child windows)
//   natural-gas  a gas flame over a length of pipeline, with a drop of water (the natural-gas
//                calculator's own icon)
//   affiliate    a white "T" monogram on a teal shield (the affiliate's page)
// For each, NAME-SIZE.png at every size of kIconSizes and NAME.svg, the scalable form. The 32 px
// program and affiliate icons are drawn without antialiasing in the classic 16 colours; every
// other size is drawn antialiased from the same shapes, so it stays sharp at its own size rather
// than being the 32 px image scaled.
//
// The pointing hand of the links, hand-cursor.png (32 px) and hand-cursor@2x.png (64 px, for
// screens with twice the pixels), with its hotspot in the text keys "HotspotX" and "HotspotY" in
// the image's own pixels.
//
// Nothing here depends on fonts, time or chance, so every run writes the same bytes.

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kIconSizes[] = {HYGRO_ICON_SIZES};  // from the build
constexpr int kDesignSize = 32;

// One shape of a design: its outline drawn with `pen` (Qt::NoPen for none) over its fill
// (Qt::NoBrush for none).
struct Shape {
    QPainterPath path;
    QPen pen;
    QBrush brush;
};

struct Design {
    const char* name;
    std::vector<Shape> shapes;
    bool classic16;  // the 32 px image in the classic 16 colours, without antialiasing
};

QPen Outline(const QColor& colour, qreal width) {
    return QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

QPainterPath Rect(qreal x, qreal y, qreal w, qreal h) {
    QPainterPath path;
    path.addRect(x, y, w, h);
    return path;
}

QPainterPath Ellipse(qreal x, qreal y, qreal w, qreal h) {
    QPainterPath path;
    path.addEllipse(QRectF(x, y, w, h));
    return path;
}

QPainterPath Line(qreal x1, qreal y1, qreal x2, qreal y2) {
    QPainterPath path;
    path.moveTo(x1, y1);
    path.lineTo(x2, y2);
    return path;
}

Design ProgramDesign() {
    const QColor navy(0, 0, 128);
    QPainterPath drop;
    drop.moveTo(24, 1);
    drop.cubicTo(27, 7, 31, 10, 31, 14);
    drop.cubicTo(31, 18, 28, 20, 24, 20);
    drop.cubicTo(20, 20, 17, 18, 17, 14);
    drop.cubicTo(17, 10, 21, 7, 24, 1);
    return {"program",
            {
                {Ellipse(3, 9, 21, 21), Outline(navy, 2), QColor(255, 255, 255)},    // dial
                {Line(13, 19, 19, 13), Outline(QColor(255, 0, 0), 2), Qt::NoBrush},  // needle
                {drop, Outline(navy, 1), QColor(0, 128, 255)},
                {Rect(20, 12, 2, 4), Qt::NoPen, QColor(255, 255, 255)},  // highlight
            },
            true};
}

Design NaturalGasDesign() {
    const QPen steel = Outline(QColor(60, 60, 70), 1);
    QPainterPath flame;
    flame.moveTo(16, 2);
    flame.cubicTo(24, 9, 22, 17, 16, 19);
    flame.cubicTo(10, 17, 8, 10, 16, 2);
    QPainterPath drop;
    drop.moveTo(27, 6);
    drop.cubicTo(31, 12, 30, 16, 27, 16);
    drop.cubicTo(24, 16, 23, 12, 27, 6);
    return {"natural-gas",
            {
                {Rect(2, 24, 28, 5), steel, QColor(170, 170, 180)},  // pipe
                {Rect(14, 19, 4, 5), steel, QColor(90, 90, 100)},    // riser
                {flame, Outline(QColor(0, 0, 160), 1), QColor(60, 120, 255)},
                {drop, Outline(QColor(0, 90, 140), 1), QColor(80, 200, 240)},
            },
            false};
}

Design AffiliateDesign() {
    QPainterPath shield;
    shield.moveTo(3, 3);
    shield.lineTo(28, 3);
    shield.lineTo(28, 15);
    shield.cubicTo(28, 22, 22, 27, 15.5, 30);
    shield.cubicTo(9, 27, 3, 22, 3, 15);
    shield.closeSubpath();
    const QColor white(255, 255, 255);
    return {"affiliate",
            {
                {shield, Outline(QColor(0, 0, 128), 2), QColor(0, 128, 128)},
                {Rect(8, 8, 16, 4), Qt::NoPen, white},                   // bar of the T
                {Rect(14, 12, 4, 13), Qt::NoPen, white},                 // stem
                {Rect(8, 12, 16, 1), Qt::NoPen, QColor(192, 192, 192)},  // shadow under the bar
            },
            true};
}

// The classic 16 colours, the first entry transparent.
QList<QRgb> ClassicPalette() {
    return {qRgba(0, 0, 0, 0),   qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),
            qRgb(128, 128, 0),   qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128),
            qRgb(192, 192, 192), qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),
            qRgb(0, 128, 255),   qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(255, 255, 255)};
}

QImage Render(const Design& design, int size) {
    const bool classic = design.classic16 && size == kDesignSize;
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, !classic);
        p.scale(qreal(size) / kDesignSize, qreal(size) / kDesignSize);
        for (const Shape& shape : design.shapes) {
            p.setPen(shape.pen);
            p.setBrush(shape.brush);
            p.drawPath(shape.path);
        }
    }
    if (!classic) return image;
    return image.convertToFormat(QImage::Format_Indexed8, ClassicPalette(), Qt::ThresholdDither);
}

QString Number(qreal value) {
    return QString::number(value, 'g', 6);
}

QString SvgColour(const QColor& colour) {
    return colour.name(QColor::HexRgb);
}

// The shape's path as SVG path data; a subpath that ends where it began is closed.
QString SvgPathData(const QPainterPath& path) {
    QStringList parts;
    QPointF start;
    for (int k = 0; k < path.elementCount(); ++k) {
        const QPainterPath::Element e = path.elementAt(k);
        const QString point = Number(e.x) + QLatin1Char(' ') + Number(e.y);
        switch (e.type) {
            case QPainterPath::MoveToElement:
                start = e;
                parts << QStringLiteral("M ") + point;
                break;
            case QPainterPath::LineToElement:
                parts << QStringLiteral("L ") + point;
                break;
            case QPainterPath::CurveToElement:
                parts << QStringLiteral("C ") + point;
                break;
            case QPainterPath::CurveToDataElement:
                parts.last() += QLatin1Char(' ') + point;
                break;
        }
        const bool subpathEnds = k + 1 == path.elementCount() ||
                                 path.elementAt(k + 1).type == QPainterPath::MoveToElement;
        if (subpathEnds && k > 0 && QPointF(e) == start) parts << QStringLiteral("Z");
    }
    return parts.join(QLatin1Char(' '));
}

QByteArray Svg(const Design& design) {
    QString svg = QStringLiteral(
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                      "viewBox=\"0 0 %1 %1\">\n")
                      .arg(kDesignSize);
    for (const Shape& shape : design.shapes) {
        const QString fill = shape.brush.style() == Qt::NoBrush ? QStringLiteral("none")
                                                                : SvgColour(shape.brush.color());
        QString stroke = QStringLiteral("stroke=\"none\"");
        if (shape.pen.style() != Qt::NoPen) {
            stroke = QStringLiteral(
                         "stroke=\"%1\" stroke-width=\"%2\" stroke-linecap=\"square\" "
                         "stroke-linejoin=\"bevel\"")
                         .arg(SvgColour(shape.pen.color()), Number(shape.pen.widthF()));
        }
        svg += QStringLiteral("  <path d=\"%1\" fill=\"%2\" %3/>\n")
                   .arg(SvgPathData(shape.path), fill, stroke);
    }
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

// The pointing hand of the links: a raised index finger, black outline, white fill, on a
// transparent ground, drawn on a 32-pixel grid at `scale` device pixels per grid pixel. The
// hotspot is the top of the fingertip.
constexpr int kHotspotX = 12;
constexpr int kHotspotY = 1;

QImage HandCursor(int scale) {
    const int size = 32 * scale;
    // The silhouette, as a union of filled shapes, then outlined where it meets the outside.
    QImage mask(size, size, QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.scale(scale, scale);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRect(10, 1, 6, 19), 2.5, 2.5);   // index finger
        p.drawRoundedRect(QRect(15, 10, 6, 11), 2.5, 2.5);  // middle finger
        p.drawRoundedRect(QRect(20, 11, 6, 11), 2.5, 2.5);  // ring finger
        p.drawRoundedRect(QRect(25, 13, 5, 10), 2.5, 2.5);  // little finger
        p.drawRoundedRect(QRect(9, 16, 21, 11), 3, 3);      // palm
        p.drawPolygon(QPolygon({QPoint(3, 16), QPoint(6, 14), QPoint(12, 20), QPoint(10, 25),
                                QPoint(4, 19)}));  // thumb
        p.drawRect(QRect(11, 25, 16, 6));          // wrist
    }
    const auto inside = [&mask, size](int x, int y) {
        return x >= 0 && y >= 0 && x < size && y < size && qAlpha(mask.pixel(x, y)) != 0;
    };
    // The outline is one grid pixel wide: `scale` device pixels.
    const auto onEdge = [&inside, scale](int x, int y) {
        for (int k = 1; k <= scale; ++k) {
            if (!inside(x - k, y) || !inside(x + k, y) || !inside(x, y - k) || !inside(x, y + k))
                return true;
        }
        return false;
    };
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (inside(x, y))
                image.setPixel(x, y, onEdge(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    }
    // The grooves between the curled fingers, the thumb's crease and the cuff seam.
    for (const QLine& l : {QLine(15, 11, 15, 15), QLine(20, 12, 20, 16), QLine(25, 14, 25, 17),
                           QLine(12, 25, 25, 25)}) {
        const int n = qMax(qAbs(l.dx()), qAbs(l.dy()));
        for (int k = 0; k <= n; ++k) {
            const int gx = l.x1() + l.dx() * k / n;
            const int gy = l.y1() + l.dy() * k / n;
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                    image.setPixel(gx * scale + dx, gy * scale + dy, qRgb(0, 0, 0));
        }
    }
    image.setText(QStringLiteral("HotspotX"), QString::number(kHotspotX * scale));
    image.setText(QStringLiteral("HotspotY"), QString::number(kHotspotY * scale));
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString dir = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    bool ok = true;
    const auto fail = [&](const QString& name) {
        std::fprintf(stderr, "gen_icons: cannot write %s into %s\n", qPrintable(name), argv[1]);
        ok = false;
    };
    const auto write = [&](const QImage& image, const QString& name) {
        if (!image.save(dir + name, "PNG")) fail(name);
    };

    for (const Design& design : {ProgramDesign(), NaturalGasDesign(), AffiliateDesign()}) {
        const QString name = QLatin1String(design.name);
        for (int size : kIconSizes)
            write(Render(design, size), QStringLiteral("%1-%2.png").arg(name).arg(size));
        QFile svg(dir + name + QStringLiteral(".svg"));
        if (!svg.open(QIODevice::WriteOnly) || svg.write(Svg(design)) < 0) fail(svg.fileName());
    }
    write(HandCursor(1), QStringLiteral("hand-cursor.png"));
    write(HandCursor(2), QStringLiteral("hand-cursor@2x.png"));
    return ok ? 0 : 1;
}
