// The SDL backend's text: the font (read once, opened at every size from memory), labels broken into lines
// by the engine's text layout and rasterised once in white, and the cache that keeps them.
#include "platform/sdl/sdl_impl.h"

#include <iterator>
#include <utility>

#include "engine/ui/text_layout.h"

namespace platform::sdl {

// Takes the first font that SDL_ttf can open, the game's own before the fallbacks, and keeps its
// bytes in `fontData`. If none opens, `fontOk` is not set and `drawText` draws frames instead of
// glyphs.
void SdlPlatform::Impl::initFont() {
    if (TTF_Init() != 0) {
        error(std::string("text is off: SDL_ttf could not start: ") + TTF_GetError());
        return;
    }
    ttfUp = true;
    auto tryLoad = [this](const std::string& path) -> bool {
        // Through SDL's file streams: on a phone the game's font is an asset of the package.
        size_t size = 0;
        void* data = SDL_LoadFile(path.c_str(), &size);
        if (!data) return false;
        std::vector<unsigned char> bytes(static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
        SDL_free(data);
        if (bytes.empty()) return false;
        // Opened at an arbitrary size only to see whether SDL_ttf accepts the bytes, and closed
        // before they move to `fontData`, so a rejected file leaves that member untouched.
        TTF_Font* probe = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, 16);
        if (!probe) return false;
        TTF_CloseFont(probe);
        fontData = std::move(bytes);
        return true;
    };
    if (!opt.fontPath.empty() && tryLoad(opt.fontPath)) {
        fontOk = true;
        return;
    }
    for (const auto& f : opt.fallbackFonts) {
        if (tryLoad(f)) {
            if (!opt.fontPath.empty()) error("font " + opt.fontPath + " could not be read; using " + f + " instead");
            fontOk = true;
            return;
        }
    }
    std::string tried = opt.fontPath;
    // The separator depends on what is there already: with no game font and fallbacks a.ttc and
    // b.ttf the list reads "a.ttc, b.ttf", without a leading comma.
    for (const auto& f : opt.fallbackFonts) tried += (tried.empty() ? "" : ", ") + f;
    error("no text will be drawn: no readable font (tried " + (tried.empty() ? std::string("none") : tried) + ")");
}

// An outline is a setting of the font object, so each pair of size and outline gets a font of its
// own. The key packs both: 24 px with outline 2 gives 24 * 65536 + 2 = 1572866, which stays unique
// while the outline is below 65536.
TTF_Font* SdlPlatform::Impl::font(int px, int outlinePx) {
    const uint64_t key = (static_cast<uint64_t>(px) << 16) | static_cast<uint64_t>(outlinePx);
    auto it = fonts.find(key);
    if (it != fonts.end()) {
        it->second.lastFrame = frame;
        return it->second.font;
    }
    // SDL_ttf reads from this memory for as long as the font is open, so `fontData` must not
    // change or move while `fonts` has entries.
    TTF_Font* f = TTF_OpenFontRW(SDL_RWFromConstMem(fontData.data(), static_cast<int>(fontData.size())), 1, px);
    if (!f) {
        error(std::string("font could not open at ") + std::to_string(px) + " px: " + TTF_GetError());
        return nullptr;
    }
    if (outlinePx > 0) TTF_SetFontOutline(f, outlinePx);
    fonts[key] = FontEntry{f, frame};
    return f;
}

// Returns the cached label or rasterises it now; the cache keeps ownership of the textures. A
// failure returns null and stores nothing, so the next draw tries again.
TextEntry* SdlPlatform::Impl::text(const TextKey& key) {
    auto it = texts.find(key);
    if (it != texts.end()) {
        // Counts the different frames that used the label, not the draws, and stops at 3, the
        // number at which `evictPassingTexts` leaves it alone.
        if (it->second.lastFrame != frame && it->second.frames < 3) ++it->second.frames;
        it->second.lastFrame = frame;
        return &it->second;
    }
    // Lines are measured with the font without outline, and both textures are made from the same
    // broken text, so outline and fill break alike.
    TTF_Font* f = font(key.px, 0);
    if (!f) return nullptr;
    std::string joined;
    {
        const auto measure = [f](const std::string& s) {
            int w = 0;
            TTF_SizeUTF8(f, s.c_str(), &w, nullptr);
            return static_cast<float>(w);
        };
        const auto lines = key.wrapPx > 0 ? engine::ui::breakLines(key.text, static_cast<float>(key.wrapPx), measure)
                                          : engine::ui::splitParagraphs(key.text);
        // Appended piece by piece, and the blank a push: GCC 12 at -O3 takes (i ? "\n" : "") + lines[i] and
        // the assignment of " " after it for copies between overlapping buffers (a false -Wrestrict).
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i) joined += '\n';
            joined += lines[i];
        }
    }
    // SDL_ttf refuses text of zero width; a blank gives a texture of one line's height instead.
    if (joined.empty()) joined.push_back(' ');
    const int wrappedAlign = key.hAlign == 0   ? TTF_WRAPPED_ALIGN_LEFT
                             : key.hAlign == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                               : TTF_WRAPPED_ALIGN_RIGHT;
    // White takes on any colour through the texture's colour modulation, so one texture serves a
    // label in every colour and fade; the key therefore holds no colour.
    const SDL_Color whiteColor{255, 255, 255, 255};
    auto raster = [&](TTF_Font* face, int& w, int& h) -> SDL_Texture* {
        // Set before each rasterising, because labels with other alignments share the same font
        // object.
        TTF_SetFontWrappedAlign(face, wrappedAlign);
        // Wrap length 0: only our own line breaks count.
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(face, joined.c_str(), whiteColor, 0);
        if (!s) return nullptr;
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
        w = s->w;
        h = s->h;
        SDL_FreeSurface(s);
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    };
    ++rasterised;
    TextEntry e;
    e.lastFrame = frame;
    e.frames = 1;
    e.fill = raster(f, e.w, e.h);
    if (!e.fill) {
        error("text could not be drawn (" + std::string(TTF_GetError()) + "): " + key.text.str());
        return nullptr;
    }
    // If the outline cannot be rasterised the entry is still kept, and the label is drawn with its
    // fill alone.
    if (key.outlinePx > 0) {
        if (TTF_Font* of = font(key.px, key.outlinePx)) e.outline = raster(of, e.ow, e.oh);
    }
    return &texts.emplace(key, e).first->second;
}

