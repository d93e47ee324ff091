// Draws the picture built into the calculators' print buttons: a printer. (The windows' own
// icons come from gen_icons.)
//
//   gen_window_icons OUTPUT_DIR

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

namespace {

QImage Blank(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A small desk printer: paper feeding in at the top, the body, a tray with a printed sheet.
QImage Printer() {
    QImage image = Blank(48);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(Qt::white);
    p.drawRect(14, 4, 20, 16);  // sheet going in
    p.setBrush(QColor(150, 150, 160));
    p.drawRoundedRect(4, 18, 40, 18, 4, 4);  // body
    p.setBrush(QColor(90, 90, 100));
    p.drawRect(10, 30, 28, 4);  // paper slot
    p.setBrush(Qt::white);
    p.drawRect(12, 32, 24, 12);  // printed sheet
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    for (int y = 36; y <= 42; y += 3) p.drawLine(15, y, 33, y);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 170, 60));
    p.drawEllipse(36, 22, 4, 4);  // power light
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
    const std::pair<const char*, QImage> pictures[] = {{"printer.png", Printer()}};
    for (const auto& [name, image] : pictures) {
        if (!image.save(dir + QLatin1String(name), "PNG")) {
            std::fprintf(stderr, "gen_window_icons: cannot write %s into %s\n", name, argv[1]);
            return 1;
        }
    }
    return 0;
}
