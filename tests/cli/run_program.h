#pragma once
// Runs a program as a child process with arguments, standard input and extra environment, and
// collects its standard output, standard error and exit status.

#include <string>
#include <vector>

namespace hygro::test {

struct ProgramRun {
    std::string out;
    std::string err;
    int status = -1;  // the exit status; -1 when the program did not exit normally
};

// `env` entries ("NAME=value") are added to the test's own environment. With `errToTerminal`,
// standard error is a pseudo-terminal (its text comes back in `err`) and standard output goes
// to /dev/null.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& input = "", const std::vector<std::string>& env = {},
                      bool errToTerminal = false);

}  // namespace hygro::test
