#pragma once
// The one print path. Text pages (the calculators' results) are described as data and drawn by
// RenderTextPage on any paint device; window images are rendered at the page's resolution. Both
// draw one document of a PrintJob that a PrinterProvider opens: the system's default printer in
// the program, a PDF file in tests, with the same PDF drawing behind both.

#include <QPagedPaintDevice>
#include <QString>
#include <QWidget>
#include <chrono>
#include <memory>
#include <string>

#include "core/messenger.h"
#include "core/print_page.h"

class QPainter;
class QPaintDevice;

namespace hygro::ui {

// One document on its way to a printer: a page to draw on, then its delivery.
class PrintJob {
  public:
    virtual ~PrintJob() = default;
    // The document's page, ready for a QPainter.
    virtual QPagedPaintDevice& page() = 0;
    // Called once the painter on page() has ended: hands the document to the printer. Returns
    // whether the printer took it.
    virtual bool send() = 0;
};

class PrinterProvider {
  public:
    virtual ~PrinterProvider() = default;
    // A job for one document, or nullptr when there is no printer to print on.
    virtual std::unique_ptr<PrintJob> open() = 0;
};

// How long the default printer's server may stay silent before a print fails: a few seconds, so
// that a server which accepts connections but never answers costs the user little. Such a server
// gives the failure message about 5 s after Print is pressed (libcups adds up to 1 s of its own
// to a request).
inline constexpr std::chrono::milliseconds kPrintServerWait{4000};

// The system's default printer, through the print server that libcups is configured to use.
// Every exchange with the server runs beside the interface thread (WaitAside), which keeps
// drawing the windows, and a server silent for longer than `wait` fails the print; the interface
// waits at most twice `wait` for each of the two steps (finding the printer, sending the job)
// whatever happens on the way. A print also fails when the queue refuses the job, when the
// connection is lost before the server has confirmed the document, and when the server reports
// the job cancelled, aborted or gone right after it; a job the server keeps (a paused queue, a
// busy printer) has printed as far as the program can tell. `server` names another server (a
// socket path or host), for tests; empty means the system's.
class DefaultPrinterProvider final : public PrinterProvider {
  public:
    explicit DefaultPrinterProvider(std::chrono::milliseconds wait = kPrintServerWait,
                                    std::string server = {})
        : wait_(wait), server_(std::move(server)) {}
    std::unique_ptr<PrintJob> open() override;

  private:
    std::chrono::milliseconds wait_;
    std::string server_;
};

// A PDF file, for tests and previews: A4 with 10 pt margins at 1200 dpi.
class PdfPrinterProvider final : public PrinterProvider {
  public:
    explicit PdfPrinterProvider(QString path) : path_(std::move(path)) {}
    std::unique_ptr<PrintJob> open() override;
    const QString& path() const { return path_; }

  private:
    QString path_;
};

// Draws the page on an active painter: the printer's default font, the first line topTwips below
// the top of the printable area, text from the page's character column (average character
// widths of that font on `device`), bold where marked.
void RenderTextPage(const PrintPage& page, QPainter& painter, QPaintDevice& device);

// Prints the page on one document of the provider's printer, with the hourglass shown and the
// windows' close requests held until it ends (HeldCloseRequests). The first step that fails (no
// printer, the document not starting, the document not finishing or not taken by the printer)
// shows `errorText` (title "Error", exclamation) once and ends the print. Returns true if the
// page printed.
bool PrintTextPage(const PrintPage& page, PrinterProvider& printer, Messenger& messenger,
                   const std::string& errorText = "Error in printing");

// Prints an image of `content` as it looks on screen, scaled to fit one page with its aspect
// kept, at the page's resolution (up to kWindowImageDpi) and without lossy compression; `hidden`
// (the page's Print button) is hidden while the image is taken. Failures as above.
bool PrintWidgetImage(QWidget& content, QWidget* hidden, PrinterProvider& printer,
                      Messenger& messenger, const std::string& errorText = "Error in printing");

// The finest resolution a window image is printed at. Finer adds nothing to a window drawn for
// a 96 dpi screen and costs memory: a page-wide image at 300 dpi is about 16 MB, at 600 dpi 63 MB.
inline constexpr int kWindowImageDpi = 300;

}  // namespace hygro::ui
