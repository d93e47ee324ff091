// Turns icon images into the form the program keeps among its resources: the bare pixels as the
// toolkit holds them for drawing (premultiplied ARGB, one 32-bit word a pixel in this machine's
// byte order), row after row without padding. The program then shows an icon without decoding or
// converting it. The build runs this tool, so the byte order is that of the machine the program
// is built for.
//
//   icon_pixels OUTPUT_DIR IMAGE...
//
// writes OUTPUT_DIR/NAME.rgba for each IMAGE named NAME.png; the size is the image's.

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR IMAGE...\n", argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    for (int k = 2; k < argc; ++k) {
        const QString input = QString::fromLocal8Bit(argv[k]);
        const QImage image = QImage(input).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (image.isNull()) {
            std::fprintf(stderr, "icon_pixels: cannot read %s\n", argv[k]);
            return 1;
        }
        QFile output(dir + QFileInfo(input).completeBaseName() + QStringLiteral(".rgba"));
        if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::fprintf(stderr, "icon_pixels: cannot write %s\n", qPrintable(output.fileName()));
            return 1;
        }
        const qsizetype rowBytes = qsizetype(image.width()) * 4;
        for (int y = 0; y < image.height(); ++y) {
            if (output.write(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes) !=
                rowBytes) {
                std::fprintf(stderr, "icon_pixels: cannot write %s\n",
                             qPrintable(output.fileName()));
                return 1;
            }
        }
    }
    return 0;
}
