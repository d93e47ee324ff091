#pragma once
// The one print path. Text pages (the calculators' results) are described as data and drawn by
// RenderTextPage on any paint device; window images are grabbed and scaled onto one page. Both
// go through a PrinterProvider: the system's default printer in the program, a PDF file in tests,
// with the same QPrinter code behind both.

#include <QString>
#include <QWidget>
#include <memory>
#include <string>

#include "core/messenger.h"
#include "core/print_page.h"

class QPainter;
class QPaintDevice;
class QPrinter;

namespace hygro::ui {

class PrinterProvider {
  public:
    virtual ~PrinterProvider() = default;
    // A printer ready for one document, or nullptr when there is none to print on.
    virtual std::unique_ptr<QPrinter> open() = 0;
};

// The system's default printer (CUPS on Linux); none configured gives nullptr.
class DefaultPrinterProvider final : public PrinterProvider {
  public:
    std::unique_ptr<QPrinter> open() override;
};

// A PDF file written by QPrinter, for tests and previews.
class PdfPrinterProvider final : public PrinterProvider {
  public:
    explicit PdfPrinterProvider(QString path) : path_(std::move(path)) {}
    std::unique_ptr<QPrinter> open() override;
    const QString& path() const { return path_; }

  private:
    QString path_;
};

// Draws the page on an active painter: the printer's default font, the first line topTwips below
// the top of the printable area, text from the page's character column (average character
// widths of that font on `device`), bold where marked.
void RenderTextPage(const PrintPage& page, QPainter& painter, QPaintDevice& device);

// Prints the page on one document of the provider's printer, with the hourglass shown. Every
// failing step (no printer, the document not starting, the document not finishing) shows
// `errorText` (title "Error", exclamation) and printing goes on. Returns true if the page printed.
bool PrintTextPage(const PrintPage& page, PrinterProvider& printer, Messenger& messenger,
                   const std::string& errorText = "Error in printing");

// Prints an image of `content` as it looks on screen, scaled to fit one page with its aspect
// kept; `hidden` (the page's Print button) is hidden while the image is taken. Failures as above.
bool PrintWidgetImage(QWidget& content, QWidget* hidden, PrinterProvider& printer,
                      Messenger& messenger, const std::string& errorText = "Error in printing");

}  // namespace hygro::ui
