// The default printer through libcups. Qt's own CUPS print engine hands its spool file to
// cupsPrintFile and drops the result, so a queue that refuses the job, or a connection lost on
// the way, ends in a "successful" print that never comes out; and it waits for the server with
// libcups' defaults (60 s per request) on the interface thread. Here the page is drawn into a
// PDF in memory with the same renderer as every other print, and the job is created, sent and
// confirmed through libcups on a worker thread, with every wait for the server bounded.
#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <atomic>
#include <memory>
#include <string>

#include "ui/cups_library.h"
#include "ui/printing.h"
#include "ui/wait_aside.h"

namespace hygro::ui {
namespace {

// The printer found by the interface thread's open() and used again by its send(). Each step runs
// on a worker thread of its own while the interface thread waits (WaitAside); a step the
// interface gave up on goes on alone, so the session is shared and freed by whichever side lets
// go of it last.
struct CupsSession {
    CupsSession(std::chrono::milliseconds waitFor, std::string serverName)
        : wait(waitFor), server(std::move(serverName)) {}
    ~CupsSession() {
        if (info) Cups()->cupsFreeDestInfo(info);
        if (dest) Cups()->cupsFreeDests(1, dest);
        if (http) Cups()->httpClose(http);
    }
    CupsSession(const CupsSession&) = delete;
    CupsSession& operator=(const CupsSession&) = delete;

    const std::chrono::milliseconds wait;
    const std::string server;
    std::atomic<bool> abandoned{false};  // the interface no longer waits for this session
    std::atomic<bool> silent{false};     // the server let a wait pass without a word

    http_t* http = nullptr;
    cups_dest_t* dest = nullptr;
    cups_dinfo_t* info = nullptr;
    // The printer's default page (hundredths of millimetres) and resolution, where it says.
    cups_size_t media{};
    bool haveMedia = false;
    int dpi = 0;
    // The document to send, and its job's name.
    QByteArray document;
    std::string title;
};

// The server stayed silent for a whole wait: give up on the exchange.
int GiveUp(http_t*, void* data) {
    static_cast<CupsSession*>(data)->silent.store(true);
    return 0;
}

// No password is asked for: there is no terminal to ask on, and the interface does not ask.
const char* NoPassword(const char*, http_t*, const char*, const char*, void*) {
    return nullptr;
}

// libcups keeps its server, user and callbacks per thread; each worker thread sets its own.
void PrepareThread(const CupsSession& session) {
    if (!session.server.empty()) Cups()->cupsSetServer(session.server.c_str());
    Cups()->cupsSetPasswordCB2(NoPassword, nullptr);
}

bool Succeeded(ipp_status_t status) {
    return status <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

// Connects to the server, finds its default printer and what its page looks like.
bool FindDefaultPrinter(CupsSession& s) {
    PrepareThread(s);
    int cancel = 0;
    s.http = Cups()->httpConnect2(Cups()->cupsServer(), Cups()->ippPort(), nullptr, AF_UNSPEC,
                                  Cups()->cupsEncryption(), 1, static_cast<int>(s.wait.count()),
                                  &cancel);
    if (!s.http) return false;
    Cups()->httpSetTimeout(s.http, static_cast<double>(s.wait.count()) / 1000.0, GiveUp, &s);
    s.dest = Cups()->cupsGetNamedDest(s.http, nullptr, nullptr);
    if (!s.dest || s.silent) return false;
    s.info = Cups()->cupsCopyDestInfo(s.http, s.dest);
    if (!s.info || s.silent) return false;
    s.haveMedia = Cups()->cupsGetDestMediaDefault(s.http, s.dest, s.info, CUPS_MEDIA_FLAGS_DEFAULT,
                                                  &s.media) != 0;
    if (ipp_attribute_t* resolution =
            Cups()->cupsFindDestDefault(s.http, s.dest, s.info, "printer-resolution")) {
        int yres = 0;
        ipp_res_t units = IPP_RES_PER_INCH;
        const int xres = Cups()->ippGetResolution(resolution, 0, &yres, &units);
        s.dpi = units == IPP_RES_PER_INCH ? xres : static_cast<int>(xres * 2.54 + 0.5);
    }
    return !s.silent;
}

std::string PrinterUri(const CupsSession& s) {
    const char* uri =
        Cups()->cupsGetOption("printer-uri-supported", s.dest->num_options, s.dest->options);
    if (uri) return uri;
    char buffer[1024];
    Cups()->httpAssembleURIf(HTTP_URI_CODING_ALL, buffer, sizeof(buffer), "ipp", nullptr,
                             "localhost", Cups()->ippPort(), "/printers/%s", s.dest->name);
    return buffer;
}

ipp_t* JobRequest(const CupsSession& s, ipp_op_t operation, int job) {
    ipp_t* request = Cups()->ippNewRequest(operation);
    Cups()->ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                         PrinterUri(s).c_str());
    Cups()->ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    Cups()->ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                         Cups()->cupsUser());
    return request;
}

// A job that was created but will not be completed goes again, if the server still listens.
void Withdraw(CupsSession& s, int job) {
    if (s.silent || Cups()->httpError(s.http) != 0) return;
    Cups()->ippDelete(
        Cups()->cupsDoRequest(s.http, JobRequest(s, IPP_OP_CANCEL_JOB, job), "/jobs/"));
}

// Whether the server still holds the job it has just confirmed: not aborted, not cancelled,
// not gone. A server that cannot be asked any more has the document already, and keeps it.
bool JobKept(CupsSession& s, int job) {
    ipp_t* request = JobRequest(s, IPP_OP_GET_JOB_ATTRIBUTES, job);
    Cups()->ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                         nullptr, "job-state");
    ipp_t* response = Cups()->cupsDoRequest(s.http, request, "/jobs/");
    if (!response) return true;
    const ipp_status_t status = Cups()->ippGetStatusCode(response);
    ipp_attribute_t* state = Cups()->ippFindAttribute(response, "job-state", IPP_TAG_ENUM);
    const int value = state ? Cups()->ippGetInteger(state, 0) : 0;
    Cups()->ippDelete(response);
    if (status == IPP_STATUS_ERROR_NOT_FOUND) return false;
    return value != IPP_JSTATE_CANCELED && value != IPP_JSTATE_ABORTED;
}

