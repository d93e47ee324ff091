// hygroconv end to end beside its floor, hygroconv_floor (the same files read, every number
// parsed, rows of the same shape and nearly the same size written, no physics), for each of
// rh, moisture and natgas:
//  1. CSV files of 1 and 10 million generated rows, each converted from the file to a file in a
//     temporary folder by both programs in turn, pinned to one CPU: the best and median rows per
//     second, the peak resident memory and the output's size, with hygroconv's ratios to the
//     floor's;
//  2. when valgrind is on the PATH, the instructions per row under callgrind, from files of N/2
//     and N rows (200,000 by default) so that the fixed start-up cost drops out of the difference:
//     a figure that, unlike the time, does not move with the machine's load;
//  3. when hygroconv's help offers --jobs, the wall time with 1, 2, 4 and 8 jobs on the largest
//     file, not pinned, with the speed-up over one job and the efficiency (speed-up / jobs); job
//     counts above the CPUs this process may use are skipped, and the table says so.
// It prints figures and passes or fails nothing.
//
//   hygroconv_runner [--runs N] [--rows N]... [--callgrind-rows N] [--cpu N] [--no-callgrind]
//                    [--no-jobs] [HYGROCONV [FLOOR]]
//
// The programs default to the ones beside this one. The files go to a new folder in $TMPDIR (or
// /tmp), which is removed afterwards.

#include <sched.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 3> kCalculators{"rh", "moisture", "natgas"};
constexpr std::array<int, 4> kJobCounts{1, 2, 4, 8};

std::string ProgramDir() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    std::string exe(path, static_cast<std::size_t>(n));
    return exe.substr(0, exe.find_last_of('/'));
}

std::string CpuModel() {
    std::ifstream in("/proc/cpuinfo");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
    }
    return "unknown CPU";
}

// Rows of a sensor log in degF, one decimal, the same rows every time. rh: temperatures from -40
// to 200 degF and dewpoints up to 60 degF below them (down to -148 degF); moisture: those
// dewpoints alone; natgas: dewpoints from -40 to 68 degF, the natural-gas table's range.
bool WriteRows(const std::string& path, std::string_view calculator, std::uint64_t rows) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    const bool rh = calculator == "rh";
    std::string buffer = rh ? "dewpoint,temperature\n" : "dewpoint\n";
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    const auto next = [&](int range) {  // 0 to range-1, from a 64-bit linear congruential generator
        state = state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<int>((state >> 33) % static_cast<std::uint64_t>(range));
    };
    const auto tenths = [&](int value) {
        char text[16];
        if (value < 0) {
            buffer += '-';
            value = -value;
        }
        const auto res = std::to_chars(text, text + sizeof text, value / 10);
        buffer.append(text, res.ptr);
        buffer += '.';
        buffer += static_cast<char>('0' + value % 10);
    };
    for (std::uint64_t i = 0; i < rows; ++i) {
        if (calculator == "natgas") {
            tenths(next(1081) - 400);  // -40.0 .. 68.0 degF
        } else {
            const int temperature = next(2401) - 400;             // -40.0 .. 200.0 degF
            const int dewpoint = temperature - next(2401) % 601;  // up to 60.0 below
            tenths(std::max(dewpoint, -1480));
            if (rh) {
                buffer += ',';
                tenths(temperature);
            }
        }
        buffer += '\n';
        if (buffer.size() > (1u << 20)) {
            std::fwrite(buffer.data(), 1, buffer.size(), f);
            buffer.clear();
        }
    }
    std::fwrite(buffer.data(), 1, buffer.size(), f);
    return std::fclose(f) == 0;
}

// An interrupted runner ends its child and then itself through its usual failure path, which
// removes the temporary folder.
volatile std::sig_atomic_t stopped = 0;
volatile pid_t child = 0;
extern "C" void Stop(int) {
    stopped = 1;
    if (child > 0) kill(child, SIGTERM);
}

