// Writes what an X window shows as a PNG, for the README's pictures (tools/screenshots.sh):
//
//   grab_window WINDOW_ID OUTPUT.png
//
// WINDOW_ID as xdotool prints it (decimal). The picture keeps at most 256 colours, which holds a
// window of plain controls and antialiased text exactly enough and keeps the file small.

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WINDOW_ID OUTPUT.png\n", argv[0]);
        return 2;
    }
    QGuiApplication app(argc, argv);
    bool ok = false;
    const WId window = QString::fromLatin1(argv[1]).toULongLong(&ok);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!ok || !screen) {
        std::fprintf(stderr, "grab_window: no window %s or no screen\n", argv[1]);
        return 1;
    }
    const QImage shot = screen->grabWindow(window).toImage();
    if (shot.isNull()) {
        std::fprintf(stderr, "grab_window: cannot read window %s\n", argv[1]);
        return 1;
    }
    const QImage small =
        shot.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    if (!small.save(QString::fromLocal8Bit(argv[2]), "PNG", 0)) {
        std::fprintf(stderr, "grab_window: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
