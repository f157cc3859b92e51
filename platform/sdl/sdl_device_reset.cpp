// The SDL backend after its renderer lost its textures: a phone that takes the GL context away in the
// background, a driver that resets the device. Every texture (pictures, their scaled copies, labels, the
// built-in ones) is let go and made again as the next frame draws, so that frame is drawn complete.
#include "platform/sdl/sdl_impl.h"

namespace platform::sdl {

void SdlPlatform::Impl::remakeTextures() {
    for (auto& [path, e] : images) dropTexture(e);
    for (auto& [key, e] : texts) {
        if (e.fill) SDL_DestroyTexture(e.fill);
        if (e.outline) SDL_DestroyTexture(e.outline);
    }
    texts.clear();
    if (white) SDL_DestroyTexture(white);
    if (checker) SDL_DestroyTexture(checker);
    white = checker = nullptr;
    if (kept) SDL_DestroyTexture(kept);
    kept = nullptr;
    if (turned) SDL_DestroyTexture(turned);
    turned = nullptr;
    turnedW = turnedH = 0;
    makeBuiltinTextures();
    redraw = true;
}

}  // namespace platform::sdl
