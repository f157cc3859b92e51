// Whole processes, each started fresh per iteration and waited for: start-up to the first frame and the
// peak memory of a whole tour, beside what a process or a window of nothing costs.
//   process/bare                  a C++ program that does nothing (floor_process)
//   process/headless_first_frame  mythquiz --headless, the menu to its first frame
//   process/bare_window           SDL, a window and a renderer, one frame presented (floor_window)
//   process/player_first_frame    the player through the real renderer (--render, SDL's offscreen driver),
//                                 the menu to its first frame
//   memory/tour_headless          peak resident memory of the demo's tour through every game, headless
//   memory/tour_rendered          the same tour drawn by the real renderer offscreen, screenshots and all
//                                 (mythquiz --demo), beside the bare window's peak
// Rendered runs use SDL's offscreen video driver and the dummy audio driver.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_common.h"

extern char** environ;

namespace {

struct Ran {
    bool ok = false;
    double wall = 0;
    double peakBytes = 0;
};

// Runs the command to its end with the offscreen and dummy drivers; its wall time and peak resident memory.
Ran run(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const auto& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("SDL_", 0) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const bench::Clock clock;
    pid_t pid = 0;
    Ran r;
    if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            r.wall = clock.per(1).wall;
            r.peakBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
    return r;
}

void process(benchmark::State& state, std::vector<std::string> command, const char* key) {
    double wall = 0, peak = 0;
    for (auto _ : state) {
        const Ran r = run(command);
        if (!r.ok) return state.SkipWithError((command[0] + " failed").c_str());
        wall += r.wall;
        peak = std::max(peak, r.peakBytes);
    }
    const double n = static_cast<double>(state.iterations());
    bench::record(std::string(key) + "/wall", wall / n);
    bench::record(std::string(key) + "/peak", peak);
    state.counters["wall_ms"] = wall / n * 1000;
    state.counters["peak_rss_mb"] = peak / (1 << 20);
}

const std::string kPlayer = MYTHQUIZ_PLAYER;
const std::string kFirstFrame = MYTHQUIZ_SOURCE_DIR "/bench/first_frame.scn";
const std::string kDemo = MYTHQUIZ_SOURCE_DIR "/content/demo.scn";

std::string shotsFolder() {
    static const std::string dir =
        (std::filesystem::temp_directory_path() / ("mythquiz-bench-shots-" + std::to_string(::getpid()))).string();
    return dir;
}

}  // namespace

BENCHMARK_CAPTURE(process, bare, {MYTHQUIZ_FLOOR_PROCESS}, "process/bare")
    ->Name("process/bare")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(process, headless, {kPlayer, "--headless", "--script", kFirstFrame}, "process/headless_first_frame")
    ->Name("process/headless_first_frame")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(process, window, {MYTHQUIZ_FLOOR_WINDOW}, "process/bare_window")
    ->Name("process/bare_window")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(process, player, {kPlayer, "--headless", "--script", kFirstFrame, "--render"},
                  "process/player_first_frame")
    ->Name("process/player_first_frame")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(process, tour_headless, {kPlayer, "--headless", "--script", kDemo, "--seed", "7"},
                  "memory/tour_headless")
    ->Name("memory/tour_headless")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(process, tour_rendered, {kPlayer, "--demo", "--seed", "7", "--screenshot-dir", shotsFolder()},
                  "memory/tour_rendered")
    ->Name("memory/tour_rendered")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

int main(int argc, char** argv) {
    using bench::kMegabytes;
    using bench::kMillis;
    const int status = bench::main(
        argc, argv,
        {
            {"start-up to the first frame, headless", "process/headless_first_frame/wall", "process/bare/wall",
             kMillis},
            {"start-up to the first frame, SDL offscreen", "process/player_first_frame/wall",
             "process/bare_window/wall", kMillis},
            {"peak memory of a whole tour, headless", "memory/tour_headless/peak", "process/bare/peak", kMegabytes},
            {"peak memory of a whole tour, SDL offscreen", "memory/tour_rendered/peak", "process/bare_window/peak",
             kMegabytes},
        });
    std::error_code ec;
    std::filesystem::remove_all(shotsFolder(), ec);
    return status;
}
