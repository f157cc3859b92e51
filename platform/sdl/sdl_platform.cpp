// The SDL backend as the engine sees it: start-up and teardown in order, the clock, and one presented frame.
#include "platform/sdl/sdl_impl.h"

#include <utility>

namespace platform::sdl {

SdlPlatform::SdlPlatform(SdlOptions options) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.opt = std::move(options);
    m.initVideo();
    if (!m.sdlUp) return;
    m.startCounter = SDL_GetPerformanceCounter();
    m.counterFreq = static_cast<double>(SDL_GetPerformanceFrequency());
    m.initImages();
    m.initFont();
    m.initAudio();
    m.makeBuiltinTextures();
}

SdlPlatform::~SdlPlatform() {
    Impl& m = *impl_;
    m.speech.reset();  // its worker plays on the mixer
    m.closeAudio();
    m.closeText();
    m.closeImages();
    m.closeVideo();
}

bool SdlPlatform::ok() const { return impl_->renderer != nullptr; }
std::string SdlPlatform::videoDriver() const { return impl_->driver; }
std::string SdlPlatform::rendererName() const {
    SDL_RendererInfo info{};
    if (!impl_->renderer || SDL_GetRendererInfo(impl_->renderer, &info) != 0) return "";
    return info.name ? info.name : "";
}
bool SdlPlatform::audioAvailable() const { return impl_->audioReady(true); }
size_t SdlPlatform::cachedTextCount() const { return impl_->texts.size(); }
uint64_t SdlPlatform::textRasterCount() const { return impl_->rasterised; }
size_t SdlPlatform::imageTextureBytes() const { return impl_->imageBytes; }
uint64_t SdlPlatform::presentedFrames() const { return impl_->presented; }

double SdlPlatform::now() {
    if (!impl_->sdlUp) return 0;
    return static_cast<double>(SDL_GetPerformanceCounter() - impl_->startCounter) / impl_->counterFreq;
}

void SdlPlatform::present(const engine::render::DrawList& given) {
    Impl& m = *impl_;
    m.audioReady();  // the device, once it is up, plays what waited for it
    if (!m.renderer) return;
    // A still screen: what the window shows is this frame already, so neither drawing nor the swap is
    // needed, and the caches keep what is on screen. A renderer that scales on the CPU draws at whole
    // pixels, so a move of less than one is no change either; it keeps the frame it showed and draws
    // again only the pixels that changed.
    if (m.haveLast && !m.redraw && given == (m.lastPlaced ? m.lastGiven : m.last)) return;
    // On whole pixels, pictures laid edge to edge are placed as one (sdl_tiles.cpp).
    engine::render::DrawList placed;
    if (m.prescale) {
        m.canvasW = given.canvasWidth;
        m.canvasH = given.canvasHeight;
        m.updateLayout();
    }
    const bool moved = m.prescale && m.meetTiles(given, placed);
    const engine::render::DrawList& list = moved ? placed : given;
    if (m.haveLast && !m.redraw && list == m.last) return;
    // The software renderer draws into the window's own surface, which keeps the frame, and hands the window
    // system only the part it drew again; without such a surface a texture keeps it and is copied whole.
    SDL_Surface* surface = m.prescale ? m.windowFrame() : nullptr;  // a new one is drawn whole
    SDL_Texture* kept = m.prescale && !surface ? m.keptFrame() : nullptr;
    Impl::Damage d;
    if (m.haveLast && !m.redraw && m.prescale) {
        d = m.damage(m.last, list);
        if (d.none) return;
    }
    ++m.frame;
    m.partStale = false;
    if (surface) {
        m.renderList(list, d.whole ? nullptr : &d.rect);
        SDL_RenderFlush(m.renderer);
        const SDL_Rect all{0, 0, surface->w, surface->h};
        // Not shown (the surface went with a resize): the next frame is drawn whole.
        if (SDL_UpdateWindowSurfaceRects(m.window, d.whole ? &all : &d.rect, 1) != 0) m.partStale = true;
    } else if (kept) {
        SDL_SetRenderTarget(m.renderer, kept);
        m.renderList(list, d.whole ? nullptr : &d.rect);
        SDL_SetRenderTarget(m.renderer, nullptr);
        SDL_RenderCopy(m.renderer, kept, nullptr, nullptr);
        SDL_RenderPresent(m.renderer);
    } else {
        m.renderList(list);
        SDL_RenderPresent(m.renderer);
    }
    ++m.presented;
    if (moved) m.lastGiven = given;
    m.lastPlaced = moved;
    m.last = moved ? std::move(placed) : given;
    m.haveLast = true;
    m.redraw = m.partStale;
    m.evict();
}

SDL_Texture* SdlPlatform::Impl::keptFrame() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    if (kept && (w != keptW || h != keptH)) {
        SDL_DestroyTexture(kept);
        kept = nullptr;
    }
    if (!kept && w > 0 && h > 0) {
        // In the window's own format, so that blending into it gives the pixels drawing into the window would.
        kept = SDL_CreateTexture(renderer, SDL_GetWindowPixelFormat(window), SDL_TEXTUREACCESS_TARGET, w, h);
        if (!kept) return nullptr;
        SDL_SetTextureBlendMode(kept, SDL_BLENDMODE_NONE);
        keptW = w, keptH = h;
        redraw = true;
    }
    return kept;
}

SDL_Surface* SdlPlatform::Impl::windowFrame() {
    if (!surfaceKeeps) return nullptr;
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (!s) {
        surfaceKeeps = false;
        return nullptr;
    }
    // A new surface (the window was resized) holds nothing yet.
    if (s != keptSurface || s->w != keptW || s->h != keptH) {
        keptSurface = s;
        keptW = s->w, keptH = s->h;
        redraw = true;
    }
    return s;
}

// What the window shows now, read back from the kept frame (false without one).
bool SdlPlatform::presentedPixels(std::vector<uint8_t>& rgb, int& w, int& h) {
    Impl& m = *impl_;
    if ((!m.kept && !m.keptSurface) || !m.haveLast) return false;
    w = m.keptW, h = m.keptH;
    rgb.assign(static_cast<size_t>(w) * h * 3, 0);
    SDL_SetRenderTarget(m.renderer, m.kept);  // null: the window's surface
    const bool ok = SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), w * 3) == 0;
    SDL_SetRenderTarget(m.renderer, nullptr);
    return ok;
}

void SdlPlatform::Impl::evict() {
    evictPassingTexts();
    if (frame % 30 != 0) return;
    const uint64_t keep = static_cast<uint64_t>(std::max(1, opt.textCacheFrames));
    evictTexts(keep);
    evictImages(keep);
}

}  // namespace platform::sdl
