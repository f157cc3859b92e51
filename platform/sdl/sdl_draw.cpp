// The SDL backend's drawing: sprites with tint, fill, rotation and nine-slice, solid rectangles, and the
// frame's draw list with its clip rectangles. The pictures behind the sprites come from sdl_image.cpp.
#include "platform/sdl/sdl_impl.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::sdl {

void SdlPlatform::Impl::makeBuiltinTextures() {
    if (!renderer) return;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) {
        SDL_FillRect(s, nullptr, 0xFFFFFFFFu);
        white = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        if (white) SDL_SetTextureBlendMode(white, SDL_BLENDMODE_BLEND);
    }
    // 8x8 squares of magenta and black: nobody mistakes it for art, and it shows the sprite's rectangle.
    s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) {
        auto* px = static_cast<Uint32*>(s->pixels);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) px[y * (s->pitch / 4) + x] = ((x + y) % 2 == 0) ? 0xFFFF00FFu : 0xFF000000u;
        checker = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        if (checker) {
            SDL_SetTextureBlendMode(checker, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(checker, SDL_ScaleModeNearest);
        }
    }
}

void SdlPlatform::Impl::drawSprite(const engine::render::DrawCommand& c) {
    const float fill = std::clamp(c.fill, 0.0f, 1.0f);
    if (fill <= 0 || c.color.a <= 0 || c.w <= 0 || c.h <= 0) return;
    const SpriteSource s = spriteSource(c);
    if (!s.tex) return;
    // Turned, an opaque picture still has see-through corners.
    if (s.picture)
        SDL_SetTextureBlendMode(
            s.tex, s.picture->opaque && c.color.a >= 1 && c.rotation == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(s.tex, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(s.tex, toByte(c.color.a));

    const SDL_FRect full{offX + c.x * scale, offY + c.y * scale, c.w * scale, c.h * scale};
    const float fillLimit = full.x + full.w * fill;
    const SDL_FPoint centre{full.x + full.w * 0.5f, full.y + full.h * 0.5f};
    if (s.sliced) return drawSliced(c, s, full, fillLimit, centre);
    if ((!c.sprite || (s.picture && s.picture->solidWhite)) && c.rotation == 0) {
        // A solid rectangle is a fill, not a stretched 1x1 texture (which software renderers scale).
        const Uint8 a = toByte(c.color.a);
        SDL_SetRenderDrawColor(renderer, s.r, s.g, s.b, a);
        // Opaque: a plain fill, which needs no blending.
        if (a == 255) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        const SDL_FRect box{full.x, full.y, full.w * fill, full.h};
        if (a == 255 || !blendFillInWindow(box, s.r, s.g, s.b, a)) SDL_RenderFillRectF(renderer, &box);
        if (a == 255) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        return;
    }
    if (s.picture && c.rotation == 0 && drawWholePixels(c, s, full, fill)) return;
    if (c.rotation != 0 && drawTurned(c, s, full)) return;
    if (prescale && c.rotation == 0) {
        // Stretched for now (a size not yet kept), on the pixels a copy at that size will cover: at the rounded
        // corner and size, so that pictures laid edge to edge meet (sdl_tiles.cpp) in these frames too.
        const SDL_FRect at{std::round(full.x), std::round(full.y), std::round(full.w), std::round(full.h)};
        return drawPiece(c, s, at.x + at.w * fill, centre, 0, 0, static_cast<float>(s.tw), static_cast<float>(s.th),
                         at);
    }
    drawPiece(c, s, fillLimit, centre, 0, 0, static_cast<float>(s.tw), static_cast<float>(s.th), full);
}

// A see-through solid rectangle (the dim under every card: the whole window) blended straight into the
// window's surface where it keeps the frame: the pixels SDL's own blended fill gives (each channel
// d * (255 - a) / 255 + c * a / 255, the rectangle's edges cut to whole pixels), without its per-pixel calls.
bool SdlPlatform::Impl::blendFillInWindow(const SDL_FRect& box, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    if (!keptSurface || SDL_GetRenderTarget(renderer) != nullptr ||
        keptSurface->format->format != SDL_PIXELFORMAT_RGB888)
        return false;
    const SDL_Rect want{static_cast<int>(box.x), static_cast<int>(box.y), std::max(static_cast<int>(box.w), 1),
                        std::max(static_cast<int>(box.h), 1)};
    const SDL_Rect surface{0, 0, keptSurface->w, keptSurface->h};
    SDL_Rect area{};
    if (!SDL_IntersectRect(&want, clip.w > 0 ? &clip : &surface, &area) || !SDL_IntersectRect(&area, &surface, &area))
        return true;
    SDL_RenderFlush(renderer);  // what was queued lies below
    const unsigned keep = 255u - a;
    const Uint32 add = ((r * a / 255u) << 16) | ((g * a / 255u) << 8) | (b * a / 255u);
    // t / 255 for t up to 255 * 255 is (t + 1 + (t >> 8)) >> 8, here on 16-bit lanes.
    auto* rows = static_cast<Uint8*>(keptSurface->pixels);
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* px = reinterpret_cast<Uint32*>(rows + static_cast<size_t>(y) * keptSurface->pitch) + area.x;
        int x = 0;
#if defined(__SSE2__)
        const __m128i k = _mm_set1_epi16(static_cast<short>(keep)), one = _mm_set1_epi16(1),
                      plus = _mm_set1_epi32(static_cast<int>(add)), zero = _mm_setzero_si128();
        auto scale = [&](__m128i v) {
            const __m128i t = _mm_mullo_epi16(v, k);
            return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, one), _mm_srli_epi16(t, 8)), 8);
        };
        for (; x + 4 <= area.w; x += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + x));
            const __m128i lo = scale(_mm_unpacklo_epi8(p, zero)), hi = scale(_mm_unpackhi_epi8(p, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(px + x), _mm_add_epi8(_mm_packus_epi16(lo, hi), plus));
        }
