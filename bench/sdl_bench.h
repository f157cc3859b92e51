// What the SDL benchmarks share: the clock they measure with, the bare window that only clears and presents
// (what the player is measured against), its start-up, and the --offscreen switch.
#pragma once

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

namespace bench {

// Per frame: wall time, CPU of the main thread (the frame's own work) and of the whole process (SDL's
// helper threads included).
struct Measured {
    double wallPerFrame = 0, cpuPerFrame = 0, processCpuPerFrame = 0;
};

inline double threadCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

class Clock {
public:
    Clock() : wall_(std::chrono::steady_clock::now()), cpu_(threadCpu()), process_(std::clock()) {}
    Measured per(benchmark::IterationCount n) const {
        const double k = 1.0 / static_cast<double>(n);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_).count();
        const double process = static_cast<double>(std::clock() - process_) / CLOCKS_PER_SEC;
        return {wall * k, (threadCpu() - cpu_) * k, process * k};
    }

private:
    std::chrono::steady_clock::time_point wall_;
    double cpu_;
    std::clock_t process_;
};

// Set by --offscreen (or when there is no display): SDL's offscreen driver.
inline bool gOffscreen = false;

inline bool noDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (!x || !*x) && (!w || !*w);
}

struct BareWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    BareWindow(bool portrait, bool offscreen) {
        if (offscreen || noDisplay()) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, portrait ? 540 : 960,
                                  portrait ? 960 : 540, SDL_WINDOW_RESIZABLE);
        const char* d = SDL_GetCurrentVideoDriver();
        const bool headless = d && (std::strcmp(d, "offscreen") == 0 || std::strcmp(d, "dummy") == 0);
        if (window && !headless) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    ~BareWindow() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    BareWindow(const BareWindow&) = delete;
    BareWindow& operator=(const BareWindow&) = delete;
    void frame() const {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(renderer, 0xFF, 0xF4, 0xDC, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
};

// Start-up to the first presented frame of a bare window, averaged over the benchmark's iterations.
inline Measured bareStartup(benchmark::State& state) {
    double wall = 0, cpu = 0;
    for (auto _ : state) {
        const Clock clock;
        auto bare = std::make_unique<BareWindow>(true, gOffscreen);
        if (bare->renderer) bare->frame();
        const Measured m = clock.per(1);
        wall += m.wallPerFrame;
        cpu += m.cpuPerFrame;
        state.PauseTiming();
        bare.reset();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    return {wall / n, cpu / n, 0};
}

// Takes --offscreen off the command line and runs the registered benchmarks; false on unknown arguments.
inline bool runBenchmarks(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--offscreen") == 0) {
            gOffscreen = true;
            for (int k = i; k + 1 < argc; ++k) argv[k] = argv[k + 1];
            --argc;
            break;
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return true;
}

}  // namespace bench