struct Run {
    double seconds = 0;
    long peakKb = 0;       // the program's own peak resident memory; 0 when it was not read
    int status = -1;       // the exit status, -1 when the child did not exit normally
    std::string captured;  // the standard output or error, when asked for
};
enum class Capture { None, Output, Error };

// The peak resident memory of process `pid` (VmHWM), in KiB; 0 when it cannot be read.
long HighWaterKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return 0;
}

// Runs `args` as a child pinned to `cpu` (none when negative), its standard output to /dev/null
// unless captured; its standard error stays the runner's unless captured. False when it could
// not be started or waited for.
//
// With `peak`, the child is traced so that its peak memory can be read as it stops on its way
// out, before its memory is released: getrusage's figure for a child is no less than the memory
// the runner has written (its heap, its buffers), which the forked child holds until it executes
// the program. Tracing stops the child only at its start and its end (and at signals, which it
// is passed on).
bool Spawn(const std::vector<std::string>& args, int cpu, Capture capture, bool peak, Run& run) {
    int pipeFds[2] = {-1, -1};
    if (capture != Capture::None && pipe(pipeFds) != 0) return false;
    std::fflush(stdout);  // or the child's copy of the buffer prints again
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        if (cpu >= 0) {
            cpu_set_t set;
            CPU_ZERO(&set);
            CPU_SET(cpu, &set);
            sched_setaffinity(0, sizeof set, &set);
        }
        if (!std::freopen("/dev/null", "w", stdout)) _exit(126);
        if (capture != Capture::None) {
            dup2(pipeFds[1], capture == Capture::Output ? STDOUT_FILENO : STDERR_FILENO);
            close(pipeFds[0]);
            close(pipeFds[1]);
        }
        if (peak) ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);  // untraced if refused
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (capture != Capture::None) {
        close(pipeFds[1]);
        char chunk[4096];
        for (ssize_t n; (n = read(pipeFds[0], chunk, sizeof chunk)) != 0;) {
            if (n > 0) {
                run.captured.append(chunk, static_cast<std::size_t>(n));
            } else if (errno != EINTR) {
                break;
            }
        }
        close(pipeFds[0]);
    }
    child = pid;
    int status = 0;
    for (bool executed = false;;) {
        const pid_t waited = waitpid(pid, &status, 0);
        if (waited < 0 && errno == EINTR) continue;
        if (waited != pid) {
            child = 0;
            return false;
        }
        if (!WIFSTOPPED(status)) break;
        int signal = 0;  // none passed on
        if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
            run.peakKb = HighWaterKb(pid);
        } else if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXEC << 8))) {
            // a program started by a wrapper script, which kept the process
        } else if (WSTOPSIG(status) == SIGTRAP && !executed) {  // the program has started
            executed = true;
            ptrace(PTRACE_SETOPTIONS, pid, nullptr,
                   PTRACE_O_TRACEEXIT | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL);
        } else {
            signal = WSTOPSIG(status);
        }
        ptrace(PTRACE_CONT, pid, nullptr, signal);
    }
    child = 0;
    if (stopped) return false;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
}

// A conversion succeeded: 0, or 1 when hygroconv refused some rows, as in any real log.
bool Converted(const Run& run) {
    return run.status == 0 || run.status == 1;
}

std::vector<std::string> Command(const std::string& program, std::string_view calculator,
                                 const std::string& input, const std::string& output) {
    return {program, std::string(calculator), "--quiet", input, "-o", output};
}

struct Figures {
    double best = 0;    // seconds
    double median = 0;  // seconds
    long peakKb = 0;
    std::uintmax_t outputBytes = 0;
};

// The medians are of the runs' times; the peak is the largest of the runs'.
Figures Summarise(std::vector<Run> runs, std::uintmax_t outputBytes) {
    std::sort(runs.begin(), runs.end(),
              [](const Run& a, const Run& b) { return a.seconds < b.seconds; });
    Figures f{runs.front().seconds, runs[runs.size() / 2].seconds, 0, outputBytes};
    for (const Run& run : runs) f.peakKb = std::max(f.peakKb, run.peakKb);
    return f;
}

