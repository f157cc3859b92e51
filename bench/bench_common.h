// What every benchmark program shares: one clock (wall time, the thread's CPU, the whole process's CPU) and
// the figures of a run, kept by name, so that each figure is printed beside its floor (what the same work
// costs with nothing of ours in it) as a ratio once the runs are done. Every run's real time per iteration
// is kept under the benchmark's name (in seconds); a benchmark records other figures itself.
//
//   int main(int argc, char** argv) {
//       return bench::main(argc, argv, {{"one frame of Game1", "frame/Game1", "frame/empty", bench::kMillis}});
//   }
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace bench {

// Per unit of work (a frame, a start-up): wall time, CPU of the calling thread, CPU of the whole process.
struct Measured {
    double wall = 0, cpu = 0, processCpu = 0;
};

inline double threadCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

inline double processCpu() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

class Clock {
public:
    Clock() : wall_(std::chrono::steady_clock::now()), cpu_(threadCpu()), process_(processCpu()) {}
    // Since construction, divided by n.
    Measured per(double n) const {
        const double k = n > 0 ? 1.0 / n : 0;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_).count();
        return {wall * k, (threadCpu() - cpu_) * k, (processCpu() - process_) * k};
    }

private:
    std::chrono::steady_clock::time_point wall_;
    double cpu_, process_;
};

inline std::map<std::string, double>& figures() {
    static std::map<std::string, double> f;
    return f;
}
inline void record(const std::string& name, double value) { figures()[name] = value; }
// name/wall, name/cpu and name/process_cpu.
inline void record(const std::string& name, const Measured& m) {
    record(name + "/wall", m.wall);
    record(name + "/cpu", m.cpu);
    record(name + "/process_cpu", m.processCpu);
}

// How a figure prints: its unit and the factor from the recorded value to it.
struct Unit {
    const char* name;
    double factor;
};
inline constexpr Unit kMicros{"us", 1e6}, kMillis{"ms", 1e3}, kSeconds{"s", 1}, kMegabytes{"MB", 1.0 / (1 << 20)},
    kTimes{"x", 1}, kPercent{"% of a core", 100};

struct Comparison {
    std::string what;   // what the figure is
    std::string name;   // its recorded name
    std::string floor;  // the recorded name of its floor
    Unit unit = kMillis;
};

// Keeps each run's real time per iteration (seconds) under its name, as run_name.function_name gives it.
class FigureReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                record(r.run_name.function_name,
                       r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit));
        ConsoleReporter::ReportRuns(runs);
    }
};

// Set by --offscreen: the SDL benchmarks draw on SDL's offscreen driver even where there is a display.
inline bool gOffscreen = false;

// Prints each comparison whose two figures were recorded: the figure, its floor, and their ratio.
inline void printComparisons(const std::vector<Comparison>& comparisons) {
    bool any = false;
    for (const auto& c : comparisons) {
        auto f = figures().find(c.name), b = figures().find(c.floor);
        if (f == figures().end() || b == figures().end()) continue;
        if (!any) std::printf("\nfigure beside its floor:\n");
        any = true;
        std::printf("  %-52s %10.4g %-3s beside %-34s %10.4g %-3s  %8.3gx\n", c.what.c_str(), f->second * c.unit.factor,
                    c.unit.name, c.floor.c_str(), b->second * c.unit.factor, c.unit.name,
                    b->second != 0 ? f->second / b->second : 0.0);
    }
}

// Takes --offscreen off the command line, runs the registered benchmarks and prints the comparisons; 1 on
// unknown arguments.
inline int main(int argc, char** argv, const std::vector<Comparison>& comparisons) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--offscreen") == 0) {
            gOffscreen = true;
            for (int k = i; k + 1 < argc; ++k) argv[k] = argv[k + 1];
            --argc;
            break;
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printComparisons(comparisons);
    return 0;
}

}  // namespace bench
