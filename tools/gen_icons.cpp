// Draws the program icon: 32 x 32 pixels in 16 colours, a water drop over a dewpoint dial.
//
//   gen_icons OUTPUT_DIR

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

QImage ProgramIcon() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Dial: a dark ring with a pale face and a red needle.
    p.setPen(QPen(QColor(0, 0, 128), 2));
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(QRect(3, 9, 21, 21));
    p.setPen(QPen(QColor(255, 0, 0), 2));
    p.drawLine(13, 19, 19, 13);
    // Drop: blue, with a white highlight.
    QPainterPath drop;
    drop.moveTo(24, 1);
    drop.cubicTo(27, 7, 31, 10, 31, 14);
    drop.cubicTo(31, 18, 28, 20, 24, 20);
    drop.cubicTo(20, 20, 17, 18, 17, 14);
    drop.cubicTo(17, 10, 21, 7, 24, 1);
    p.setPen(QPen(QColor(0, 0, 128), 1));
    p.setBrush(QColor(0, 128, 255));
    p.drawPath(drop);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(20, 12, 2, 4);
    p.end();

    // Sixteen colours: the classic palette, the first entry transparent.
    QList<QRgb> palette{
        qRgba(0, 0, 0, 0),   qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),
        qRgb(128, 128, 0),   qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128),
        qRgb(192, 192, 192), qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),
        qRgb(0, 128, 255),   qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(255, 255, 255)};
    return image.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString dir = QString::fromLocal8Bit(argv[1]);
    if (!ProgramIcon().save(dir + QStringLiteral("/hygrocalc.png"))) {
        std::fprintf(stderr, "gen_icons: cannot write to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
