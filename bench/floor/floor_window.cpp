// The floors of the SDL figures, as whole processes: a bare window that clears and presents once and ends
// (start-up and peak memory), or with --idle SECONDS one that then stays up for that long, polling its
// events 60 times a second and drawing nothing (the floor of a still screen's CPU).
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/sdl/sdl_platform.h"

int main(int argc, char** argv) {
    double idle = 0;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--idle") == 0) idle = std::atof(argv[i + 1]);
    const char* x = std::getenv("DISPLAY");
    if (!x || !*x) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return 1;
    const char* driver = SDL_GetCurrentVideoDriver();
    // The renderer the player would choose here, drawing where the player draws.
    const bool software = (driver && std::string(driver) == "offscreen") || platform::sdl::preferSoftwareRenderer();
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* w =
        SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* r = w && !software ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (w && !r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!r) return 1;
    SDL_SetRenderDrawColor(r, 0xFF, 0xF4, 0xDC, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(idle * 1000);
    while (SDL_GetTicks64() < end) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_Delay(16);
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
