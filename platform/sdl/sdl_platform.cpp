// The SDL backend as the engine sees it: start-up and teardown in order, the clock, and one presented frame.
#include "platform/sdl/sdl_impl.h"

#include <tuple>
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

namespace {

// The window pixel a coordinate is drawn at (the pictures at their drawn size are placed at the nearest).
long pixel(float offset, float v, float scale) { return std::lround(offset + v * scale); }

// Whether two lists draw the same picture on a renderer that draws at whole pixels (the software one): the
// same commands, none moved or resized to another window pixel. The menu's scenery drifts a pixel every
// third frame; the frames between would draw what is on screen already.
bool samePixels(const engine::render::DrawList& a, const engine::render::DrawList& b, float scale, float offX,
                float offY) {
    if (a.canvasWidth != b.canvasWidth || a.canvasHeight != b.canvasHeight || a.background != b.background ||
        a.commands.size() != b.commands.size())
        return false;
    // Everything but the rectangle, as it stands.
    auto rest = [](const engine::render::DrawCommand& c) {
        return std::tie(c.kind, c.rotation, c.color, c.sprite, c.fill, c.text, c.fontSize, c.align, c.wrap, c.outline,
                        c.outlineColor, c.node, c.clipped, c.clipX, c.clipY, c.clipW, c.clipH);
    };
    for (size_t i = 0; i < a.commands.size(); ++i) {
        const auto &x = a.commands[i], &y = b.commands[i];
        if (pixel(offX, x.x, scale) != pixel(offX, y.x, scale) ||
            pixel(offY, x.y, scale) != pixel(offY, y.y, scale) ||
            pixel(offX, x.x + x.w, scale) != pixel(offX, y.x + y.w, scale) ||
            pixel(offY, x.y + x.h, scale) != pixel(offY, y.y + y.h, scale) || rest(x) != rest(y))
            return false;
    }
    return true;
}

}  // namespace

void SdlPlatform::present(const engine::render::DrawList& list) {
    Impl& m = *impl_;
    m.audioReady();  // the device, once it is up, plays what waited for it
    if (!m.renderer) return;
    // A still screen: what the window shows is this frame already, so neither drawing nor the swap is
    // needed, and the caches keep what is on screen. A renderer that scales on the CPU draws at whole
    // pixels, so a move of less than one is no change either.
    if (m.haveLast && !m.redraw &&
        (list == m.last || (m.prescale && samePixels(list, m.last, m.scale, m.offX, m.offY))))
        return;
    ++m.frame;
    m.renderList(list);
    SDL_RenderPresent(m.renderer);
    ++m.presented;
    m.last = list;
    m.haveLast = true;
    m.redraw = false;
    m.evict();
}

void SdlPlatform::Impl::evict() {
    evictPassingTexts();
    if (frame % 30 != 0) return;
    const uint64_t keep = static_cast<uint64_t>(std::max(1, opt.textCacheFrames));
    evictTexts(keep);
    evictImages(keep);
}

}  // namespace platform::sdl