// Drawing and measuring share the key, so a measured label is drawn from the texture measured.
TextKey SdlPlatform::Impl::textKey(const engine::render::DrawCommand& c) const {
    TextKey key;
    key.text = c.text;
    // Sizes are rounded to whole pixels, so a font size of 24 at scale 1.5 asks for 36 px and tiny
    // changes of scale can still find the same entry.
    key.px = static_cast<int>(std::lround(c.fontSize * scale));
    // Rounded down so that lines do not outgrow the box: a width of 200.5 at scale 1.5 is 300.75
    // and wraps at 300. At least 1, because 0 means no wrapping.
    key.wrapPx = (c.wrap && c.w > 0) ? std::max(1, static_cast<int>(std::floor(c.w * scale))) : 0;
    // A thin outline does not vanish at a small scale: 0.2 at scale 1.5 rounds to 0 and is raised
    // to 1.
    key.outlinePx = c.outline > 0 ? std::max(1, static_cast<int>(std::lround(c.outline * scale))) : 0;
    key.hAlign = horizontalOf(c.align);
    return key;
}

// Goes through the same cache as drawing and turns pixels back into canvas units: a texture 54 px
// high at scale 1.5 measures 36. Empty text has height 0, while no value means it could not be
// measured.
std::optional<float> SdlPlatform::measureTextHeight(const engine::render::DrawCommand& c) {
    Impl& m = *impl_;
    if (!m.renderer || !m.fontOk || m.scale <= 0) return std::nullopt;
    if (c.text.empty()) return 0.0f;
    const TextKey key = m.textKey(c);
    if (key.px < 1) return std::nullopt;
    TextEntry* e = m.text(key);
    if (!e) return std::nullopt;
    return static_cast<float>(e->h) / m.scale;
}

