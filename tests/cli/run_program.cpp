/*
 * Runs programs as child processes for the tests, with their streams on pipes, files or a
 * pseudo-terminal. RunProgram does it in one call: it feeds the input, collects the output and
 * reaps the child. RunningProgram keeps the child alive between calls, so that a test can write,
 * wait until the input is consumed, send a signal and then call wait. Both start the child through
 * Exec and decode its end with Ended. Folder gives a test a directory of its own, removed with the
 * object.
 */
#include "tests/cli/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/ioctl.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

extern char** environ;

namespace hygro::test {
namespace {

// In the child: the test's environment and `env`, default signals as a shell gives them (the
// test ignores SIGPIPE), then the program. Never returns.
[[noreturn]] void Exec(const std::string& program, const std::vector<std::string>& args,
                       const std::vector<std::string>& env) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) environment.emplace_back(*e);
    environment.insert(environment.end(), env.begin(), env.end());
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) ::signal(signal, SIG_DFL);
    // The first argument is the program's own path. execve does not search PATH, so the caller
    // must give a path, and both arrays must end in a null pointer.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    execve(program.c_str(), argv.data(), envp.data());
    // Reached only if execve failed; 127 is what a shell reports for a command not found. _exit
    // skips the exit handlers and stream buffers copied from the test process, which would
    // otherwise run or be written twice.
    _exit(127);
}

// Exit status 2 gives status 2 and signal 0; death by SIGTERM gives status -1 and signal SIGTERM.
void Ended(int status, ProgramRun& run) {
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

}  // namespace

// If a pipe or the terminal cannot be made, the result is a ProgramRun as constructed. With
// errToTerminal the child's standard output is discarded and out stays empty.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& input, const std::vector<std::string>& env,
                      bool errToTerminal) {
    ProgramRun run;
    int in[2], out[2], err[2];
    // Close-on-exec matters for the input pipe: a child that kept a copy of its write end would
    // never see the end of its input. The copies made by dup2 do not inherit the flag.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return run;
    int terminal = -1;
    if (errToTerminal) {
        int follower = -1;
        if (openpty(&terminal, &follower, nullptr, nullptr, nullptr) != 0) return run;
        err[0] = terminal;
        err[1] = follower;
    } else if (pipe2(err, O_CLOEXEC) != 0) {
        return run;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], STDIN_FILENO);
        if (errToTerminal) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
        } else {
            dup2(out[1], STDOUT_FILENO);
        }
        dup2(err[1], STDERR_FILENO);
        Exec(program, args, env);
    }
    // The parent must drop the child's ends, or its reads would not see the end of the output
    // after the child has exited.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // Feed the input and drain both outputs together, so that no pipe fills up and blocks.
    std::size_t written = 0;
    int toChild = in[1];
    if (input.empty()) {
        close(toChild);
        toChild = -1;
    } else {
        // poll promises room for some bytes only. A blocking write of a long input could hang here
        // while the child hangs on a full output pipe.
        fcntl(toChild, F_SETFL, O_NONBLOCK);
    }
    int fromOut = out[0], fromErr = err[0];
    // A child may exit before reading all its input; the write then fails with EPIPE instead of
    // killing the test. The setting stays for the whole process.
    signal(SIGPIPE, SIG_IGN);
    while (fromOut >= 0 || fromErr >= 0 || toChild >= 0) {
        pollfd fds[3];
        nfds_t n = 0;
        if (toChild >= 0) fds[n++] = {toChild, POLLOUT, 0};
        if (fromOut >= 0) fds[n++] = {fromOut, POLLIN, 0};
        if (fromErr >= 0) fds[n++] = {fromErr, POLLIN, 0};
        // After an interruption the revents are still the zeros set above, so the round does
        // nothing and poll is called again.
        if (poll(fds, n, -1) < 0 && errno != EINTR) break;
        for (nfds_t i = 0; i < n; ++i) {
            // Hang-ups and errors are reported without being asked for, so a closed stream gets
            // past this test and is closed below.
            if (fds[i].revents == 0) continue;
            if (fds[i].fd == toChild) {
                const ssize_t w = write(toChild, input.data() + written, input.size() - written);
                if (w > 0) written += static_cast<std::size_t>(w);
                // A failed write ends the feeding but not the run: the output is still collected.
                if (w < 0 || written == input.size()) {
                    close(toChild);
                    toChild = -1;
                }
                continue;
            }
            char buf[65536];
            const ssize_t r = read(fds[i].fd, buf, sizeof buf);
            std::string& into = fds[i].fd == fromOut ? run.out : run.err;
            if (r > 0) {
                into.append(buf, static_cast<std::size_t>(r));
            } else {  // the end, or a pseudo-terminal whose other side has closed (EIO)
                close(fds[i].fd);
                (fds[i].fd == fromOut ? fromOut : fromErr) = -1;
            }
        }
    }
    // Only after the streams are drained, since a child blocked on a full pipe would not exit.
    int status = 0;
    waitpid(pid, &status, 0);
    Ended(status, run);
    return run;
}

