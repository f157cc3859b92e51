// The SDL tests draw offscreen and into SDL's dummy sound device, with or without a display, unless whoever
// runs them names other drivers.
#include <cstdlib>

namespace {

const bool drivers = [] {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

}  // namespace
