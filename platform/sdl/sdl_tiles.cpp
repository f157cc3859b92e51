// Pictures laid edge to edge (the menu's scenery: two strips, one below the other, drifting together) drawn
// as one on a renderer that puts pictures on whole pixels: a picture that meets the one drawn just before it
// is placed at that one's rounded edge, so neither a seam nor an overlap shows and the pair steps a window
// pixel in the same frame. Rounded one by one, the two strips' corners reach the next pixel in different
// frames, and every pixel of drift would draw the whole window twice.
#include "platform/sdl/sdl_impl.h"

namespace platform::sdl {

namespace {

constexpr float kMeet = 0.01f;  // canvas units: edges this close meet

bool near(float a, float b) { return std::abs(a - b) < kMeet; }

// Placed at its rounded corner and its rounded size (sdl_draw.cpp, drawWholePixels).
bool tile(const engine::render::DrawCommand& c) {
    return c.kind == engine::render::DrawKind::Sprite && c.rotation == 0 && c.fill >= 1 && c.w > 0 && c.h > 0;
}

// Where b starts (along one axis) to meet a's rounded edge; false when no edge of b lies on one of a's.
bool meet(float aStart, float aSize, float bStart, float bSize, float scale, float offset, float& moved) {
    const long aPixel = std::lround(offset + aStart * scale);
    long want = 0;
    if (near(bStart, aStart + aSize))
        want = aPixel + std::lround(aSize * scale);
    else if (near(bStart + bSize, aStart))
        want = aPixel - std::lround(bSize * scale);
    else
        return false;
    moved = (static_cast<float>(want) - offset) / scale;
    return true;
}

// The window pixels a tile is drawn on.
SDL_Rect placed(const engine::render::DrawCommand& c, float scale, float offX, float offY) {
    return SDL_Rect{static_cast<int>(std::lround(offX + c.x * scale)),
                    static_cast<int>(std::lround(offY + c.y * scale)), static_cast<int>(std::lround(c.w * scale)),
                    static_cast<int>(std::lround(c.h * scale))};
}

}  // namespace

bool SdlPlatform::Impl::tilesCover(const engine::render::DrawCommand& a, const engine::render::DrawCommand& b) const {
    if (!tile(a) || !tile(b) || a.clipped || b.clipped) return false;
    const SDL_Rect canvas{static_cast<int>(std::lround(offX)), static_cast<int>(std::lround(offY)),
                          static_cast<int>(std::lround(canvasW * scale)),
                          static_cast<int>(std::lround(canvasH * scale))};
    SDL_Rect p = placed(a, scale, offX, offY), q = placed(b, scale, offX, offY);
    // Each spans the canvas one way; along the other they leave no gap and together reach both edges.
    auto covers = [](int p0, int p1, int q0, int q1, int c0, int c1) {
        if (q0 < p0) std::swap(p0, q0), std::swap(p1, q1);
        return p0 <= c0 && q0 <= p1 && std::max(p1, q1) >= c1;
    };
    const bool wide =
        p.x <= canvas.x && q.x <= canvas.x && p.x + p.w >= canvas.x + canvas.w && q.x + q.w >= canvas.x + canvas.w;
    const bool tall =
        p.y <= canvas.y && q.y <= canvas.y && p.y + p.h >= canvas.y + canvas.h && q.y + q.h >= canvas.y + canvas.h;
    return (wide && covers(p.y, p.y + p.h, q.y, q.y + q.h, canvas.y, canvas.y + canvas.h)) ||
           (tall && covers(p.x, p.x + p.w, q.x, q.x + q.w, canvas.x, canvas.x + canvas.w));
}

bool SdlPlatform::Impl::meetTiles(const engine::render::DrawList& list, engine::render::DrawList& out) const {
    if (!(scale > 0)) return false;
    bool copied = false;
    for (size_t j = 1; j < list.commands.size(); ++j) {
        const engine::render::DrawCommand& a = (copied ? out : list).commands[j - 1];
        const engine::render::DrawCommand& b = list.commands[j];
        if (!tile(a) || !tile(b) || a.clipped != b.clipped) continue;
        float x = b.x, y = b.y;
        if (!(near(a.x, b.x) && near(a.w, b.w) && meet(a.y, a.h, b.y, b.h, scale, offY, y)) &&
            !(near(a.y, b.y) && near(a.h, b.h) && meet(a.x, a.w, b.x, b.w, scale, offX, x)))
            continue;
        if (x == b.x && y == b.y) continue;
        if (!copied) {
            out = list;
            copied = true;
        }
        out.commands[j].x = x;
        out.commands[j].y = y;
    }
    return copied;
}

}  // namespace platform::sdl
