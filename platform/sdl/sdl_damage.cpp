// What a frame changes in the window beside the last presented one, on a renderer that draws at whole pixels
// (the software one): nothing, a rectangle of window pixels, or the whole frame. The menu's scenery drifts a
// pixel every third frame and its chest wiggles; only the pixels their commands cover are drawn again.
#include "platform/sdl/sdl_impl.h"

#include <tuple>

namespace platform::sdl {

namespace {

// The window pixel a coordinate is drawn at (the pictures at their drawn size are placed at the nearest).
long pixel(float offset, float v, float scale) { return std::lround(offset + v * scale); }

// Whether a command draws the same pixels in both frames: the same in everything but its rectangle, which
// lands on the same window pixels. An unturned picture is drawn at its rounded corner and rounded size
// (sdl_draw.cpp, drawWholePixels): its far edges may round apart from it without a pixel changing.
bool samePixels(const engine::render::DrawCommand& x, const engine::render::DrawCommand& y, float scale, float offX,
                float offY) {
    auto rest = [](const engine::render::DrawCommand& c) {
        return std::tie(c.kind, c.rotation, c.color, c.sprite, c.fill, c.text, c.fontSize, c.align, c.wrap, c.outline,
                        c.outlineColor, c.node, c.clipped, c.clipX, c.clipY, c.clipW, c.clipH);
    };
    if (rest(x) != rest(y) || pixel(offX, x.x, scale) != pixel(offX, y.x, scale) ||
        pixel(offY, x.y, scale) != pixel(offY, y.y, scale))
        return false;
    if (x.kind == engine::render::DrawKind::Sprite && x.sprite && x.rotation == 0 && x.w == y.w && x.h == y.h &&
        std::all_of(std::begin(x.sprite->border), std::end(x.sprite->border), [](int v) { return v <= 0; }))
        return true;
    return pixel(offX, x.x + x.w, scale) == pixel(offX, y.x + y.w, scale) &&
           pixel(offY, x.y + x.h, scale) == pixel(offY, y.y + y.h, scale);
}

}  // namespace

SDL_Rect spriteBounds(const engine::render::DrawCommand& c, float scale, float offX, float offY) {
    float x0 = offX + c.x * scale, y0 = offY + c.y * scale, x1 = x0 + c.w * scale, y1 = y0 + c.h * scale;
    if (c.rotation != 0) {
        const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
        const float a = c.rotation * 3.14159265f / 180.0f;
        const float hw = (x1 - x0) * 0.5f, hh = (y1 - y0) * 0.5f;
        const float ex = std::abs(hw * std::cos(a)) + std::abs(hh * std::sin(a));
        const float ey = std::abs(hw * std::sin(a)) + std::abs(hh * std::cos(a));
        x0 = cx - ex, x1 = cx + ex, y0 = cy - ey, y1 = cy + ey;
    }
    SDL_Rect r{static_cast<int>(std::floor(x0)) - 2, static_cast<int>(std::floor(y0)) - 2, 0, 0};
    r.w = static_cast<int>(std::ceil(x1)) + 2 - r.x;
    r.h = static_cast<int>(std::ceil(y1)) + 2 - r.y;
    if (c.clipped) {
        const SDL_Rect mask{static_cast<int>(std::floor(offX + c.clipX * scale)) - 1,
                            static_cast<int>(std::floor(offY + c.clipY * scale)) - 1,
                            static_cast<int>(std::ceil(c.clipW * scale)) + 3,
                            static_cast<int>(std::ceil(c.clipH * scale)) + 3};
        SDL_Rect cut{};
        if (!SDL_IntersectRect(&r, &mask, &cut)) return SDL_Rect{0, 0, 0, 0};
        r = cut;
    }
    return r;
}

SdlPlatform::Impl::Damage SdlPlatform::Impl::damage(const engine::render::DrawList& was,
                                                    const engine::render::DrawList& now) const {
    Damage d;
    if (was.canvasWidth != now.canvasWidth || was.canvasHeight != now.canvasHeight ||
        was.background != now.background || was.commands.size() != now.commands.size())
        return d;
    SDL_Rect changed{0, 0, 0, 0};
    auto add = [&changed](const SDL_Rect& r) {
        if (r.w <= 0 || r.h <= 0) return;
        if (changed.w <= 0)
            changed = r;
        else
            SDL_UnionRect(&changed, &r, &changed);
    };
    for (size_t i = 0; i < now.commands.size(); ++i) {
        const auto &x = was.commands[i], &y = now.commands[i];
        if (samePixels(x, y, scale, offX, offY)) continue;
        // A label's pixels may reach past its rectangle (outline, lines that do not fit): drawn whole.
        if (x.kind != engine::render::DrawKind::Sprite || y.kind != engine::render::DrawKind::Sprite) return d;
        add(spriteBounds(x, scale, offX, offY));
        add(spriteBounds(y, scale, offX, offY));
    }
    d.whole = false;
    const SDL_Rect window{0, 0, outW, outH};
    if (changed.w <= 0 || !SDL_IntersectRect(&changed, &window, &d.rect)) {
        d.none = true;
        return d;
    }
    // Most of the window: one pass over all of it is no dearer.
    if (static_cast<int64_t>(d.rect.w) * d.rect.h * 10 > static_cast<int64_t>(outW) * outH * 7) d.whole = true;
    return d;
}

}  // namespace platform::sdl