// Creates the job, sends the document, and checks the server's answers at every step.
bool SubmitDocument(CupsSession& s) {
    PrepareThread(s);
    int job = 0;
    if (!Succeeded(
            Cups()->cupsCreateDestJob(s.http, s.dest, s.info, &job, s.title.c_str(), 0, nullptr)) ||
        job <= 0) {
        return false;
    }
    const auto withdraw = [&] {
        Withdraw(s, job);
        return false;
    };
    if (s.abandoned) return withdraw();
    if (Cups()->cupsStartDestDocument(s.http, s.dest, s.info, job, s.title.c_str(), CUPS_FORMAT_PDF,
                                      0, nullptr, 1) != HTTP_STATUS_CONTINUE) {
        return withdraw();
    }
    if (Cups()->cupsWriteRequestData(s.http, s.document.constData(),
                                     static_cast<size_t>(s.document.size())) !=
        HTTP_STATUS_CONTINUE) {
        Cups()->cupsFinishDestDocument(s.http, s.dest, s.info);
        return withdraw();
    }
    // A connection lost before the answer leaves libcups' last status as the job's creation
    // left it, a success: only an HTTP answer of OK says the server has the document.
    if (!Succeeded(Cups()->cupsFinishDestDocument(s.http, s.dest, s.info)) ||
        Cups()->httpGetStatus(s.http) != HTTP_STATUS_OK || s.silent)
        return withdraw();
    if (s.abandoned) return withdraw();
    return JobKept(s, job);
}

// The interface never waits longer than this for one step, whatever the worker meets (a name
// lookup that hangs, a server that answers each exchange just in time).
std::chrono::milliseconds StepBound(std::chrono::milliseconds wait) {
    return 2 * wait;
}

// Runs one step of the session beside the interface thread; false when it failed or the wait
// ran out.
template <typename Step>
bool RunStep(const std::shared_ptr<CupsSession>& session, Step step) {
    auto ok = std::make_shared<std::atomic<bool>>(false);
    const bool finished =
        WaitAside([session, ok, step] { ok->store(step(*session)); }, StepBound(session->wait));
    if (!finished) session->abandoned.store(true);
    return finished && ok->load();
}

// A PDF written into memory: the buffer lives before the writer that writes into it.
struct PdfBuffer {
    QByteArray bytes;
    QBuffer buffer{&bytes};
};

class CupsJob final : public PrintJob, private PdfBuffer {
  public:
    explicit CupsJob(std::shared_ptr<CupsSession> session)
        : session_(std::move(session)), writer_(&buffer) {
        buffer.open(QIODevice::WriteOnly);
        const CupsSession& s = *session_;
        writer_.setResolution(s.dpi > 0 ? s.dpi : 1200);
        writer_.setCreator(QCoreApplication::applicationName());
        if (s.haveMedia && s.media.width > 0 && s.media.length > 0) {
            const QPageSize size(QSizeF(s.media.width / 100.0, s.media.length / 100.0),
                                 QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
            const QMarginsF margins(s.media.left / 100.0, s.media.top / 100.0,
                                    s.media.right / 100.0, s.media.bottom / 100.0);
            writer_.setPageLayout(
                QPageLayout(size, QPageLayout::Portrait, margins, QPageLayout::Millimeter));
        }
    }

    QPagedPaintDevice& page() override { return writer_; }

    bool send() override {
        buffer.close();
        session_->document = bytes;
        session_->title = QCoreApplication::applicationName().toStdString();
        return RunStep(session_, SubmitDocument);
    }

  private:
    std::shared_ptr<CupsSession> session_;
    QPdfWriter writer_;
};

}  // namespace

std::unique_ptr<PrintJob> DefaultPrinterProvider::open() {
    if (!Cups()) return nullptr;
    auto session = std::make_shared<CupsSession>(wait_, server_);
    if (!RunStep(session, FindDefaultPrinter)) return nullptr;
    return std::make_unique<CupsJob>(std::move(session));
}

}  // namespace hygro::ui