#endif
        for (; x < area.w; ++x) {
            const Uint32 p = px[x];
            auto part = [keep](Uint32 v) {
                const Uint32 t = (v & 0xFF) * keep;
                return (t + 1 + (t >> 8)) >> 8;
            };
            px[x] = ((part(p >> 16) << 16) | (part(p >> 8) << 8) | part(p)) + add;
        }
    }
    return true;
}

// Where the sprite's pixels come from: its picture at the scale it is drawn at, the white texture for a fill,
// or the checker for a picture that cannot be had.
SdlPlatform::Impl::SpriteSource SdlPlatform::Impl::spriteSource(const engine::render::DrawCommand& c) {
    SpriteSource s;
    s.tex = white;
    s.r = toByte(c.color.r), s.g = toByte(c.color.g), s.b = toByte(c.color.b);
    if (!c.sprite) return s;
    for (int i = 0; i < 4; ++i) s.border[i] = std::max(0, c.sprite->border[i]);
    s.sliced = s.border[0] || s.border[1] || s.border[2] || s.border[3];
    ImageEntry& e = image(*c.sprite);
    // The scale it is drawn at: a sliced picture keeps its borders at the window's scale and stretches its
    // middle; an unknown size asks for the whole picture.
    const float need = s.sliced ? scale
                       : e.w > 0 && e.h > 0
                           ? std::max(c.w * scale / static_cast<float>(e.w), c.h * scale / static_cast<float>(e.h))
                           : 1.0f;
    s.stretchSource = false;
    if (texture(e, *c.sprite, need)) {
        s.picture = &e;
        s.tex = e.texture;
        s.tw = e.w;
        s.th = e.h;
        s.kx = static_cast<float>(e.tw) / static_cast<float>(e.w);
        s.ky = static_cast<float>(e.th) / static_cast<float>(e.h);
    } else {
        s.sliced = false;
        s.tex = checker;
        s.tw = s.th = 8;
        s.r = s.g = s.b = 255;  // tinting the placeholder could hide it
    }
    return s;
}

