#pragma once
// Runs a program as a child process with arguments, standard input and extra environment, and
// collects its standard output, standard error and exit status; or starts one that the test
// feeds and signals while it runs.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hygro::test {

struct ProgramRun {
    std::string out;
    std::string err;
    int status = -1;  // the exit status; -1 when the program did not exit normally
    int signal = 0;   // the signal that ended it, or 0
};

// `env` entries ("NAME=value") are added to the test's own environment. With `errToTerminal`,
// standard error is a pseudo-terminal (its text comes back in `err`) and standard output goes
// to /dev/null.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& input = "", const std::vector<std::string>& env = {},
                      bool errToTerminal = false);

// A program started with its standard input from a pipe that the test writes, its standard
// output into the file `outPath` (or, when it is empty, a pipe that the test does not read) and
// its standard error into `errPath`. The signals a shell leaves at their defaults are
// at their defaults in it. A program still running at the end is killed.
class RunningProgram {
  public:
    RunningProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::string& outPath, const std::string& errPath);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool started() const { return pid_ > 0; }
    // Writes all of `bytes` to its standard input.
    bool write(std::string_view bytes);
    void closeInput();
    // The bytes waiting in the standard output pipe, or -1 without one.
    int unreadOutput() const;
    // Closes the reading end of the standard output pipe.
    void closeOutput();
    // Whether, within a generous bound, it has read everything written and sleeps: waits for
    // more input, having done all it can with what it got.
    bool waitsForInput();
    void send(int signal);
    // Waits for its end; `out` and `err` are left empty (they are in the files).
    ProgramRun wait();

  private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
};

// A folder of the test's own in the temporary folder, removed at its end.
class Folder {
  public:
    Folder();
    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    // The names in the folder, sorted.
    std::vector<std::string> names() const;

  private:
    std::filesystem::path path_;
};

// The bytes of a file; empty when it cannot be read.
std::string ReadText(const std::string& path);

}  // namespace hygro::test
