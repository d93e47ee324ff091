/*
 * Drives a private CUPS server that the environment variables describe, and puts a proxy before it
 * that spoils one chosen request. The server's functions send administrative requests straight to
 * its socket or signals to its process; printed results are found by looking into its output
 * folder. The proxy pairs each client it takes on with a connection of its own to the server and
 * scans the client's bytes before passing them on. When the chosen IPP operation turns up it
 * applies its fault, once for all connections together. It works through Qt signals, so the event
 * loop has to run while a client is talking to it.
 */
#include "tests/cups/cups_test_server.h"

#include <cups/cups.h>
#include <signal.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTest>
#include <functional>

namespace hygro::test {
namespace {

pid_t ServerPid() {
    return static_cast<pid_t>(qEnvironmentVariableIntValue("HYGRO_TEST_CUPS_PID"));
}

// Sends one administrative request about the queue, with what `add` adds to it; true when the
// server did it.
bool QueueRequest(ipp_op_t operation, const std::function<void(ipp_t*)>& add = {}) {
    // Kept in a variable because httpConnect2 gets a pointer into it. CUPS takes a host that
    // begins with a slash as the path of a domain socket.
    const QByteArray server = PrivateServer::socket().toLocal8Bit();
    // Generous: the tests never ask a stopped server, so only a slow, loaded one meets the bound.
    http_t* http = httpConnect2(server.constData(), ippPort(), nullptr, AF_UNSPEC,
                                HTTP_ENCRYPTION_NEVER, 1, 30000, nullptr);
    if (!http) return false;
    // The 30000 ms above bound the connecting; this bounds the waits for data afterwards, and
    // without a callback a timeout ends the request.
    httpSetTimeout(http, 30.0, nullptr, nullptr);
    ipp_t* request = ippNewRequest(operation);
    char uri[1024];
    // The URI names the queue inside the request and does not choose the connection, which is
    // already open. The coding flag escapes characters in the queue's name that a URI cannot hold.
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", 0,
                     "/printers/%s", qgetenv("HYGRO_TEST_CUPS_PRINTER").constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    // Called after the operation attributes, which IPP wants first: `add` can extend that group or
    // open the printer group behind it.
    if (add) add(request);
    // cupsDoRequest frees the request whatever happens, so the response is what remains to be
    // deleted here.
    ipp_t* response = cupsDoRequest(http, request, "/admin/");
    // The successful IPP codes are the lowest, so the comparison also accepts successes with
    // remarks, such as ignored attributes.
    const bool done = response && ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    ippDelete(response);
    httpClose(http);
    return done;
}

}  // namespace

bool PrivateServer::available() {
    return !qEnvironmentVariableIsEmpty("HYGRO_TEST_CUPS_SERVER");
}
QString PrivateServer::socket() {
    return qEnvironmentVariable("HYGRO_TEST_CUPS_SERVER");
}
QString PrivateServer::outFolder() {
    return qEnvironmentVariable("HYGRO_TEST_CUPS_OUT");
}

// A rejecting queue refuses new jobs; a paused one, as setEnabled(false) leaves it, still takes
// them but does not print them.
bool PrivateServer::setAccepting(bool accepting) {
    return QueueRequest(accepting ? IPP_OP_CUPS_ACCEPT_JOBS : IPP_OP_CUPS_REJECT_JOBS);
}
bool PrivateServer::setEnabled(bool enabled) {
    return QueueRequest(enabled ? IPP_OP_RESUME_PRINTER : IPP_OP_PAUSE_PRINTER);
}
bool PrivateServer::removeQueue() {
    return QueueRequest(IPP_OP_CUPS_DELETE_PRINTER);
}
bool PrivateServer::restoreQueue() {
    // As with_private_cups.sh set it up: a raw queue into the output folder, the default.
    const QByteArray device = "folder:" + QFile::encodeName(outFolder());
    // The default is set only after the queue has been added, since && skips the second request
    // when the first fails. The lambda may refer to local variables because it runs before
    // QueueRequest returns.
    return QueueRequest(IPP_OP_CUPS_ADD_MODIFY_PRINTER,
                        [&](ipp_t* request) {
                            ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri",
                                         nullptr, device.constData());
                            // A queue CUPS creates afresh starts out stopped and rejecting jobs,
                            // so both settings are needed after removeQueue.
                            ippAddBoolean(request, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
                            ippAddInteger(request, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state",
                                          IPP_PSTATE_IDLE);
                        }) &&
           QueueRequest(IPP_OP_CUPS_SET_DEFAULT);
}
bool PrivateServer::cancelJobs() {
    // The value 0 cancels the jobs but keeps their records; purging would remove those too.
    return QueueRequest(IPP_OP_PURGE_JOBS, [](ipp_t* request) {
        ippAddBoolean(request, IPP_TAG_OPERATION, "purge-jobs", 0);
    });
}

// The stopped process keeps its sockets open and answers nothing until resume. The leading :: is
// needed because a plain kill would find the member function.
void PrivateServer::stop() {
    ::kill(ServerPid(), SIGSTOP);
}
void PrivateServer::resume() {
    ::kill(ServerPid(), SIGCONT);
}
void PrivateServer::kill() {
    ::kill(ServerPid(), SIGKILL);
}

QStringList PrintedDocuments() {
    return QDir(PrivateServer::outFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
}

// Looks at least once, even with 0 ms, then every 50 ms, and returns an empty string when time
// runs out. qWait keeps events going, without which a FaultyProxy in this thread would pass
// nothing on. A document already in the folder counts as well.
QString WaitForPrintedDocument(int ms) {
    const QDeadlineTimer deadline(ms);
    do {
        const QStringList documents = PrintedDocuments();
        if (!documents.isEmpty()) return QDir(PrivateServer::outFolder()).filePath(documents[0]);
        QTest::qWait(50);
    } while (!deadline.hasExpired());
    return {};
}

// Follows the requests on one connection from the client, as far as needed to read each
// request's IPP operation: HTTP headers, then a body of Content-Length bytes or of chunks, whose
// first four bytes are the IPP version and operation.
struct FaultyProxy::Connection {
    // Neither socket is owned here: the client belongs to the listening server, and the other
    // socket is a child of the proxy.
    QLocalSocket* client = nullptr;
    QLocalSocket* server = nullptr;
    // Both sides stay open, but whatever they send is read and thrown away.
    bool silenced = false;
    bool holding = false;  // taking a request whole, to pass it on never
    int ended = 0;         // requests read whole so far

    // A body of known length goes from Headers to Body and back. A chunked one repeats ChunkSize,
    // ChunkData and ChunkEnd until the last chunk, then passes through Trailer to Headers.
    enum class State { Headers, Body, ChunkSize, ChunkData, ChunkEnd, Trailer };
    State state = State::Headers;
    QByteArray line;       // the header block or chunk-size line read so far
    qint64 remaining = 0;  // bytes left of the body or the chunk
    bool chunked = false;
    // Kept from one chunk to the next, as the four bytes may be spread over several chunks or
    // reads.
    QByteArray start;  // the first bytes of the current body

    // Reads `data`; returns whether it starts a request for `operation`.
    bool scan(const QByteArray& data, int operation) {
        bool found = false;
        // The state outlives the call, so a request may arrive cut at any byte. Header and size
        // bytes are taken singly, body bytes in runs.
        for (qsizetype i = 0; i < data.size(); ++i) {
            const char c = data[i];
            switch (state) {
                case State::Headers:
                    line += c;
                    if (line.endsWith("\r\n\r\n")) headersDone();
                    break;
                case State::ChunkSize:
                case State::Trailer:
                    line += c;
                    if (line.endsWith("\r\n")) lineDone();
                    break;
                case State::Body:
                case State::ChunkData: {
                    const qint64 take = std::min<qint64>(remaining, data.size() - i);
                    if (start.size() < 4) {
                        start += data.mid(i, std::min<qint64>(take, 4 - start.size()));
                        if (start.size() == 4) {
                            // The operation is two bytes, high byte first: 0x40 and 0x01 make
                            // 0x4001. The casts keep a byte from 0x80 up from turning negative
                            // where char is signed.
                            found |= ((static_cast<unsigned char>(start[2]) << 8) |
                                      static_cast<unsigned char>(start[3])) == operation;
                        }
                    }
                    remaining -= take;
                    // The loop adds the last one itself: a run of 5 from index 10 moves i to 14,
                    // and the next byte read is 15.
                    i += take - 1;
                    if (remaining == 0) {
                        state = state == State::Body ? State::Headers : State::ChunkEnd;
                        if (state == State::Headers) {
                            start.clear();
                            ++ended;
                        }
                    }
                    break;
                }
                case State::ChunkEnd:
                    line += c;
                    if (line.endsWith("\r\n")) {
                        line.clear();
                        state = State::ChunkSize;
                    }
                    break;
            }
        }
        return found;
    }

    void headersDone() {
        // Header names may come in any mix of capitals, so the search runs on a lower-case copy.
        const QByteArray headers = line.toLower();
        line.clear();
        start.clear();
        chunked = headers.contains("transfer-encoding: chunked");
        remaining = 0;
        const qsizetype at = headers.indexOf("content-length:");
        if (at >= 0) {
            const qsizetype end = headers.indexOf("\r\n", at);
            // The 15 characters skipped are the name with its colon; "content-length: 42" leaves "
            // 42", trimmed to 42.
            remaining = headers.mid(at + 15, end - at - 15).trimmed().toLongLong();
        }
        // Chunked coding takes precedence over a length. With neither, the next byte begins
        // another header block.
        if (chunked) {
            state = State::ChunkSize;
        } else if (remaining > 0) {
            state = State::Body;
        }
    }

    void lineDone() {
        if (state == State::Trailer) {
            // An empty line ends the trailer and with it the request; other lines here are trailer
            // fields and are skipped.
            const bool end = line == "\r\n";
            line.clear();
            if (end) {
                state = State::Headers;
                start.clear();
                ++ended;
            }
            return;
        }
        bool ok = false;
        // The size is hexadecimal and may carry an extension after a semicolon: "1a;x=y" is 26
        // bytes.
        const qint64 size = line.trimmed().split(';').value(0).toLongLong(&ok, 16);
        line.clear();
        if (!ok || size == 0) {
            state = State::Trailer;
        } else {
            remaining = size;
            state = State::ChunkData;
        }
    }
};

FaultyProxy::FaultyProxy(int operation, ProxyFault fault) : operation_(operation), fault_(fault) {
    server_.listen(dir_.filePath(QStringLiteral("proxy.sock")));
    connect(&server_, &QLocalServer::newConnection, this, &FaultyProxy::accept);
}

// Sockets can report disconnected while they are being destroyed, and the slots would then reach
// for Connection objects already gone, so the signals are cut first.
FaultyProxy::~FaultyProxy() {
    for (auto& connection : connections_) {
        connection->client->disconnect(this);
        connection->server->disconnect(this);
    }
}

void FaultyProxy::accept() {
    while (QLocalSocket* client = server_.nextPendingConnection()) {
        // After a cut, a client that tries again is turned away too; otherwise its second attempt
        // would get through and hide the fault.
        if (faulted_ && (fault_ == ProxyFault::Cut || fault_ == ProxyFault::CutOnceSent)) {
            client->abort();
            client->deleteLater();
            continue;
        }
        auto connection = std::make_unique<Connection>();
        connection->client = client;
        connection->server = new QLocalSocket(this);
        connection->server->connectToServer(PrivateServer::socket());
        connection->server->waitForConnected(1000);
        // The slots need an address that stays good after the unique_ptr has moved into
        // connections_; moving it leaves the object where it is.
        Connection* c = connection.get();
        connect(client, &QLocalSocket::readyRead, this, [this, c] { fromClient(*c); });
        connect(c->server, &QLocalSocket::readyRead, this, [c] {
            const QByteArray data = c->server->readAll();
            if (!c->silenced) c->client->write(data);
        });
        connect(client, &QLocalSocket::disconnected, this, [this, c] { drop(*c); });
        connect(c->server, &QLocalSocket::disconnected, this, [this, c] { drop(*c); });
        connections_.push_back(std::move(connection));
        // Bytes that arrived before readyRead was connected may raise no further signal, so they
        // are fetched here.
        fromClient(*c);
    }
}

void FaultyProxy::fromClient(Connection& connection) {
    const QByteArray data = connection.client->readAll();
    if (connection.silenced) return;
    // Remembered before scanning, so that a request found and finished within the same piece,
    // taking the count from 0 to 1, is noticed below.
    const int ended = connection.ended;
    if (connection.holding) {
        connection.scan(data, operation_);
    } else if (!faulted_ && connection.scan(data, operation_)) {
        // Set for the whole proxy: later requests for the operation pass unspoiled where the
        // connection still works.
        faulted_ = true;
        switch (fault_) {
            case ProxyFault::Silence:
                connection.silenced = true;
                return;
            case ProxyFault::CancelJobs:
                // Goes to the server directly and waits for its answer, so the jobs are cancelled
                // before this piece of the request is passed on.
                PrivateServer::cancelJobs();
                break;
            case ProxyFault::Kill:
                PrivateServer::kill();
                [[fallthrough]];
            case ProxyFault::Cut:
                drop(connection);
                return;
            case ProxyFault::CutOnceSent:
                // The client may finish sending, but nothing from this piece onwards reaches the
                // server; the check below cuts the connection once the request is whole.
                connection.holding = true;
                break;
        }
    }
    if (connection.holding) {
        if (connection.ended > ended) drop(connection);
        return;
    }
    connection.server->write(data);
}

// Aborting one socket can emit disconnected and lead back here; that ends by itself, as aborting a
// closed socket does nothing. A silenced pair is left alone, so one side closing does not show on
// the other.
void FaultyProxy::drop(Connection& connection) {
    if (connection.silenced) return;
    connection.client->abort();
    connection.server->abort();
}

}  // namespace hygro::test
