// The SDL backend's window and letterbox: the video driver and renderer, the window's size and orientation,
// and the mapping between window pixels and canvas units.
#include "platform/sdl/sdl_impl.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/render/letterbox.h"

namespace platform::sdl {

namespace {

// A window of the phone's shape that fits the display it is on: scaled down (never up) to the display's
// usable area, less room for the window's frame and title bar, so a turn never pushes half of it off a
// small screen.
void fitToDisplay(int display, int& w, int& h) {
    SDL_Rect usable{};
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    const double s = std::min({1.0, usable.w * 0.96 / w, usable.h * 0.9 / h});
    w = static_cast<int>(std::lround(w * s));
    h = static_cast<int>(std::lround(h * s));
}

}  // namespace

void SdlPlatform::Impl::initVideo() {
    bool wantOffscreen = opt.offscreen;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool noDisplay = (!display || !*display) && (!wayland || !*wayland);
    const char* named = std::getenv("SDL_VIDEODRIVER");
    if (!wantOffscreen && noDisplay && !named) wantOffscreen = true;
    // Asked for a window of a display's driver by name, a rendered run draws there: the GPU renderers' tour
    // (tests/gpu) draws in a window of a virtual display, whose GL surface turns as a phone's does.
    if (wantOffscreen && opt.offscreen && named && *named && std::string(named) != "offscreen" && !noDisplay)
        wantOffscreen = false;
    if (wantOffscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // A phone's back key comes as AC_BACK (the game's own way back) instead of finishing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        if (wantOffscreen) {
            error(std::string("SDL could not start its video: ") + SDL_GetError());
            return;
        }
        // A DISPLAY that cannot be opened (a stale variable over ssh) should not stop a rendered run.
        warning(std::string("no display could be opened (") + SDL_GetError() + "); drawing offscreen");
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        wantOffscreen = true;
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            error(std::string("SDL could not start its video: ") + SDL_GetError());
            return;
        }
    }
    sdlUp = true;
    if (const char* d = SDL_GetCurrentVideoDriver()) driver = d;

    const bool portrait = opt.orientation == engine::ScreenOrientation::Portrait ||
                          opt.orientation == engine::ScreenOrientation::PortraitUpsideDown;
    int w = portrait ? kPortraitW : kPortraitH, h = portrait ? kPortraitH : kPortraitW;
    // Offscreen and dummy drivers keep the phone's exact size: rendered runs' pictures are 540x960.
    realDisplay = driver != "offscreen" && driver != "dummy";
    if (realDisplay) fitToDisplay(0, w, h);
    window = SDL_CreateWindow(opt.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error(std::string("SDL could not open a window: ") + SDL_GetError());
        return;
    }
    const bool headlessDriver = driver == "offscreen" || driver == "dummy";
    const bool software = headlessDriver || preferSoftwareRenderer();
    // SDL's software renderer then draws straight into the window's own surface; left to itself, SDL would
    // show that surface through a GL texture, which loads the whole GL stack (with a software GL, its
    // compiler too) only to copy each frame once more.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!software) {
        const Uint32 flags = static_cast<Uint32>(SDL_RENDERER_ACCELERATED) |
                             (opt.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
        renderer = SDL_CreateRenderer(window, -1, flags);
    }
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        error(std::string("SDL could not create a renderer: ") + SDL_GetError());
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        prescale = (info.flags & SDL_RENDERER_SOFTWARE) != 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    surfaceKeeps = prescale;
    updateLayout();
    // Making the renderer may hide and show the window again; that is no pause and resume of the game.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
}

bool preferSoftwareRenderer() {
#ifdef __ANDROID__
    return false;  // every phone draws through GLES, and none shows its GPU under /dev/dri
#endif
    // Whoever names a render driver chooses; SDL follows it.
    if (const char* named = std::getenv("SDL_RENDER_DRIVER"); named && *named) return false;
    // Without a GPU device GL would rasterise in software (llvmpipe on Mesa): for this game's few textured
    // rectangles that costs about twenty times the CPU of SDL's own software renderer, many threads and
    // some 60 MB of shader compiler.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0 &&
            ::access(entry.path().c_str(), R_OK | W_OK) == 0)
            return false;
    return true;
}

void SdlPlatform::Impl::updateLayout() {
    if (!renderer) return;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    const auto box =
        engine::render::Letterbox::fit(static_cast<float>(outW), static_cast<float>(outH), canvasW, canvasH);
    scale = box.scale;
    offX = box.offsetX;
    offY = box.offsetY;
}

engine::Vec2 SdlPlatform::Impl::pixelToCanvas(float px, float py) const {
    return engine::render::Letterbox{scale, offX, offY}.toCanvas(px, py);
}

engine::Vec2 SdlPlatform::Impl::windowToCanvas(float wx, float wy) const {
    // Mouse events come in window points; on a high-density screen the renderer has more pixels than that.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    const float sx = ww > 0 ? static_cast<float>(outW) / ww : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(outH) / wh : 1.0f;
    return pixelToCanvas(wx * sx, wy * sy);
}

void SdlPlatform::Impl::closeVideo() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (sdlUp) SDL_Quit();
}

void SdlPlatform::outputSize(int& width, int& height) const {
    width = impl_->outW;
    height = impl_->outH;
}

std::optional<engine::Vec2> SdlPlatform::screenSize() const {
    if (impl_->outW <= 0 || impl_->outH <= 0) return std::nullopt;
    return engine::Vec2{static_cast<float>(impl_->outW), static_cast<float>(impl_->outH)};
}

void SdlPlatform::resizeWindow(int width, int height) {
    Impl& m = *impl_;
    if (!m.window) return;
    SDL_RestoreWindow(m.window);
    const int display = SDL_GetWindowDisplayIndex(m.window);
    if (m.realDisplay) fitToDisplay(display, width, height);
    SDL_SetWindowSize(m.window, width, height);
    // Centred on its display after every turn: the turned window keeps its middle, not its corner.
    if (m.realDisplay && display >= 0)
        SDL_SetWindowPosition(m.window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    m.updateLayout();
    // Until the game draws the turned screen, the window shows plain paper: never the last frame stretched
    // to the new shape.
    if (m.renderer && m.realDisplay) {
        SDL_SetRenderTarget(m.renderer, nullptr);
        SDL_SetRenderDrawColor(m.renderer, 0xFF, 0xF4, 0xDC, 0xFF);
        SDL_RenderClear(m.renderer);
        SDL_RenderPresent(m.renderer);
    }
    m.redraw = true;
}

void SdlPlatform::setOrientation(engine::ScreenOrientation orientation) {
    using O = engine::ScreenOrientation;
    if (impl_->opt.turnDevice) {
        impl_->opt.turnDevice(orientation);
        return;
    }
    switch (orientation) {
        case O::Portrait:
        case O::PortraitUpsideDown:
            resizeWindow(kPortraitW, kPortraitH);
            break;
        case O::LandscapeLeft:
        case O::LandscapeRight:
            resizeWindow(kPortraitH, kPortraitW);
            break;
        case O::AutoRotation:
        case O::Unknown:
            break;  // a desktop window has no sensor to follow; it keeps its shape
    }
}

}  // namespace platform::sdl
