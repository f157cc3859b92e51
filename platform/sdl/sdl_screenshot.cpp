// The SDL backend's screenshots: the last presented frame drawn again and written as a PNG.
#include "platform/sdl/sdl_impl.h"

#include <SDL_image.h>

namespace platform::sdl {

namespace {

// A texture of the window's size to draw the screenshot into, where the renderer draws through a GPU API:
// its back buffer need not follow the window (the offscreen driver's GL surface keeps the size the window
// was made with, so a window turned since would be read cut off at its old width). The software renderer's
// window surface always has the window's size, but where it keeps the frame (`keeps`: the window's pixel
// format) the screenshot goes to a texture of that format, leaving the kept frame as it is.
SDL_Texture* readBackTarget(SDL_Renderer* renderer, int w, int h, Uint32 keeps) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !SDL_RenderTargetSupported(renderer)) return nullptr;
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0)
        return keeps ? SDL_CreateTexture(renderer, keeps, SDL_TEXTUREACCESS_TARGET, w, h) : nullptr;
    return SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
}

}  // namespace

bool SdlPlatform::saveScreenshot(const std::string& path) {
    Impl& m = *impl_;
    if (!m.renderer) {
        m.warning("no screenshot: nothing is drawn without a renderer");
        return false;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m.renderer, &w, &h);
    SDL_Texture* target = readBackTarget(m.renderer, w, h, m.keptSurface ? SDL_GetWindowPixelFormat(m.window) : 0);
    if (target && SDL_SetRenderTarget(m.renderer, target) != 0) {
        SDL_DestroyTexture(target);
        target = nullptr;
    }
    // After SDL_RenderPresent the back buffer's content is undefined (and the offscreen driver keeps none);
    // drawing the last list again without presenting it gives the same frame to read back.
    if (m.haveLast) m.renderList(m.last);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    bool done = s && SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) == 0;
    if (target) {
        SDL_SetRenderTarget(m.renderer, nullptr);
        SDL_DestroyTexture(target);
        m.updateLayout();
    }
    if (!s) {
        m.error(std::string("screenshot failed: ") + SDL_GetError());
        return false;
    }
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
