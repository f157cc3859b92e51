// Turned pictures on the software renderer (the chest that wiggles and swells): SDL's own turning scales the
// picture into a new surface, turns that into another and blends it, allocating and clearing both on every
// draw, which made it half of the menu's CPU. Here the picture's pixels are read once, premultiplied, and
// each draw samples them (bilinear) straight at the turned and scaled place into one kept streaming
// texture, only over the pixels the clip in force lets through; that is then blended 1:1 as any picture.
#include "platform/sdl/sdl_impl.h"

namespace platform::sdl {

namespace {

constexpr int kMostTurnedPixels = 1024 * 1024;  // larger turned pictures go through SDL's own turning

Uint32 premultiplied(Uint32 p) {
    const Uint32 a = p >> 24;
    if (a == 255) return p;
    auto mul = [a](Uint32 v) { return (v * a + 127) / 255; };
    return (a << 24) | (mul((p >> 16) & 0xFF) << 16) | (mul((p >> 8) & 0xFF) << 8) | mul(p & 0xFF);
}

// p + (q - p) * w / 256 on all four bytes at once.
inline Uint32 lerp(Uint32 p, Uint32 q, Uint32 w) {
    const Uint32 v = 256 - w;
    const Uint32 rb = (((p & 0x00FF00FFu) * v + (q & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    const Uint32 ag = (((p >> 8) & 0x00FF00FFu) * v + ((q >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
    return rb | ag;
}

}  // namespace

const std::vector<Uint32>* SdlPlatform::Impl::turnSource(ImageEntry& e) {
    if (!e.turnPixels.empty()) return &e.turnPixels;
    if (!e.texture || e.tw <= 0 || e.th <= 0) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, e.tw, e.th);
    if (!t) return nullptr;
    std::vector<Uint32> pixels(static_cast<size_t>(e.tw) * e.th);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, t);
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(e.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(e.texture, 255);
    const bool read = SDL_RenderCopy(renderer, e.texture, nullptr, nullptr) == 0 &&
                      SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), e.tw * 4) == 0;
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer, previous);
    // Switching targets drops the clip of the frame being drawn.
    SDL_RenderSetClipRect(renderer, clip.w > 0 ? &clip : nullptr);
    SDL_DestroyTexture(t);
    if (!read) return nullptr;
    for (Uint32& p : pixels) p = premultiplied(p);
    e.turnPixels = std::move(pixels);
    return &e.turnPixels;
}

bool SdlPlatform::Impl::drawTurned(const engine::render::DrawCommand& c, const SpriteSource& s, const SDL_FRect& full) {
    if (!prescale || !s.picture || s.sliced || c.fill < 1 || full.w <= 0 || full.h <= 0) return false;
    const float a = c.rotation * 3.14159265f / 180.0f, cs = std::cos(a), sn = std::sin(a);
    const float cx = full.x + full.w * 0.5f, cy = full.y + full.h * 0.5f;
    const float ex = std::abs(full.w * 0.5f * cs) + std::abs(full.h * 0.5f * sn);
    const float ey = std::abs(full.w * 0.5f * sn) + std::abs(full.h * 0.5f * cs);
    SDL_Rect box{static_cast<int>(std::floor(cx - ex)), static_cast<int>(std::floor(cy - ey)), 0, 0};
    box.w = static_cast<int>(std::ceil(cx + ex)) - box.x;
    box.h = static_cast<int>(std::ceil(cy + ey)) - box.y;
    if (static_cast<long long>(box.w) * box.h > kMostTurnedPixels) return false;
    SDL_Rect area{};
    if (clip.w > 0 && !SDL_IntersectRect(&box, &clip, &area)) return true;  // nothing of it shows
    if (clip.w <= 0) area = box;
    const std::vector<Uint32>* source = turnSource(*s.picture);
    if (!source) return false;
    if (!turned || turnedW < area.w || turnedH < area.h) {
        if (turned) SDL_DestroyTexture(turned);
        turnedW = std::max(turnedW, area.w), turnedH = std::max(turnedH, area.h);
        turned = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, turnedW, turnedH);
        if (!turned) {
            turnedW = turnedH = 0;
            return false;
        }
        SDL_SetTextureBlendMode(turned, SDL_BLENDMODE_BLEND);
    }
    void* out = nullptr;
    int pitch = 0;
    const SDL_Rect lockRect{0, 0, area.w, area.h};
    if (SDL_LockTexture(turned, &lockRect, &out, &pitch) != 0) return false;
    // A window pixel's centre, turned back about the centre, lands in the picture's rectangle; in the
    // picture's pixels (whose centres are at half steps), in 16.16 fixed point.
    const int tw = s.picture->tw, th = s.picture->th;
    const float ku = static_cast<float>(tw) / full.w, kv = static_cast<float>(th) / full.h;
    const auto du = static_cast<int64_t>(cs * ku * 65536.0f), dv = static_cast<int64_t>(-sn * kv * 65536.0f);
    const Uint32* src = source->data();
    auto texel = [&](int x, int y) -> Uint32 {
        return x < 0 || y < 0 || x >= tw || y >= th ? 0u : src[static_cast<size_t>(y) * tw + x];
    };
    for (int row = 0; row < area.h; ++row) {
        auto* line = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out) + static_cast<size_t>(row) * pitch);
        const float qx = static_cast<float>(area.x) + 0.5f - cx, qy = static_cast<float>(area.y + row) + 0.5f - cy;
        // Turned back: (cos, sin; -sin, cos) applied to the offset from the centre, then into picture pixels.
        const float u0 = ((cs * qx + sn * qy) + full.w * 0.5f) * ku - 0.5f;
        const float v0 = ((-sn * qx + cs * qy) + full.h * 0.5f) * kv - 0.5f;
        auto u = static_cast<int64_t>(std::floor(u0 * 65536.0f)), v = static_cast<int64_t>(std::floor(v0 * 65536.0f));
        for (int x = 0; x < area.w; ++x, u += du, v += dv) {
            const int iu = static_cast<int>(u >> 16), iv = static_cast<int>(v >> 16);
            if (iu < -1 || iv < -1 || iu >= tw || iv >= th) {
                line[x] = 0;
                continue;
            }
            const auto fu = static_cast<Uint32>((u >> 8) & 0xFF), fv = static_cast<Uint32>((v >> 8) & 0xFF);
            Uint32 t00 = 0, t10 = 0, t01 = 0, t11 = 0;
            if (iu >= 0 && iv >= 0 && iu + 1 < tw && iv + 1 < th) {
                const Uint32* t = src + static_cast<size_t>(iv) * tw + iu;
                t00 = t[0], t10 = t[1], t01 = t[tw], t11 = t[tw + 1];
            } else {
                t00 = texel(iu, iv), t10 = texel(iu + 1, iv), t01 = texel(iu, iv + 1), t11 = texel(iu + 1, iv + 1);
            }
            Uint32 p = lerp(lerp(t00, t10, fu), lerp(t01, t11, fu), fv);
            // Back to straight alpha, as SDL blends.
            const Uint32 al = p >> 24;
            if (al == 0) {
                line[x] = 0;
            } else if (al < 255) {
                auto un = [al](Uint32 v8) { return std::min<Uint32>(255, (v8 * 255 + al / 2) / al); };
                p = (al << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
                line[x] = p;
            } else {
                line[x] = p;
            }
        }
    }
    SDL_UnlockTexture(turned);
    SDL_SetTextureColorMod(turned, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(turned, toByte(c.color.a));
    SDL_RenderCopy(renderer, turned, &lockRect, &area);
    return true;
}

}  // namespace platform::sdl
