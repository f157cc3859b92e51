// The SDL backend's screenshots: the last presented frame drawn again and written as a PNG.
#include "platform/sdl/sdl_impl.h"

#include <SDL_image.h>

namespace platform::sdl {

bool SdlPlatform::saveScreenshot(const std::string& path) {
    Impl& m = *impl_;
    if (!m.renderer) {
        m.warning("no screenshot: nothing is drawn without a renderer");
        return false;
    }
    // After SDL_RenderPresent the back buffer's content is undefined (and the offscreen driver keeps none);
    // drawing the last list again without presenting it gives the same frame to read back.
    if (m.haveLast) m.renderList(m.last);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m.renderer, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) {
        m.error(std::string("screenshot failed: ") + SDL_GetError());
        return false;
    }
    bool done = SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) == 0;
    if (!done)
        m.error(std::string("screenshot could not read the frame: ") + SDL_GetError());
    else if (IMG_SavePNG(s, path.c_str()) != 0) {
        m.error("screenshot could not be written to " + path + ": " + IMG_GetError());
        done = false;
    }
    SDL_FreeSurface(s);
    return done;
}

}  // namespace platform::sdl