void SdlPlatform::Impl::drawText(const engine::render::DrawCommand& c) {
    if (c.text.empty() || c.color.a <= 0) return;
    if (!fontOk) {
        // Without any font a label still shows where it sits: a magenta frame, the placeholder colour.
        const SDL_FRect r{offX + c.x * scale, offY + c.y * scale, c.w * scale, c.h * scale};
        SDL_SetRenderDrawColor(renderer, 255, 0, 255, 255);
        SDL_RenderDrawRectF(renderer, &r);
        return;
    }
    const TextKey key = textKey(c);
    if (key.px < 1) return;
    TextEntry* e = text(key);
    if (!e) return;

    const float rx = offX + c.x * scale, ry = offY + c.y * scale, rw = c.w * scale, rh = c.h * scale;
    const int ha = horizontalOf(c.align), va = verticalOf(c.align);
    // With the box at 100, 200 wide, and a label of 120, the left edge falls at 100, 140 or 180. A
    // label wider than its box sticks out on both sides when centred, and on the left when
    // right-aligned.
    const float x = ha == 0 ? rx : ha == 1 ? rx + (rw - e->w) * 0.5f : rx + rw - e->w;
    const float y = va == 0 ? ry : va == 1 ? ry + (rh - e->h) * 0.5f : ry + rh - e->h;
    // Whole pixels: glyphs drawn between pixels come out blurred.
    const SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(e->w), static_cast<float>(e->h)};
    // The label turns about the centre of its box, not of its texture, so fill and outline, which
    // differ in size, stay together.
    const SDL_FPoint centre{rx + rw * 0.5f, ry + rh * 0.5f};
    auto blit = [&](SDL_Texture* t, SDL_FRect d) {
        if (c.rotation != 0) {
            // SDL takes the pivot relative to the target's corner: with the centre at 200, a fill
            // at 140 gets 60 and an outline at 137 gets 63.
            const SDL_FPoint pivot{centre.x - d.x, centre.y - d.y};
            SDL_RenderCopyExF(renderer, t, nullptr, &d, c.rotation, &pivot, SDL_FLIP_NONE);
        } else {
            SDL_RenderCopyF(renderer, t, nullptr, &d);
        }
    };
    // Drawn first, so that the fill covers its inner part.
    if (e->outline) {
        SDL_SetTextureColorMod(e->outline, toByte(c.outlineColor.r), toByte(c.outlineColor.g),
                               toByte(c.outlineColor.b));
        SDL_SetTextureAlphaMod(e->outline, toByte(c.outlineColor.a * c.color.a));
        const float o = static_cast<float>(key.outlinePx);
        // The outline's texture reaches `outlinePx` further out on each side, so it starts that
        // much further up and left to line up with the fill.
        blit(e->outline, SDL_FRect{dst.x - o, dst.y - o, static_cast<float>(e->ow), static_cast<float>(e->oh)});
    }
    // Set at every draw, since another label with the same key may have left its own colour on the
    // texture.
    SDL_SetTextureColorMod(e->fill, toByte(c.color.r), toByte(c.color.g), toByte(c.color.b));
    SDL_SetTextureAlphaMod(e->fill, toByte(c.color.a));
    blit(e->fill, dst);
}

// `evict` calls this only on every 30th frame, so an entry can outlive `keep`: with 180, a label
// last drawn in frame 100 is freed in frame 300.
void SdlPlatform::Impl::evictTexts(uint64_t keep) {
    for (auto it = texts.begin(); it != texts.end();) {
        if (frame - it->second.lastFrame > keep) {
            if (it->second.fill) SDL_DestroyTexture(it->second.fill);
            if (it->second.outline) SDL_DestroyTexture(it->second.outline);
            it = texts.erase(it);
        } else {
            ++it;
        }
    }
    // A font at a size no label has used for as long goes too (a zooming label opens one at every size).
    for (auto it = fonts.begin(); it != fonts.end();) {
        // `lastFrame` of a font moves only when a label is rasterised, so a font may close while
        // its labels are still drawn; their textures do not need it, and `font` opens it again
        // from `fontData`.
        if (frame - it->second.lastFrame > keep) {
            TTF_CloseFont(it->second.font);
            it = fonts.erase(it);
        } else {
            ++it;
        }
    }
}

// Frees labels that were only passing, such as a running number, long before `evictTexts` would.
// One drawn in frames 10 and 11 alone is freed in frame 14, while one seen in three frames stays.
void SdlPlatform::Impl::evictPassingTexts() {
    for (auto it = texts.begin(); it != texts.end();) {
        if (it->second.frames < 3 && frame - it->second.lastFrame > 2) {
            if (it->second.fill) SDL_DestroyTexture(it->second.fill);
            if (it->second.outline) SDL_DestroyTexture(it->second.outline);
            it = texts.erase(it);
        } else {
            ++it;
        }
    }
}

// Must run while the renderer still exists, as the textures belong to it. The fonts are closed
// before `TTF_Quit`, which is called only if the library had started.
void SdlPlatform::Impl::closeText() {
    for (auto& [key, e] : texts) {
        if (e.fill) SDL_DestroyTexture(e.fill);
        if (e.outline) SDL_DestroyTexture(e.outline);
    }
    texts.clear();
    for (auto& [key, f] : fonts) TTF_CloseFont(f.font);
    fonts.clear();
    if (ttfUp) TTF_Quit();
}

}  // namespace platform::sdl
