// What the SDL benchmarks measure the player against: a bare window that only clears and presents.
#pragma once

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

namespace bench {

// An empty variable counts as unset, so DISPLAY="" with no WAYLAND_DISPLAY gives true.
inline bool noDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (!x || !*x) && (!w || !*w);
}

struct BareWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    BareWindow(bool portrait, bool offscreen) {
        // This has to come before SDL_Init, which picks the driver; the override priority beats a
        // driver named in the environment.
        if (offscreen || noDisplay()) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, portrait ? 540 : 960,
                                  portrait ? 960 : 540, SDL_WINDOW_RESIZABLE);
        const char* d = SDL_GetCurrentVideoDriver();
        const bool headless = d && (std::strcmp(d, "offscreen") == 0 || std::strcmp(d, "dummy") == 0);
        // A headless driver goes straight to the software renderer, which is also the fallback
        // when the accelerated one can't be made. The renderer stays null if there is no window or
        // both attempts fail, so test it before calling frame().
        if (window && !headless) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    ~BareWindow() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    // A copy would destroy the same window and renderer twice.
    BareWindow(const BareWindow&) = delete;
    BareWindow& operator=(const BareWindow&) = delete;
    void frame() const {
        SDL_Event e;
        // Emptying the queue keeps events from piling up between frames.
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(renderer, 0xFF, 0xF4, 0xDC, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
};

}  // namespace bench