// With an empty outPath, standard output goes to a pipe that this class does not read, so a test
// can let it fill up. Standard error goes to a file in either case.
RunningProgram::RunningProgram(const std::string& program, const std::vector<std::string>& args,
                               const std::string& outPath, const std::string& errPath) {
    int in[2], out[2] = {-1, -1};
    if (pipe2(in, O_CLOEXEC) != 0) return;
    if (outPath.empty() && pipe2(out, O_CLOEXEC) != 0) return;
    const int outFile = outPath.empty()
                            ? out[1]
                            : open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int errFile = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (outFile < 0 || errFile < 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(outFile, STDOUT_FILENO);
        dup2(errFile, STDERR_FILENO);
        Exec(program, args, {});
    }
    close(in[0]);
    close(outFile);
    close(errFile);
    input_ = in[1];
    output_ = out[0];
}

RunningProgram::~RunningProgram() {
    closeInput();
    closeOutput();
    // Holds only for a child not yet reaped: wait() resets pid_, so a number the system has since
    // given to another process is not killed.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

// Blocks while the pipe is full and goes on after partial writes. False means that the bytes were
// not all taken, for example because the child has closed its input.
bool RunningProgram::write(std::string_view bytes) {
    ::signal(SIGPIPE, SIG_IGN);
    while (!bytes.empty()) {
        const ssize_t n = ::write(input_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void RunningProgram::closeInput() {
    if (input_ >= 0) close(input_);
    input_ = -1;
}

// Counts the bytes waiting in the pipe without consuming them; -1 if the output goes to a file or
// has been closed.
int RunningProgram::unreadOutput() const {
    int unread = -1;
    return output_ >= 0 && ioctl(output_, FIONREAD, &unread) == 0 ? unread : -1;
}

void RunningProgram::closeOutput() {
    if (output_ >= 0) close(output_);
    output_ = -1;
}

// Needs two signs at once: the input pipe is empty and the process sleeps. An empty pipe alone
// would also fit a child still working on what it has read. Gives up after 60 seconds.
bool RunningProgram::waitsForInput() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        int unread = -1;
        std::ifstream statFile("/proc/" + std::to_string(pid_) + "/stat");
        std::string stat;
        std::getline(statFile, stat);
        // The line looks like "1234 (name) S 1 ...". The name may itself contain parentheses, so
        // the last one is sought, and the state letter stands two characters after it.
        const std::size_t name = stat.rfind(')');
        const char state =
            name != std::string::npos && name + 2 < stat.size() ? stat[name + 2] : '?';
        if (ioctl(input_, FIONREAD, &unread) == 0 && unread == 0 && state == 'S') return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

void RunningProgram::send(int signal) {
    // The guard is essential: kill with -1 would signal every process the user may signal, and 0
    // the test's own group.
    if (pid_ > 0) kill(pid_, signal);
}

// Fills in only the status and the signal, as the output is in the files or the pipe. A second
// call finds no child and returns a ProgramRun as constructed.
ProgramRun RunningProgram::wait() {
    ProgramRun run;
    int status = 0;
    if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_) {
        pid_ = -1;
        Ended(status, run);
    }
    return run;
}

Folder::Folder() {
    // The process number keeps tests running in parallel apart, the counter the folders within one
    // process.
    static int count = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("hygroconv-test-" + std::to_string(::getpid()) + "-" + std::to_string(count++));
    std::filesystem::create_directories(path_);
}

Folder::~Folder() {
    std::error_code error;
    // The overload with an error code reports a failed removal without throwing from the
    // destructor.
    std::filesystem::remove_all(path_, error);
}

std::vector<std::string> Folder::names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified, so sorting lets tests compare with a fixed list. Hidden
    // files are included, which makes leftover temporary files show.
    std::sort(names.begin(), names.end());
    return names;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace hygro::test
