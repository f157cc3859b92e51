// What the SDL benchmarks share besides bench_common.h: the bare window that only clears and presents (the
// floor the player is measured against) and its start-up.
#pragma once

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "bench/bench_common.h"
#include "platform/sdl/sdl_platform.h"

namespace bench {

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
        // The renderer the player would choose here, drawing where the player draws.
        const bool software = headless || platform::sdl::preferSoftwareRenderer();
        if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (window && !software) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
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
    Measured sum;
    for (auto _ : state) {
        const Clock clock;
        auto bare = std::make_unique<BareWindow>(true, gOffscreen);
        if (bare->renderer) bare->frame();
        const Measured m = clock.per(1);
        sum.wall += m.wall;
        sum.cpu += m.cpu;
        state.PauseTiming();
        bare.reset();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    return {sum.wall / n, sum.cpu / n, 0};
}

}  // namespace bench
