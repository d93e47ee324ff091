#include "ui/printing.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>

#include "ui/busy_cursor.h"
#include "ui/fonts.h"

namespace hygro::ui {

std::unique_ptr<QPrinter> DefaultPrinterProvider::open() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

std::unique_ptr<QPrinter> PdfPrinterProvider::open() {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path_);
    return printer;
}

void RenderTextPage(const PrintPage& page, QPainter& painter, QPaintDevice& device) {
    QFont regular = PrinterDefaultFont();
    QFont bold = regular;
    bold.setBold(true);
    const QFontMetrics metrics(regular, &device);
    const int x = (page.column - 1) * metrics.averageCharWidth();
    int y = page.topTwips * device.logicalDpiY() / 1440;
    for (const PrintLine& line : page.lines) {
        if (!line.text.empty()) {
            painter.setFont(line.bold ? bold : regular);
            painter.drawText(QPoint(x, y + metrics.ascent()), QString::fromStdString(line.text));
        }
        y += metrics.lineSpacing();
    }
}

namespace {

// Runs `draw` on one document of the provider's printer; reports each failing step.
template <typename Draw>
bool PrintDocument(PrinterProvider& provider, Messenger& messenger, const std::string& errorText,
                   Draw draw) {
    BusyCursor busy;
    const auto fail = [&] {
        messenger.show(Warning(errorText, "Error"));
        return false;
    };
    std::unique_ptr<QPrinter> printer = provider.open();
    if (!printer) return fail();
    QPainter painter;
    if (!painter.begin(printer.get())) return fail();
    draw(painter, *printer);
    if (!painter.end() || printer->printerState() == QPrinter::Error) return fail();
    return true;
}

}  // namespace

bool PrintTextPage(const PrintPage& page, PrinterProvider& printer, Messenger& messenger,
                   const std::string& errorText) {
    return PrintDocument(printer, messenger, errorText, [&](QPainter& painter, QPrinter& device) {
        RenderTextPage(page, painter, device);
    });
}

bool PrintWidgetImage(QWidget& content, QWidget* hidden, PrinterProvider& printer,
                      Messenger& messenger, const std::string& errorText) {
    // Hiding a focused button would pass the focus on as Tab does, into a field whose focus may
    // act (some pages close when their text receives the focus): the page holds the focus while
    // its image is taken, and the button gets it back.
    const bool wasVisible = hidden && hidden->isVisible();
    const bool hadFocus = wasVisible && hidden->hasFocus();
    if (hadFocus) content.setFocus(Qt::OtherFocusReason);
    if (wasVisible) hidden->hide();
    const QPixmap image = content.grab();
    if (wasVisible) hidden->show();
    if (hadFocus) hidden->setFocus(Qt::OtherFocusReason);
    return PrintDocument(printer, messenger, errorText, [&](QPainter& painter, QPrinter& device) {
        const QRect area = painter.viewport();
        QSize size = image.size();
        size.scale(area.size(), Qt::KeepAspectRatio);
        painter.drawPixmap(QRect(area.topLeft(), size), image);
        (void)device;
    });
}

}  // namespace hygro::ui
