// Runs start-up probes as fresh processes, alternating them, and prints for each the median and
// spread of the wall time to exit and the peak resident memory, with the ratios of the medians and
// of the peak memory to those of the floor probe (the last one named). When valgrind is on the
// PATH it then runs each probe once under callgrind and prints its instruction count and the
// ratio to the floor's: a figure that, unlike the wall time, does not move with the machine's load.
//
//   startup_runner [--no-callgrind] RUNS PROBE... FLOOR

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Sample {
    double ms;
    long maxRssKb;
};

bool RunOnce(const char* probe, Sample& sample) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // The probes' own warnings (the offscreen platform's, say) are not figures.
        if (FILE* null = std::freopen("/dev/null", "w", stderr)) (void)null;
        execl(probe, probe, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return false;
    sample.ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    sample.maxRssKb = usage.ru_maxrss;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string BaseName(const char* path) {
    const std::string text(path);
    return text.substr(text.find_last_of('/') + 1);
}

bool HaveValgrind() {
    return std::system("valgrind --version >/dev/null 2>&1") == 0;
}

// The instructions callgrind counts for one run of `probe`, or -1 when the run failed.
long long CallgrindInstructions(const char* probe) {
    const std::string command =
        std::string("valgrind --tool=callgrind --callgrind-out-file=/dev/null ") + probe +
        " 2>&1 >/dev/null";
    FILE* out = popen(command.c_str(), "r");
    if (!out) return -1;
    long long collected = -1;
    char line[512];
    while (std::fgets(line, sizeof line, out)) {
        if (const char* at = std::strstr(line, "Collected :")) {
            collected = std::atoll(at + std::strlen("Collected :"));
        }
    }
    return pclose(out) == 0 ? collected : -1;
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    bool callgrind = true;
    if (argc > 1 && std::strcmp(argv[1], "--no-callgrind") == 0) {
        callgrind = false;
        ++first;
    }
    if (argc - first < 3) {
        std::fprintf(stderr, "usage: %s [--no-callgrind] RUNS PROBE... FLOOR\n", argv[0]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[first]));
    const int probeBegin = first + 1;
    const std::size_t count = static_cast<std::size_t>(argc - probeBegin);
    std::vector<std::vector<Sample>> samples(count);
    for (int round = -1; round < runs; ++round) {  // round -1 warms the caches, not counted
        for (std::size_t p = 0; p < count; ++p) {
            Sample s{};
            if (!RunOnce(argv[probeBegin + static_cast<int>(p)], s)) {
                std::fprintf(stderr, "%s failed\n", argv[probeBegin + static_cast<int>(p)]);
                return 1;
            }
            if (round >= 0) samples[p].push_back(s);
        }
    }

    std::vector<double> medians(count);
    std::vector<long> peaks(count);
    for (std::size_t p = 0; p < count; ++p) {
        auto& list = samples[p];
        std::sort(list.begin(), list.end(),
                  [](const Sample& a, const Sample& b) { return a.ms < b.ms; });
        medians[p] = list[list.size() / 2].ms;
        for (const Sample& s : list) peaks[p] = std::max(peaks[p], s.maxRssKb);
    }
    const std::size_t floor = count - 1;
    std::printf("%-22s %5s %10s %8s %8s %8s %12s %8s\n", "probe", "runs", "median ms", "min ms",
                "max ms", "/floor", "peak RSS KiB", "/floor");
    for (std::size_t p = 0; p < count; ++p) {
        const auto& list = samples[p];
        std::printf("%-22s %5zu %10.2f %8.2f %8.2f %8.3f %12ld %8.3f\n",
                    BaseName(argv[probeBegin + static_cast<int>(p)]).c_str(), list.size(),
                    medians[p], list.front().ms, list.back().ms, medians[p] / medians[floor],
                    peaks[p], static_cast<double>(peaks[p]) / static_cast<double>(peaks[floor]));
    }

    if (!callgrind || !HaveValgrind()) return 0;
    std::vector<long long> instructions(count);
    for (std::size_t p = 0; p < count; ++p) {
        instructions[p] = CallgrindInstructions(argv[probeBegin + static_cast<int>(p)]);
        if (instructions[p] <= 0) {
            std::fprintf(stderr, "%s failed under callgrind\n",
                         argv[probeBegin + static_cast<int>(p)]);
            return 1;
        }
    }
    std::printf("\n%-22s %14s %8s\n", "probe", "instructions", "/floor");
    for (std::size_t p = 0; p < count; ++p) {
        std::printf(
            "%-22s %14lld %8.3f\n", BaseName(argv[probeBegin + static_cast<int>(p)]).c_str(),
            instructions[p],
            static_cast<double>(instructions[p]) / static_cast<double>(instructions[floor]));
    }
    return 0;
}
