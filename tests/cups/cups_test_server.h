#pragma once
// The private print server that with_private_cups.sh started for this test, what it printed,
// and the faults a test puts between the program and it.

#include <sys/types.h>

#include <QList>
#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class QLocalSocket;

namespace hygro::test {

// The server of this test process (HYGRO_TEST_CUPS_* from with_private_cups.sh).
class PrivateServer {
  public:
    // Whether this process runs with a private server at all.
    static bool available();
    static QString socket();
    // The folder where the server's queue writes each job's document, as job_N.pdf.
    static QString outFolder();

    // Refuses or accepts new jobs at the queue (the administrator's cupsreject, cupsaccept).
    static bool setAccepting(bool accepting);
    // Pauses or resumes the queue: jobs wait at the server (cupsdisable, cupsenable).
    static bool setEnabled(bool enabled);
    // Removes the queue, and with it the server's default printer (lpadmin -x), and puts it
    // back as it was.
    static bool removeQueue();
    static bool restoreQueue();
    // Cancels every job of the queue that has not ended (cancel -a).
    static bool cancelJobs();

    // Stops the server's process (it accepts connections but never answers), lets it go on,
    // or ends it.
    static void stop();
    static void resume();
    static void kill();
};

// The documents the queue has written so far.
QStringList PrintedDocuments();
// Waits up to `ms` for the queue's first document and returns its path (empty if none came).
QString WaitForPrintedDocument(int ms);

// What a FaultyProxy does once the request it waits for arrives.
enum class ProxyFault {
    Cut,          // closes the connection and every later one, as a network that fails and
                  // stays down (libcups sends a request again on a new connection when it could
                  // not send it whole, so a network back at once would make the outcome depend
                  // on how far the request had got)
    CutOnceSent,  // takes the request whole but passes none of it on, then closes the
                  // connection and every later one: the client has sent all and waits for an
                  // answer that never comes
    Kill,         // ends the server, whose connections then close
    Silence,      // passes nothing on any more, in either direction, and keeps the connection open
    CancelJobs,   // has the server cancel every job first, then passes the request on
};

// A print server in front of the private one: passes every connection on, until a client sends
// a request for `operation` (an IPP operation code, e.g. Send-Document); then, before that
// request reaches the server, does `fault`. Runs on this thread's event loop,
// which the print path keeps running while it waits for the server.
class FaultyProxy final : public QObject {
  public:
    FaultyProxy(int operation, ProxyFault fault);
    ~FaultyProxy() override;
    QString socket() const { return server_.fullServerName(); }
    // Whether the request has arrived and the fault was done.
    bool faulted() const { return faulted_; }

  private:
    struct Connection;
    void accept();
    void fromClient(Connection& connection);
    void drop(Connection& connection);

    const int operation_;
    const ProxyFault fault_;
    QTemporaryDir dir_;
    QLocalServer server_;
    std::vector<std::unique_ptr<Connection>> connections_;
    bool faulted_ = false;
};

}  // namespace hygro::test
