// Printing on the system's default printer, on the private print server of with_private_cups.sh,
// with the faults a print server has: a printer that is not there, a queue that refuses jobs or
// is paused, a server that accepts connections but never answers (for good, or for a moment),
// a connection cut, a server killed and a server falling silent while the document is on its
// way, a connection cut once the document has gone and before the answer, and a job the server
// cancels as soon as it has it. Each fault with a results page (the
// relative-humidity window) and a window image (a text page of the product guide).
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "calculators/rh/rh_window.h"
#include "pages/page_windows.h"
#include "tests/cups/cups_test_server.h"
#include "tests/support/fixture_tables.h"
#include "tests/support/pdf_reader.h"
#include "tests/support/widget_driver.h"
#include "ui/printing.h"

namespace hygro {
namespace {

using test::Find;
using test::PrivateServer;

// The print wait in these tests: long enough that a slow, loaded machine does not turn a late
// answer into a failure, where the print is to succeed (a server stopped for kStopMs among them)
// and also where it is to fail by a fault, which it does without waiting, but only after the
// exchanges before the fault. Shorter only where the print waits the whole time: for a server
// silent from the start briefly, to keep the test quick; for one that falls silent at the
// submission as long as the program's own wait, which the exchanges before it must keep within.
constexpr std::chrono::milliseconds kPatientWait{10000};
constexpr std::chrono::milliseconds kSilentWait{1500};
constexpr std::chrono::milliseconds kFallingSilentWait = ui::kPrintServerWait;
constexpr int kStopMs = 300;

enum class Fault {
    None,
    NoServer,
    NoDefaultPrinter,
    QueueRefusingJobs,
    PausedQueue,
    SilentServer,
    ServerStoppedAndResumed,
    ConnectionCutAtSubmission,
    ConnectionCutAwaitingTheAnswer,
    ServerKilledAtSubmission,
    ServerSilentAtSubmission,
    JobCancelledOnceSubmitted,
};

struct Case {
    const char* name;
    Fault fault;
    bool prints;  // the document comes out (from a paused queue once it goes on)
};

const Case kCases[] = {
    {"Prints", Fault::None, true},
    {"NoServer", Fault::NoServer, false},
    {"NoDefaultPrinter", Fault::NoDefaultPrinter, false},
    {"QueueRefusingJobs", Fault::QueueRefusingJobs, false},
    {"PausedQueueKeepsTheJob", Fault::PausedQueue, true},
    {"SilentServer", Fault::SilentServer, false},
    {"ServerStoppedAndResumed", Fault::ServerStoppedAndResumed, true},
    {"ConnectionCutAtSubmission", Fault::ConnectionCutAtSubmission, false},
    {"ConnectionCutAwaitingTheAnswer", Fault::ConnectionCutAwaitingTheAnswer, false},
    {"ServerSilentAtSubmission", Fault::ServerSilentAtSubmission, false},
    {"JobCancelledOnceSubmitted", Fault::JobCancelledOnceSubmitted, false},
    {"ServerKilledAtSubmission", Fault::ServerKilledAtSubmission, false},
};

enum class Document { ResultsPage, WindowImage };

// ctest runs each test on a server of its own. Run by hand on one server, the tests start from an
// empty output folder and leave the queue as they found it, except for the last two, which end
// the server.
class DefaultPrinter : public ::testing::TestWithParam<std::tuple<Case, Document>> {
  protected:
    void SetUp() override {
        for (const QString& name : test::PrintedDocuments()) {
            QFile::remove(QDir(PrivateServer::outFolder()).filePath(name));
        }
    }
    void TearDown() override {
        PrivateServer::resume();
        const Fault fault = std::get<0>(GetParam()).fault;
        if (fault == Fault::NoDefaultPrinter) {
            EXPECT_TRUE(PrivateServer::restoreQueue());
        }
        if (fault == Fault::QueueRefusingJobs) {
            EXPECT_TRUE(PrivateServer::setAccepting(true));
        }
        if (fault == Fault::PausedQueue || fault == Fault::JobCancelledOnceSubmitted) {
            EXPECT_TRUE(PrivateServer::setEnabled(true));
        }
    }

