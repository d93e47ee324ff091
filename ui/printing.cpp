#include "ui/printing.h"

#include <QFontMetrics>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

#include "ui/busy_cursor.h"
#include "ui/fonts.h"
#include "ui/wait_aside.h"

namespace hygro::ui {
namespace {

// A PDF file; the file is written when the painter ends.
class PdfFileJob final : public PrintJob {
  public:
    explicit PdfFileJob(const QString& path) : writer_(path) {
        writer_.setResolution(1200);
        writer_.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                          QMarginsF(10, 10, 10, 10), QPageLayout::Point));
    }
    QPagedPaintDevice& page() override { return writer_; }
    bool send() override { return true; }

  private:
    QPdfWriter writer_;
};

}  // namespace

std::unique_ptr<PrintJob> PdfPrinterProvider::open() {
    return std::make_unique<PdfFileJob>(path_);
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

// Runs `draw` on one document of the provider's printer; reports the first failing step. The
// window being printed, and the frame around it, stay open until the print has ended.
template <typename Draw>
bool PrintDocument(PrinterProvider& provider, Messenger& messenger, const std::string& errorText,
                   Draw draw) {
    const HeldCloseRequests closes;
    BusyCursor busy;
    const auto fail = [&] {
        messenger.show(Warning(errorText, "Error"));
        return false;
    };
    std::unique_ptr<PrintJob> job = provider.open();
    if (!job) return fail();
    QPainter painter;
    if (!painter.begin(&job->page())) return fail();
    draw(painter, job->page());
    if (!painter.end() || !job->send()) return fail();
    return true;
}

// `content` as it looks on screen, drawn at `size` pixels: its text and lines are drawn at that
// size rather than enlarged from the screen's pixels.
QImage RenderAt(QWidget& content, const QSize& size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    painter.scale(static_cast<double>(size.width()) / content.width(),
                  static_cast<double>(size.height()) / content.height());
    content.render(&painter, QPoint(), QRegion(),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return image;
}

}  // namespace

bool PrintTextPage(const PrintPage& page, PrinterProvider& printer, Messenger& messenger,
                   const std::string& errorText) {
    return PrintDocument(printer, messenger, errorText,
                         [&](QPainter& painter, QPagedPaintDevice& device) {
                             RenderTextPage(page, painter, device);
                         });
}

bool PrintWidgetImage(QWidget& content, QWidget* hidden, PrinterProvider& printer,
                      Messenger& messenger, const std::string& errorText) {
    return PrintDocument(
        printer, messenger, errorText, [&](QPainter& painter, QPagedPaintDevice& device) {
            // The image fills the printable area's width or height, at the page's resolution.
            const QRect area = painter.viewport();
            QSize onPage = content.size();
            onPage.scale(area.size(), Qt::KeepAspectRatio);
            const double scale =
                static_cast<double>(std::min(device.logicalDpiX(), kWindowImageDpi)) /
                device.logicalDpiX();
            const QSize pixels(std::max(1, static_cast<int>(onPage.width() * scale)),
                               std::max(1, static_cast<int>(onPage.height() * scale)));

            // Hiding a focused button would pass the focus on as Tab does, into a field whose focus
            // may act (some pages close when their text receives the focus): the page holds the
            // focus while its image is taken, and the button gets it back.
            const bool wasVisible = hidden && hidden->isVisible();
            const bool hadFocus = wasVisible && hidden->hasFocus();
            if (hadFocus) content.setFocus(Qt::OtherFocusReason);
            if (wasVisible) hidden->hide();
            const QImage image = RenderAt(content, pixels);
            if (wasVisible) hidden->show();
            if (hadFocus) hidden->setFocus(Qt::OtherFocusReason);

            painter.setRenderHint(QPainter::LosslessImageRendering);
            painter.drawImage(QRect(area.topLeft(), onPage), image);
        });
}

}  // namespace hygro::ui