// The programs converting `input` in turn, `runs` times each, to `output`; nullopt when one
// failed, which is reported.
std::optional<std::array<Figures, 2>> Measure(const std::array<std::string, 2>& programs,
                                              std::string_view calculator, const std::string& input,
                                              const std::string& output, int cpu, int runs) {
    std::array<std::vector<Run>, 2> samples;
    std::array<std::uintmax_t, 2> bytes{};
    for (int r = 0; r < runs; ++r) {
        for (std::size_t p = 0; p < programs.size(); ++p) {
            Run run;
            if (!Spawn(Command(programs[p], calculator, input, output), cpu, Capture::None, true,
                       run) ||
                !Converted(run)) {
                std::fprintf(stderr, "hygroconv_runner: %s %s failed on %s (status %d)\n",
                             programs[p].c_str(), std::string(calculator).c_str(), input.c_str(),
                             run.status);
                return std::nullopt;
            }
            std::error_code error;
            bytes[p] = fs::file_size(output, error);
            fs::remove(output, error);  // so that no run writes over a file the last one left
            samples[p].push_back(std::move(run));
        }
    }
    return std::array<Figures, 2>{Summarise(samples[0], bytes[0]), Summarise(samples[1], bytes[1])};
}

// The instructions callgrind counts for one conversion, or -1 when it failed.
long long CallgrindInstructions(const std::string& program, std::string_view calculator,
                                const std::string& input, const std::string& output) {
    std::vector<std::string> args = Command(program, calculator, input, output);
    // Children traced too, so that a wrapper script's program is counted: its count comes last.
    args.insert(args.begin(), {"/usr/bin/env", "valgrind", "--tool=callgrind",
                               "--trace-children=yes", "--callgrind-out-file=/dev/null"});
    Run run;
    if (!Spawn(args, -1, Capture::Error, false, run) || !Converted(run)) return -1;
    std::error_code error;
    fs::remove(output, error);
    const std::size_t at = run.captured.rfind("Collected : ");
    if (at == std::string::npos) return -1;
    return std::atoll(run.captured.c_str() + at + std::strlen("Collected : "));
}

bool HaveValgrind() {
    Run run;
    return Spawn({"/usr/bin/env", "valgrind", "--version"}, -1, Capture::Output, false, run) &&
           run.status == 0;
}

// Whether hygroconv's help, or its rh subcommand's, names a --jobs option.
bool OffersJobs(const std::string& hygroconv) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{hygroconv, "--help"},
          std::vector<std::string>{hygroconv, "rh", "--help"}}) {
        Run run;
        if (Spawn(args, -1, Capture::Output, false, run) &&
            run.captured.find("--jobs") != std::string::npos) {
            return true;
        }
    }
    return false;
}

int AvailableCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return std::max(1, CPU_COUNT(&set));
}