// An unturned picture drawn at the texture's own size (most pictures: decoded at the size they are drawn),
// or at a size that has a scaled copy: a plain blend at whole pixels. False when neither is to be had.
bool SdlPlatform::Impl::drawWholePixels(const engine::render::DrawCommand& c, const SpriteSource& s,
                                        const SDL_FRect& full, float fill) {
    ImageEntry& picture = *s.picture;
    const int dw = static_cast<int>(std::lround(full.w)), dh = static_cast<int>(std::lround(full.h));
    SDL_Texture* t = dw == picture.tw && dh == picture.th ? picture.texture : scaledImage(picture, dw, dh);
    if (!t) return false;
    const int keep = fill >= 1 ? dw : static_cast<int>(std::lround(dw * fill));
    if (keep <= 0) return true;
    SDL_SetTextureColorMod(t, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(t, toByte(c.color.a));
    SDL_SetTextureBlendMode(t, picture.opaque && c.color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_Rect src{0, 0, keep, dh};
    const SDL_FRect dst{std::round(full.x), std::round(full.y), static_cast<float>(keep), static_cast<float>(dh)};
    // A see-through picture with a large opaque inside (a card with round corners), drawn untinted: the inside is
    // copied, which gives the pixels blending them would, and only the rim around it is blended. The inside
    // as this texture holds it: a copy at another size keeps a margin for its smoothing.
    const SDL_Rect& in = picture.inside;
    if (!picture.opaque && in.w > 0 && keep == dw && s.r == 255 && s.g == 255 && s.b == 255 && c.color.a >= 1) {
        const int margin = 2 + (dw + picture.tw - 1) / picture.tw;
        const int x0 = (in.x * dw + picture.tw - 1) / picture.tw + (t == picture.texture ? 0 : margin);
        const int y0 = (in.y * dh + picture.th - 1) / picture.th + (t == picture.texture ? 0 : margin);
        const int x1 = (in.x + in.w) * dw / picture.tw - (t == picture.texture ? 0 : margin);
        const int y1 = (in.y + in.h) * dh / picture.th - (t == picture.texture ? 0 : margin);
        // Only a large inside pays for the five copies (each change of blend mode maps the blit anew).
        if (x1 - x0 >= 64 && y1 - y0 >= 64 && (x1 - x0) * (y1 - y0) >= 128 * 128) {
            auto part = [&](int x, int y, int w, int h, SDL_BlendMode mode) {
                if (w <= 0 || h <= 0) return;
                SDL_SetTextureBlendMode(t, mode);
                const SDL_Rect from{x, y, w, h};
                const SDL_FRect to{dst.x + x, dst.y + y, static_cast<float>(w), static_cast<float>(h)};
                SDL_RenderCopyF(renderer, t, &from, &to);
            };
            part(x0, y0, x1 - x0, y1 - y0, SDL_BLENDMODE_NONE);
            part(0, 0, dw, y0, SDL_BLENDMODE_BLEND);
            part(0, y1, dw, dh - y1, SDL_BLENDMODE_BLEND);
            part(0, y0, x0, y1 - y0, SDL_BLENDMODE_BLEND);
            part(x1, y0, dw - x1, y1 - y0, SDL_BLENDMODE_BLEND);
            return true;
        }
    }
    SDL_RenderCopyF(renderer, t, &src, &dst);
    return true;
}

// One piece of the source (sx, sy, sw, sh, in its pixels) into d, cut at the fill edge and turned about the
// centre of the whole rectangle, so fill, slicing and rotation combine.
void SdlPlatform::Impl::drawPiece(const engine::render::DrawCommand& c, const SpriteSource& s, float fillLimit,
                                  SDL_FPoint centre, float sx, float sy, float sw, float sh, SDL_FRect d) {
    if (sw <= 0 || sh <= 0 || d.w <= 0 || d.h <= 0 || d.x >= fillLimit) return;
    if (d.x + d.w > fillLimit) {
        const float keep = (fillLimit - d.x) / d.w;
        if (!s.stretchSource) sw *= keep;
        d.w = fillLimit - d.x;
    }
    SDL_Rect src{static_cast<int>(std::lround(sx * s.kx)), static_cast<int>(std::lround(sy * s.ky)),
                 std::max(1, static_cast<int>(std::lround(sw * s.kx))),
                 std::max(1, static_cast<int>(std::lround(sh * s.ky)))};
    if (c.rotation != 0) {
        const SDL_FPoint pivot{centre.x - d.x, centre.y - d.y};
        SDL_RenderCopyExF(renderer, s.tex, &src, &d, c.rotation, &pivot, SDL_FLIP_NONE);
    } else {
        SDL_RenderCopyF(renderer, s.tex, &src, &d);
    }
}

// Nine slices: the borders are in source pixels, which are canvas units at the reference resolution; corners
// that would overlap in a small rectangle shrink together.
void SdlPlatform::Impl::drawSliced(const engine::render::DrawCommand& c, const SpriteSource& s, const SDL_FRect& full,
                                   float fillLimit, SDL_FPoint centre) {
    const int tw = s.tw, th = s.th;
    const float L = static_cast<float>(std::min(s.border[0], tw)), R = static_cast<float>(std::min(s.border[2], tw));
    const float T = static_cast<float>(std::min(s.border[3], th)), B = static_cast<float>(std::min(s.border[1], th));
    float dl = L * scale, dr = R * scale, dt = T * scale, db = B * scale;
    if (dl + dr > full.w) {
        const float k = full.w / (dl + dr);
        dl *= k;
        dr *= k;
    }
    if (dt + db > full.h) {
        const float k = full.h / (dt + db);
        dt *= k;
        db *= k;
    }
    const float sxs[4] = {0, L, tw - R, static_cast<float>(tw)};
    const float sys[4] = {0, T, th - B, static_cast<float>(th)};
    const float dxs[4] = {full.x, full.x + dl, full.x + full.w - dr, full.x + full.w};
    const float dys[4] = {full.y, full.y + dt, full.y + full.h - db, full.y + full.h};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            drawPiece(c, s, fillLimit, centre, sxs[col], sys[row], sxs[col + 1] - sxs[col], sys[row + 1] - sys[row],
                      SDL_FRect{dxs[col], dys[row], dxs[col + 1] - dxs[col], dys[row + 1] - dys[row]});
}

void SdlPlatform::Impl::renderList(const engine::render::DrawList& list, const SDL_Rect* only) {
    canvasW = list.canvasWidth;
    canvasH = list.canvasHeight;
    updateLayout();
    SDL_RenderSetClipRect(renderer, nullptr);
    // Scenes open with a full-screen opaque background picture, and covers (the loading cover, the cover
    // while the screen turns, a page of text) lie over everything: what lies under the last command that
    // hides the whole canvas is never seen, so neither it nor the paper colour is painted. A picture is
    // known to be opaque once it has been read; the first frame that shows it paints under it as well.
    // Two opaque pictures laid edge to edge (the menu's scenery strips) hide it as well.
    auto opaque = [this](const engine::render::DrawCommand& c) {
        if (c.kind != engine::render::DrawKind::Sprite || c.clipped || c.rotation != 0 || c.fill < 1 || c.color.a < 1)
            return false;
        if (!c.sprite) return true;
        const ImageEntry& e = image(*c.sprite);
        return e.inspected && !e.failed && e.opaque;
    };
    size_t from = 0;
    bool covered = false;
    for (size_t i = list.commands.size(); i-- > 0;) {
        const auto& c = list.commands[i];
        if (!opaque(c)) continue;
        if (c.x <= 0 && c.y <= 0 && c.x + c.w >= canvasW && c.y + c.h >= canvasH) {
            from = i;
        } else if (i > 0 && opaque(list.commands[i - 1]) && tilesCover(list.commands[i - 1], c)) {
            from = i - 1;
        } else {
            continue;
        }
        covered = true;
        break;
    }
    // Drawing a part: the bars outside the canvas are as they were, and every clip is cut to the part.
    if (only) SDL_RenderSetClipRect(renderer, only);
    if (!only && (offX > 0.01f || offY > 0.01f)) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    if (!covered) {
        const SDL_FRect canvas{offX, offY, canvasW * scale, canvasH * scale};
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, toByte(list.background.r), toByte(list.background.g),
                               toByte(list.background.b), 255);
        SDL_RenderFillRectF(renderer, &canvas);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    // Nothing the UI pushes past the canvas edge may show in the bars.
    clip = SDL_Rect{static_cast<int>(std::lround(offX)), static_cast<int>(std::lround(offY)),
                    static_cast<int>(std::lround(canvasW * scale)), static_cast<int>(std::lround(canvasH * scale))};
    if (only && !SDL_IntersectRect(only, &clip, &clip)) {
        SDL_RenderSetClipRect(renderer, nullptr);
        clip = SDL_Rect{0, 0, 0, 0};
        return;
    }
    SDL_RenderSetClipRect(renderer, &clip);
    const SDL_Rect canvasClip = clip;
    for (size_t i = from; i < list.commands.size(); ++i) {
        const auto& c = list.commands[i];
        // A command below a mask shows only inside it; `clip` stays the rectangle in force, which the
        // prescaler restores after switching targets.
        SDL_Rect want = canvasClip;
        if (c.clipped) {
            const SDL_Rect mask{static_cast<int>(std::lround(offX + c.clipX * scale)),
                                static_cast<int>(std::lround(offY + c.clipY * scale)),
                                static_cast<int>(std::lround(c.clipW * scale)),
                                static_cast<int>(std::lround(c.clipH * scale))};
            if (!SDL_IntersectRect(&canvasClip, &mask, &want)) continue;
        }
        if (!SDL_RectEquals(&want, &clip)) {
            clip = want;
            SDL_RenderSetClipRect(renderer, &clip);
        }
        const uint64_t made = picturesMade;
        if (c.kind == engine::render::DrawKind::Sprite)
            drawSprite(c);
        else
            drawText(c);
        if (only && picturesMade != made) {
            const SDL_Rect b = spriteBounds(c, scale, offX, offY);
            SDL_Rect inside{};
            partStale = partStale || !SDL_IntersectRect(&b, only, &inside) || !SDL_RectEquals(&inside, &b);
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    clip = SDL_Rect{0, 0, 0, 0};
}

}  // namespace platform::sdl
