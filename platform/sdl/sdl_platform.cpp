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

void SdlPlatform::present(const engine::render::DrawList& list) {
    Impl& m = *impl_;
    m.audioReady();  // the device, once it is up, plays what waited for it
    if (!m.renderer) return;
    // A still screen: what the window shows is this frame already, so neither drawing nor the swap is
    // needed, and the caches keep what is on screen.
    if (m.haveLast && !m.redraw && list == m.last) return;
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