    // The server the program is to print on for the fault.
    std::string serverFor(Fault fault) {
        switch (fault) {
            case Fault::NoServer:
                return h.dir.filePath(QStringLiteral("none.sock")).toStdString();
            case Fault::ConnectionCutAtSubmission:
                return inFront(test::ProxyFault::Cut);
            case Fault::ConnectionCutAwaitingTheAnswer:
                return inFront(test::ProxyFault::CutOnceSent);
            case Fault::ServerKilledAtSubmission:
                return inFront(test::ProxyFault::Kill);
            case Fault::ServerSilentAtSubmission:
                return inFront(test::ProxyFault::Silence);
            case Fault::JobCancelledOnceSubmitted:
                // When the program asks after its job, the server has cancelled it.
                proxy = std::make_unique<test::FaultyProxy>(IPP_OP_GET_JOB_ATTRIBUTES,
                                                            test::ProxyFault::CancelJobs);
                return proxy->socket().toStdString();
            default:
                return PrivateServer::socket().toStdString();
        }
    }
    // Brings the server into the fault's state.
    void arrange(Fault fault) {
        switch (fault) {
            case Fault::NoDefaultPrinter:
                EXPECT_TRUE(PrivateServer::removeQueue());
                break;
            case Fault::QueueRefusingJobs:
                EXPECT_TRUE(PrivateServer::setAccepting(false));
                break;
            case Fault::PausedQueue:
            case Fault::JobCancelledOnceSubmitted:  // the job waits until it is cancelled
                EXPECT_TRUE(PrivateServer::setEnabled(false));
                break;
            case Fault::SilentServer:
                PrivateServer::stop();
                break;
            case Fault::ServerStoppedAndResumed:
                PrivateServer::stop();
                QTimer::singleShot(kStopMs, window.get(), [] { PrivateServer::resume(); });
                break;
            default:
                break;
        }
    }
    std::string inFront(test::ProxyFault fault) {
        proxy = std::make_unique<test::FaultyProxy>(IPP_OP_SEND_DOCUMENT, fault);
        return proxy->socket().toStdString();
    }

    // Opens the document's window, ready to print.
    void open(Document document, ui::PrinterProvider& printer) {
        context = std::make_unique<ui::WindowContext>(
            ui::WindowContext{h.state, h.messenger, h.editMenu, h.opener, printer});
        if (document == Document::ResultsPage) {
            h.state.tables = test::ShippedTables();
            window.reset(rh::CreateWindow(*context).content);
            test::ShowWindow(window.get());
            Find<QLineEdit>(window.get(), "DpInput")->setText(QStringLiteral("50"));
            Find<QLineEdit>(window.get(), "TempInput")->setText(QStringLiteral("68"));
            QTest::mouseClick(Find<QPushButton>(window.get(), "Calculate"), Qt::LeftButton);
            ASSERT_EQ(Find<QLineEdit>(window.get(), "DpWater")->text(), "50.00");
        } else {
            window.reset(pages::CreatePageWindow(QStringLiteral("ImpFeat"), *context).content);
            test::ShowWindow(window.get());
        }
    }
    // Presses the window's print button.
    void print(Document document) {
        const char* button = document == Document::ResultsPage ? "PrintCommand" : "Print";
        QTest::mouseClick(Find<QPushButton>(window.get(), button), Qt::LeftButton);
    }

