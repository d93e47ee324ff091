#include "cli/interruption.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace hygro::cli {
namespace {

constexpr std::array<int, 4> kSignals{SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// Read by every thread, written by a handler: lock-free, so that a handler may write it.
std::atomic<int> caught = 0;
static_assert(std::atomic<int>::is_always_lock_free);
int wake[2] = {-1, -1};
// The temporary file's path, for the handler; an empty string when there is none.
char temporaryFile[PATH_MAX + 1] = "";

sigset_t CaughtSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kSignals) sigaddset(&set, signal);
    return set;
}

void RestoreDefault(int signal) {
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
}

// Only async-signal-safe calls: write, unlink, sigaction, raise.
extern "C" void OnSignal(int signal) {
    const int savedErrno = errno;
    if (caught == 0) {
        caught = signal;
        [[maybe_unused]] const ssize_t n = ::write(wake[1], "!", 1);
        errno = savedErrno;
        return;
    }
    // Every write to a pipe without a reader raises SIGPIPE again: only the user insists.
    if (signal == SIGPIPE) return;
    if (temporaryFile[0] != '\0') ::unlink(temporaryFile);
    static constexpr char kMessage[] = "hygroconv: interrupted\n";
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    RestoreDefault(signal);
    ::raise(signal);  // delivered, with the default action, when this handler returns
}

}  // namespace

bool CatchInterruptions() {
    if (wake[0] < 0 && ::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    action.sa_mask = CaughtSet();  // one handler at a time
    action.sa_flags = 0;           // no SA_RESTART: a blocked call returns, and the run sees why
    for (const int signal : kSignals) {
        struct sigaction old {};
        if (::sigaction(signal, nullptr, &old) != 0) return false;
        if (old.sa_handler == SIG_IGN) continue;
        if (::sigaction(signal, &action, nullptr) != 0) return false;
    }
    return true;
}

int InterruptionSignal() {
    return caught;
}

int WakeDescriptor() {
    return wake[0];
}

HeldSignals::HeldSignals() {
    const sigset_t set = CaughtSet();
    ::pthread_sigmask(SIG_BLOCK, &set, &before_);
}

HeldSignals::~HeldSignals() {
    ::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

void SetTemporaryFile(const char* path) {
    const HeldSignals held;
    if (path == nullptr || std::strlen(path) >= sizeof temporaryFile) {
        temporaryFile[0] = '\0';
    } else {
        std::strcpy(temporaryFile, path);
    }
}

void StopCatchingInterruptions() {
    for (const int signal : kSignals) {
        struct sigaction old {};
        if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == OnSignal) {
            RestoreDefault(signal);
        }
    }
}

int DieOf(int signal) {
    StopCatchingInterruptions();
    RestoreDefault(signal);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
    return 128 + signal;
}

}  // namespace hygro::cli
