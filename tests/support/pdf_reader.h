#pragma once
// Reads back a PDF the print path wrote, with poppler's command-line tools.

#include <QString>
#include <QStringList>

namespace hygro::test {

// `pdftotext -layout` of the file, split into lines (the final form feed removed).
QStringList PdfTextLines(const QString& pdfPath);

struct PdfTextRun {
    QString text;
    bool bold = false;
    int left = 0;  // in the PDF's points at 72 dpi
    int top = 0;
};
// The text runs of the first page from `pdftohtml -xml`, with whether each one's font is bold.
QList<PdfTextRun> PdfTextRuns(const QString& pdfPath);

// Number of pages and of images in the file (`pdfinfo`, `pdfimages -list`).
int PdfPageCount(const QString& pdfPath);
int PdfImageCount(const QString& pdfPath);

struct PdfImage {
    int width = 0, height = 0;  // pixels
    int xPpi = 0, yPpi = 0;     // pixels per inch as the image is placed on its page
    QString encoding;           // "image" (lossless), "jpeg", ...
};
// The images of the file, as `pdfimages -list` reports them.
QList<PdfImage> PdfImages(const QString& pdfPath);

// Whether the poppler tools are installed.
bool HavePdfTools();

}  // namespace hygro::test