    test::WindowHarness h;
    std::unique_ptr<test::FaultyProxy> proxy;
    std::unique_ptr<ui::WindowContext> context;
    std::unique_ptr<QWidget> window;
};

void ExpectThePage(Document document, const QString& pdf) {
    if (document == Document::ResultsPage) {
        // The expected lines appear in this order among the page's lines.
        const QStringList expected{"OMBRIX Instruments Inc", "Dewpoint    : 50",
                                   "Temperature : 68",       "Temperature : degF",
                                   "Dewpoint    : 50.00",    "Calculated Values Over Ice"};
        qsizetype next = 0;
        const QStringList lines = test::PdfTextLines(pdf);
        for (const QString& line : lines) {
            if (next < expected.size() && line.trimmed() == expected[next]) ++next;
        }
        EXPECT_EQ(next, expected.size())
            << "missing \"" << expected.value(next).toStdString() << "\" in:\n"
            << lines.join(QLatin1Char('\n')).toStdString();
    } else {
        const QList<test::PdfImage> images = test::PdfImages(pdf);
        ASSERT_EQ(images.size(), 1);
        EXPECT_GE(images[0].xPpi, 150);
        EXPECT_GE(images[0].yPpi, 150);
    }
}

TEST_P(DefaultPrinter, PrintsOrSaysSo) {
    if (!PrivateServer::available()) GTEST_SKIP() << "needs with_private_cups.sh";
    if (!test::HavePdfTools()) GTEST_SKIP() << "poppler-utils are not installed";
    const auto& [c, document] = GetParam();
    const std::chrono::milliseconds wait = c.fault == Fault::SilentServer ? kSilentWait
                                           : c.fault == Fault::ServerSilentAtSubmission
                                               ? kFallingSilentWait
                                               : kPatientWait;
    ui::DefaultPrinterProvider printer(wait, serverFor(c.fault));
    open(document, printer);
    arrange(c.fault);

    // The interface goes on while the print waits for the server: a timer keeps firing, under
    // the hourglass.
    int ticks = 0;
    bool hourglass = true;
    QTimer ticker;
    ticker.setInterval(50);
    QObject::connect(&ticker, &QTimer::timeout, &ticker, [&] {
        ++ticks;
        hourglass = hourglass && QApplication::overrideCursor() &&
                    QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    });
    ticker.start();
    QElapsedTimer clock;
    clock.start();
    print(document);
    const qint64 elapsed = clock.elapsed();
    ticker.stop();
    PrivateServer::resume();

    if (c.prints) {
        EXPECT_TRUE(h.messenger.messages().empty()) << h.messenger.texts().front();
    } else {
        EXPECT_EQ(h.messenger.textsAndTitles(),
                  std::vector<std::string>{"Error in printing|Error"});
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(hourglass);
    // Bounded by the wait, far from libcups' 60 s per request.
    EXPECT_LT(elapsed, 4 * wait.count()) << elapsed << " ms";
    if (c.fault == Fault::SilentServer || c.fault == Fault::ServerStoppedAndResumed ||
        c.fault == Fault::ServerSilentAtSubmission) {
        EXPECT_GT(ticks, 0) << "the event loop stood still for " << elapsed << " ms";
    }
    if (proxy) {
        EXPECT_TRUE(proxy->faulted());
    }

    if (c.fault == Fault::PausedQueue || c.fault == Fault::JobCancelledOnceSubmitted) {
        EXPECT_TRUE(test::WaitForPrintedDocument(500).isEmpty()) << "printed while paused";
        ASSERT_TRUE(PrivateServer::setEnabled(true));
    }
    if (c.prints) {
        const QString pdf = test::WaitForPrintedDocument(20000);
        ASSERT_FALSE(pdf.isEmpty())
            << "nothing came out in " << PrivateServer::outFolder().toStdString();
        ExpectThePage(document, pdf);
    } else {
        EXPECT_TRUE(test::WaitForPrintedDocument(500).isEmpty()) << "a failed print came out";
    }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Case, Document>>& info) {
    return std::string(std::get<0>(info.param).name) +
           (std::get<1>(info.param) == Document::ResultsPage ? "_ResultsPage" : "_WindowImage");
}

INSTANTIATE_TEST_SUITE_P(Faults, DefaultPrinter,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(Document::ResultsPage,
                                                              Document::WindowImage)),
                         CaseName);

}  // namespace
}  // namespace hygro