// `value` with `decimals` decimals, or "-" when it is not known.
std::string Known(double value, bool known, int decimals) {
    char text[32] = "-";
    if (known) std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

double Mb(double bytes) {
    return bytes / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 3;
    std::vector<std::uint64_t> sizes;
    std::uint64_t callgrindRows = 200'000;
    bool callgrind = true;
    bool jobs = true;
    int cpu = -1;
    std::array<std::string, 2> programs{ProgramDir() + "/hygroconv",
                                        ProgramDir() + "/hygroconv_floor"};
    std::size_t named = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--rows" && i + 1 < argc) {
            sizes.push_back(std::strtoull(argv[++i], nullptr, 10));
        } else if (arg == "--callgrind-rows" && i + 1 < argc) {
            callgrindRows = std::max<std::uint64_t>(2, std::strtoull(argv[++i], nullptr, 10));
        } else if (arg == "--cpu" && i + 1 < argc) {
            cpu = std::atoi(argv[++i]);
        } else if (arg == "--no-callgrind") {
            callgrind = false;
        } else if (arg == "--no-jobs") {
            jobs = false;
        } else if (named < programs.size() && arg.rfind("--", 0) != 0) {
            programs[named++] = arg;
        } else {
            std::fprintf(stderr,
                         "usage: %s [--runs N] [--rows N]... [--callgrind-rows N] [--cpu N] "
                         "[--no-callgrind] [--no-jobs] [HYGROCONV [FLOOR]]\n",
                         argv[0]);
            return 2;
        }
    }
    if (sizes.empty()) sizes = {1'000'000, 10'000'000};
    struct sigaction stop {};
    stop.sa_handler = Stop;
    sigaction(SIGINT, &stop, nullptr);
    sigaction(SIGTERM, &stop, nullptr);
    if (cpu < 0) cpu = std::max(0, sched_getcpu());  // the one the scheduler found free

    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/hygroconv-runner-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "hygroconv_runner: cannot make a folder in %s\n", pattern.c_str());
        return 1;
    }
    const fs::path dir = pattern;
    struct Cleanup {
        fs::path dir;
        ~Cleanup() {
            std::error_code error;
            fs::remove_all(dir, error);
        }
    } cleanup{dir};
    const std::string output = (dir / "output.csv").string();
    const auto inputFor = [&](std::string_view calculator, std::uint64_t rows) {
        return (dir / (std::string(calculator) + "-" + std::to_string(rows) + ".csv")).string();
    };

    std::printf(
        "hygroconv and its floor: CALCULATOR --quiet FILE -o %s/output.csv, pinned to CPU "
        "%d (%s, %d CPUs available), %d runs each\n",
        dir.c_str(), cpu, CpuModel().c_str(), AvailableCpus(), runs);
    std::printf("%-8s %10s %-10s %8s %11s %11s %8s %9s   %s\n", "", "rows", "program", "best s",
                "best rows/s", "med. rows/s", "peak MiB", "output MB",
                "hygroconv / floor: time, memory, output size");
    for (const std::string_view calculator : kCalculators) {
        for (const std::uint64_t rows : sizes) {
            const std::string input = inputFor(calculator, rows);
            if (!WriteRows(input, calculator, rows)) {
                std::fprintf(stderr, "hygroconv_runner: cannot write %s\n", input.c_str());
                return 1;
            }
            const auto figures = Measure(programs, calculator, input, output, cpu, runs);
            if (!figures) return 1;
            const Figures& floor = (*figures)[1];
            for (std::size_t p = 0; p < programs.size(); ++p) {
                const Figures& f = (*figures)[p];
                const double n = static_cast<double>(rows);
                std::printf("%-8s %10llu %-10s %8.3f %11.0f %11.0f %8s %9.1f",
                            std::string(calculator).c_str(), static_cast<unsigned long long>(rows),
                            p == 0 ? "hygroconv" : "floor", f.best, n / f.best, n / f.median,
                            Known(static_cast<double>(f.peakKb) / 1024.0, f.peakKb > 0, 1).c_str(),
                            Mb(static_cast<double>(f.outputBytes)));
                if (p == 0) {
                    const double size =
                        static_cast<double>(f.outputBytes) / static_cast<double>(floor.outputBytes);
                    std::printf(
                        "   %6.2f %6s %6.3f%s", f.best / floor.best,
                        Known(static_cast<double>(f.peakKb) / static_cast<double>(floor.peakKb),
                              f.peakKb > 0 && floor.peakKb > 0, 2)
                            .c_str(),
                        size, std::abs(size - 1) > 0.05 ? "  (more than 5 % apart)" : "");
                }
                std::printf("\n");
            }
            // The largest file stays for the scaling with --jobs.
            if (rows != sizes.back() || !jobs) std::remove(input.c_str());
        }
    }

    if (callgrind && HaveValgrind()) {
        const std::uint64_t half = callgrindRows / 2;
        std::printf(
            "\ncallgrind, instructions per row from files of %llu and %llu rows (their "
            "difference), and the fixed cost of start-up and end\n",
            static_cast<unsigned long long>(half), static_cast<unsigned long long>(callgrindRows));
        std::printf("%-8s %-10s %10s %14s %9s\n", "", "program", "per row", "fixed", "/floor");
        for (const std::string_view calculator : kCalculators) {
            std::array<double, 2> perRow{};
            for (std::size_t p = 0; p < programs.size(); ++p) {
                std::array<long long, 2> counts{};
                for (std::size_t s = 0; s < 2; ++s) {
                    const std::uint64_t rows = s == 0 ? half : callgrindRows;
                    const std::string input = inputFor(calculator, rows) + ".callgrind";
                    if (!WriteRows(input, calculator, rows)) return 1;
                    counts[s] = CallgrindInstructions(programs[p], calculator, input, output);
                    std::remove(input.c_str());
                    if (counts[s] <= 0) {
                        std::fprintf(stderr, "hygroconv_runner: %s failed under callgrind\n",
                                     programs[p].c_str());
                        return 1;
                    }
                }
                perRow[p] = static_cast<double>(counts[1] - counts[0]) /
                            static_cast<double>(callgrindRows - half);
                const double fixed =
                    static_cast<double>(counts[0]) - perRow[p] * static_cast<double>(half);
                std::printf("%-8s %-10s %10.0f %14.0f", std::string(calculator).c_str(),
                            p == 0 ? "hygroconv" : "floor", perRow[p], fixed);
                if (p == 1) std::printf(" %9.1f", perRow[0] / perRow[1]);
                std::printf("\n");
            }
        }
    }

    if (!jobs) return 0;
    if (!OffersJobs(programs[0])) {
        std::printf("\n%s --help names no --jobs: no scaling measured\n", programs[0].c_str());
        return 0;
    }
    const int cpus = AvailableCpus();
    const std::uint64_t rows = sizes.back();
    std::printf(
        "\n--jobs N, %llu rows from a file to a file, not pinned, %d runs each; %d CPUs "
        "available\n",
        static_cast<unsigned long long>(rows), runs, cpus);
    std::printf("%-8s %6s %8s %8s %11s %9s %10s\n", "", "jobs", "best s", "median s", "best rows/s",
                "speed-up", "efficiency");
    for (const std::string_view calculator : kCalculators) {
        const std::string input = inputFor(calculator, rows);
        double one = 0;
        for (const int n : kJobCounts) {
            if (n > cpus) {
                std::printf("%-8s %6d skipped: more than the %d CPUs available\n",
                            std::string(calculator).c_str(), n, cpus);
                continue;
            }
            std::vector<std::string> args = Command(programs[0], calculator, input, output);
            args.insert(args.begin() + 2, {"--jobs", std::to_string(n)});
            std::vector<Run> samples;
            for (int r = 0; r < runs; ++r) {
                Run run;
                if (!Spawn(args, -1, Capture::None, false, run) || !Converted(run)) {
                    std::fprintf(stderr, "hygroconv_runner: %s --jobs %d failed (status %d)\n",
                                 programs[0].c_str(), n, run.status);
                    return 1;
                }
                std::error_code error;
                fs::remove(output, error);
                samples.push_back(std::move(run));
            }
            const Figures f = Summarise(samples, 0);
            if (n == 1) one = f.best;
            const double speedUp = one > 0 ? one / f.best : 0;
            std::printf("%-8s %6d %8.3f %8.3f %11.0f %9.2f %10.2f\n",
                        std::string(calculator).c_str(), n, f.best, f.median,
                        static_cast<double>(rows) / f.best, speedUp, speedUp / n);
        }
        std::remove(input.c_str());
    }
    return 0;
}
