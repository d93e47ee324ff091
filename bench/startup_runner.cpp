// Runs start-up probes as fresh processes, alternating them, and prints for each the median and
// spread of the wall time to exit and the peak resident memory.
//
//   startup_runner RUNS PROBE...

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RUNS PROBE...\n", argv[0]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    std::vector<std::vector<Sample>> samples(static_cast<std::size_t>(argc - 2));
    for (int round = -1; round < runs; ++round) {  // round -1 warms the caches, not counted
        for (int p = 2; p < argc; ++p) {
            Sample s{};
            if (!RunOnce(argv[p], s)) {
                std::fprintf(stderr, "%s failed\n", argv[p]);
                return 1;
            }
            if (round >= 0) samples[static_cast<std::size_t>(p - 2)].push_back(s);
        }
    }
    std::printf("%-28s %6s %10s %10s %10s %12s\n", "probe", "runs", "median ms", "min ms", "max ms",
                "peak RSS KiB");
    for (int p = 2; p < argc; ++p) {
        auto& list = samples[static_cast<std::size_t>(p - 2)];
        std::sort(list.begin(), list.end(),
                  [](const Sample& a, const Sample& b) { return a.ms < b.ms; });
        long rss = 0;
        for (const Sample& s : list) rss = std::max(rss, s.maxRssKb);
        const std::string name =
            std::string(argv[p]).substr(std::string(argv[p]).find_last_of('/') + 1);
        std::printf("%-28s %6zu %10.1f %10.1f %10.1f %12ld\n", name.c_str(), list.size(),
                    list[list.size() / 2].ms, list.front().ms, list.back().ms, rss);
    }
    return 0;
}
