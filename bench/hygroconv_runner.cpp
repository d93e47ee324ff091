// hygroconv end to end: writes CSV files of dewpoint/temperature rows (1 and 10 million by
// default), converts each with `hygroconv rh FILE` to /dev/null on one core, and prints the
// best and median rows per second and the peak resident memory of the runs. When valgrind is
// on the PATH it then counts the instructions per row of a 100,000-row file under callgrind: a
// figure that, unlike the time, does not move with the machine's load.
//
//   hygroconv_runner [--runs N] [--rows N]... [--cpu N] [--no-callgrind] [HYGROCONV]
//
// HYGROCONV defaults to the one beside this program. The files go to $TMPDIR (or /tmp) and are
// removed afterwards.

#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Sample {
    double seconds;
    long maxRssKb;
};

std::string ProgramDir() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    std::string exe(path, static_cast<std::size_t>(n));
    return exe.substr(0, exe.find_last_of('/'));
}

// Rows of a sensor log in degF, one decimal: temperatures from -40 to 200 degF, dewpoints up to
// 60 degF below them. The same rows every time.
bool WriteRows(const std::string& path, std::uint64_t rows) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    std::string buffer = "dewpoint,temperature\n";
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    const auto next = [&] {  // tenths, from a 64-bit linear congruential generator
        state = state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<int>((state >> 33) % 2401);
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
        const int temperature = next() - 400;             // -40.0 .. 200.0 degF
        const int dewpoint = temperature - next() % 601;  // up to 60.0 below
        tenths(std::max(dewpoint, -1480));
        buffer += ',';
        tenths(temperature);
        buffer += '\n';
        if (buffer.size() > (1u << 20)) {
            std::fwrite(buffer.data(), 1, buffer.size(), f);
            buffer.clear();
        }
    }
    std::fwrite(buffer.data(), 1, buffer.size(), f);
    return std::fclose(f) == 0;
}

// One run of hygroconv rh FILE > /dev/null on `cpu`.
bool RunOnce(const std::string& hygroconv, const std::string& file, int cpu, Sample& sample) {
    std::fflush(stdout);  // or the child's copy of the buffer prints again
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(cpu, &set);
        sched_setaffinity(0, sizeof set, &set);
        if (!std::freopen("/dev/null", "w", stdout)) _exit(126);
        execl(hygroconv.c_str(), hygroconv.c_str(), "rh", "--quiet", file.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return false;
    sample.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    sample.maxRssKb = usage.ru_maxrss;
    // 1: some rows are refused, as in any real log; anything else is a failure.
    return WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 1);
}

// The CPU this process runs on now, which the scheduler chose as a free one: the child is
// pinned to it.
int CurrentCpu() {
    const int cpu = sched_getcpu();
    return cpu >= 0 ? cpu : 0;
}

long long CallgrindInstructions(const std::string& hygroconv, const std::string& file) {
    const std::string command = "valgrind --tool=callgrind --callgrind-out-file=/dev/null " +
                                hygroconv + " rh --quiet " + file + " 2>&1 >/dev/null";
    std::fflush(stdout);
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    long long instructions = -1;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        if (const char* at = std::strstr(line, "Collected : ")) {
            instructions = std::atoll(at + std::strlen("Collected : "));
        }
    }
    pclose(pipe);
    return instructions;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 3;
    std::vector<std::uint64_t> sizes;
    bool callgrind = true;
    int cpu = -1;
    std::string hygroconv = ProgramDir() + "/hygroconv";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--rows" && i + 1 < argc) {
            sizes.push_back(std::strtoull(argv[++i], nullptr, 10));
        } else if (arg == "--cpu" && i + 1 < argc) {
            cpu = std::atoi(argv[++i]);
        } else if (arg == "--no-callgrind") {
            callgrind = false;
        } else {
            hygroconv = arg;
        }
    }
    if (sizes.empty()) sizes = {1'000'000, 10'000'000};
    const char* tmp = std::getenv("TMPDIR");
    const std::string dir = tmp && *tmp ? tmp : "/tmp";
    const std::string prefix = dir + "/hygroconv-runner-" + std::to_string(getpid()) + "-";
    if (cpu < 0) cpu = CurrentCpu();

    std::printf("hygroconv rh FILE > /dev/null on CPU %d, %d runs each\n", cpu, runs);
    std::printf("%12s %10s %12s %12s %12s %10s\n", "rows", "file MB", "best s", "best rows/s",
                "median rows/s", "peak MB");
    for (const std::uint64_t rows : sizes) {
        const std::string file = prefix + std::to_string(rows) + ".csv";
        if (!WriteRows(file, rows)) {
            std::fprintf(stderr, "hygroconv_runner: cannot write %s\n", file.c_str());
            return 1;
        }
        std::vector<double> seconds;
        long peakKb = 0;
        for (int r = 0; r < runs; ++r) {
            Sample sample{};
            if (!RunOnce(hygroconv, file, cpu, sample)) {
                std::fprintf(stderr, "hygroconv_runner: %s failed on %s\n", hygroconv.c_str(),
                             file.c_str());
                std::remove(file.c_str());
                return 1;
            }
            seconds.push_back(sample.seconds);
            peakKb = std::max(peakKb, sample.maxRssKb);
        }
        std::sort(seconds.begin(), seconds.end());
        FILE* f = std::fopen(file.c_str(), "r");
        double megabytes = 0;
        if (f) {
            std::fseek(f, 0, SEEK_END);
            megabytes = static_cast<double>(std::ftell(f)) / 1e6;
            std::fclose(f);
        }
        std::remove(file.c_str());
        const double n = static_cast<double>(rows);
        std::printf("%12llu %10.1f %12.3f %12.0f %12.0f %10.1f\n",
                    static_cast<unsigned long long>(rows), megabytes, seconds.front(),
                    n / seconds.front(), n / seconds[seconds.size() / 2],
                    static_cast<double>(peakKb) / 1024.0);
    }

    if (callgrind && std::system("valgrind --version >/dev/null 2>&1") == 0) {
        const std::uint64_t rows = 100'000;
        const std::string file = prefix + "callgrind.csv";
        if (WriteRows(file, rows)) {
            const long long instructions = CallgrindInstructions(hygroconv, file);
            if (instructions > 0) {
                std::printf("callgrind: %lld instructions for %llu rows, %.0f a row\n",
                            instructions, static_cast<unsigned long long>(rows),
                            static_cast<double>(instructions) / static_cast<double>(rows));
            }
        }
        std::remove(file.c_str());
    }
    return 0;
}
