#include "platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/ui/text_layout.h"

namespace platform::sdl {

namespace {

constexpr int kPortraitW = 540, kPortraitH = 960;

struct TextKey {
    std::string text;
    int px = 0;
    int wrapPx = 0;
    int outlinePx = 0;
    int hAlign = 0;  // multi-line blocks are aligned line by line when rasterised
    friend bool operator==(const TextKey&, const TextKey&) = default;
};

struct TextKeyHash {
    size_t operator()(const TextKey& k) const {
        size_t h = std::hash<std::string>{}(k.text);
        auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
        mix(static_cast<size_t>(k.px));
        mix(static_cast<size_t>(k.wrapPx));
        mix(static_cast<size_t>(k.outlinePx));
        mix(static_cast<size_t>(k.hAlign));
        return h;
    }
};

// Glyphs are rasterised white once; colour and alpha changes are texture modulation, so a blinking or fading
// label never goes back to the rasteriser.
struct TextEntry {
    SDL_Texture* fill = nullptr;
    SDL_Texture* outline = nullptr;
    int w = 0, h = 0, ow = 0, oh = 0;
    uint64_t lastFrame = 0;
};

struct FontEntry {
    TTF_Font* font = nullptr;
    uint64_t lastFrame = 0;
};

// A picture already scaled to the size it is drawn at. The software renderer scales and blends through a
// temporary surface on every copy that changes size; a copy at 1:1 is a plain blend.
struct ScaledImage {
    int w = 0, h = 0;
    SDL_Texture* texture = nullptr;  // made once the size has been asked for a few times
    int requests = 0;                // negative: the scaled copy could not be made; stretch instead
    uint64_t lastFrame = 0;
};

struct ImageEntry {
    SDL_Texture* texture = nullptr;  // null: the file could not be read (already reported)
    int w = 0, h = 0;
    bool solidWhite = false;  // every pixel opaque white: drawn as a filled rectangle of the tint
    bool opaque = false;      // no pixel lets anything through: drawn without blending when not faded
    std::vector<ScaledImage> scaled;
};

// Read where the file is decoded, so that start-up pays for no extra conversion of big pictures.
void inspectPixels(SDL_Surface* surface, ImageEntry& e) {
    const SDL_PixelFormat* f = surface->format;
    const bool keyed = SDL_HasColorKey(surface) == SDL_TRUE;
    if (f->palette) {
        bool opaque = !keyed, white = !keyed;
        const auto* pixels = static_cast<const Uint8*>(surface->pixels);
        for (int i = 0; i < f->palette->ncolors && opaque; ++i) opaque = f->palette->colors[i].a == 255;
        for (int y = 0; y < surface->h && white; ++y)
            for (int x = 0; x < surface->w && white; ++x) {
                const Uint8 index = pixels[y * surface->pitch + x];
                const SDL_Color c = index < f->palette->ncolors ? f->palette->colors[index] : SDL_Color{0, 0, 0, 0};
                white = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
            }
        e.opaque = opaque;
        e.solidWhite = white && opaque;
        return;
    }
    if (f->BytesPerPixel != 4) {
        e.opaque = f->Amask == 0 && !keyed;
        return;
    }
    const Uint32 all = f->Rmask | f->Gmask | f->Bmask | f->Amask;
    bool opaque = !keyed, white = !keyed && f->Amask != 0;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h && (white || opaque); ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w && (white || opaque); ++x) {
            white = white && (row[x] & all) == all;
            opaque = opaque && (row[x] & f->Amask) == f->Amask;
        }
    }
    SDL_UnlockSurface(surface);
    e.opaque = opaque;
    e.solidWhite = white;
}

Uint8 toByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

int horizontalOf(engine::render::TextAlign a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int verticalOf(engine::render::TextAlign a) { return static_cast<int>(a) / 3; }    // 0 upper, 1 middle, 2 lower

}  // namespace

struct SdlPlatform::Impl {
    SdlOptions opt;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool sdlUp = false, ttfUp = false, imgUp = false, audioUp = false, mixInitOgg = false;
    std::string driver;

    // Font: the file is read once and every size opens from memory.
    std::vector<unsigned char> fontData;
    bool fontOk = false;
    std::unordered_map<uint64_t, FontEntry> fonts;  // (pixel size << 16) | outline pixels

    std::unordered_map<std::string, ImageEntry> images;
    std::unordered_map<TextKey, TextEntry, TextKeyHash> texts;
    // Only renderers that scale on the CPU gain from keeping pictures at their drawn size.
    bool prescale = false;
    SDL_Rect clip{0, 0, 0, 0};
    SDL_Texture* white = nullptr;    // 1x1, for solid rectangles
    SDL_Texture* checker = nullptr;  // the missing-sprite placeholder

    std::unordered_map<std::string, Mix_Chunk*> chunks;  // null: could not be read (already reported)
    std::unordered_map<int, int> voiceChannel;
    int channelsAllocated = 0;

    // The letterbox transform of the last presented frame; input maps through the frame the player saw.
    float canvasW = 1920, canvasH = 1080;
    float scale = 1, offX = 0, offY = 0;
    int outW = 0, outH = 0;

    engine::render::DrawList last;
    bool haveLast = false;
    uint64_t frame = 0;
    uint64_t rasterised = 0;
    Uint64 startCounter = 0;
    double counterFreq = 1;
    std::unordered_map<SDL_FingerID, int> fingers;

    void error(const std::string& m) const {
        if (opt.onError)
            opt.onError(m);
        else
            std::fprintf(stderr, "[sdl] error: %s\n", m.c_str());
    }
    void warning(const std::string& m) const {
        if (opt.onWarning)
            opt.onWarning(m);
        else
            std::fprintf(stderr, "[sdl] warning: %s\n", m.c_str());
    }

    void initVideo();
    void initAudio();
    void initFont();
    void makeBuiltinTextures();
    void updateLayout();
    engine::Vec2 pixelToCanvas(float px, float py) const;
    engine::Vec2 windowToCanvas(float wx, float wy) const;
    void renderList(const engine::render::DrawList& list);
    void drawSprite(const engine::render::DrawCommand& c);
    void drawText(const engine::render::DrawCommand& c);
    ImageEntry& image(const engine::Sprite& s);
    SDL_Texture* scaledImage(ImageEntry& e, int w, int h);
    TTF_Font* font(int px, int outlinePx);
    TextEntry* text(const TextKey& key);
    TextKey textKey(const engine::render::DrawCommand& c) const;
    int channelFor(int voice);
    void evict();
};

// ---------------------------------------------------------------------------------------------------------
// Start-up

void SdlPlatform::Impl::initVideo() {
    bool wantOffscreen = opt.offscreen;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool noDisplay = (!display || !*display) && (!wayland || !*wayland);
    if (!wantOffscreen && noDisplay && !std::getenv("SDL_VIDEODRIVER")) wantOffscreen = true;
    if (wantOffscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");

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
    const int w = portrait ? kPortraitW : kPortraitH, h = portrait ? kPortraitH : kPortraitW;
    window = SDL_CreateWindow(opt.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error(std::string("SDL could not open a window: ") + SDL_GetError());
        return;
    }
    // The offscreen driver has no GPU context worth trying; elsewhere take the GPU and fall back to software.
    const bool headlessDriver = driver == "offscreen" || driver == "dummy";
    if (!headlessDriver) {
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
    updateLayout();
}

void SdlPlatform::Impl::initAudio() {
    auto open = []() -> bool {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    };
    mixInitOgg = (Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) != 0;
    if (!open()) {
        // Machines without a sound card (CI, containers) still run the game; their sound goes nowhere.
        warning(std::string("no audio device (") + SDL_GetError() + "); sound goes to the dummy driver");
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!open()) {
            error(std::string("sound is off: the audio mixer could not start: ") + Mix_GetError());
            return;
        }
    }
    audioUp = true;
    channelsAllocated = Mix_AllocateChannels(-1);
}

void SdlPlatform::Impl::initFont() {
    if (TTF_Init() != 0) {
        error(std::string("text is off: SDL_ttf could not start: ") + TTF_GetError());
        return;
    }
    ttfUp = true;
    auto tryLoad = [this](const std::string& path) -> bool {
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.empty()) return false;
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
    for (const auto& f : opt.fallbackFonts) tried += (tried.empty() ? "" : ", ") + f;
    error("no text will be drawn: no readable font (tried " + (tried.empty() ? std::string("none") : tried) + ")");
}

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

// ---------------------------------------------------------------------------------------------------------
// Letterbox

void SdlPlatform::Impl::updateLayout() {
    if (!renderer) return;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    if (outW <= 0 || outH <= 0 || canvasW <= 0 || canvasH <= 0) {
        scale = 1;
        offX = offY = 0;
        return;
    }
    scale = std::min(outW / canvasW, outH / canvasH);
    offX = (outW - canvasW * scale) * 0.5f;
    offY = (outH - canvasH * scale) * 0.5f;
}

engine::Vec2 SdlPlatform::Impl::pixelToCanvas(float px, float py) const {
    // Not clamped: a press in a letterbox bar lands outside the canvas and so misses every button, where a
    // clamped one would press whatever sits at the canvas edge.
    return {(px - offX) / scale, (py - offY) / scale};
}

engine::Vec2 SdlPlatform::Impl::windowToCanvas(float wx, float wy) const {
    // Mouse events come in window points; on a high-density screen the renderer has more pixels than that.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    const float sx = ww > 0 ? static_cast<float>(outW) / ww : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(outH) / wh : 1.0f;
    return pixelToCanvas(wx * sx, wy * sy);
}

// ---------------------------------------------------------------------------------------------------------
// Drawing

ImageEntry& SdlPlatform::Impl::image(const engine::Sprite& s) {
    auto it = images.find(s.path);
    if (it != images.end()) return it->second;
    ImageEntry e;
    if (s.path.empty()) {
        error("sprite '" + s.name + "' has no image file; drawing a placeholder");
    } else if (SDL_Surface* surf = IMG_Load(s.path.c_str())) {
        e.texture = SDL_CreateTextureFromSurface(renderer, surf);
        e.w = surf->w;
        e.h = surf->h;
        inspectPixels(surf, e);
        SDL_FreeSurface(surf);
        if (e.texture)
            SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        else
            error("sprite image " + s.path + " could not be uploaded (" + SDL_GetError() + "); drawing a placeholder");
    } else {
        error("sprite image " + s.path + " could not be read (" + IMG_GetError() + "); drawing a placeholder");
    }
    return images.emplace(s.path, e).first->second;
}

SDL_Texture* SdlPlatform::Impl::scaledImage(ImageEntry& e, int w, int h) {
    if (!prescale || !e.texture || w <= 0 || h <= 0 || (w == e.w && h == e.h)) return nullptr;
    if (static_cast<long long>(w) * h > 4096LL * 4096LL) return nullptr;
    ScaledImage* slot = nullptr;
    for (auto& s : e.scaled)
        if (s.w == w && s.h == h) slot = &s;
    if (!slot) {
        e.scaled.push_back(ScaledImage{w, h, nullptr, 0, frame});
        slot = &e.scaled.back();
    }
    slot->lastFrame = frame;
    if (slot->texture || slot->requests < 0) return slot->texture;
    // A size seen once is likely an animation passing through; scale only sizes that stay.
    if (++slot->requests < 3) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) {
        slot->requests = -1;
        return nullptr;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, t);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(e.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(e.texture, 255);
    const bool copied = SDL_RenderCopy(renderer, e.texture, nullptr, nullptr) == 0;
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer, previous);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // Switching targets drops the clip of the frame being drawn.
    SDL_RenderSetClipRect(renderer, clip.w > 0 ? &clip : nullptr);
    if (!copied) {
        SDL_DestroyTexture(t);
        slot->requests = -1;
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    slot->texture = t;
    return t;
}

void SdlPlatform::Impl::drawSprite(const engine::render::DrawCommand& c) {
    const float fill = std::clamp(c.fill, 0.0f, 1.0f);
    if (fill <= 0 || c.color.a <= 0 || c.w <= 0 || c.h <= 0) return;

    SDL_Texture* tex = white;
    ImageEntry* picture = nullptr;
    int tw = 1, th = 1;
    bool sliced = false, stretchSource = true;
    int border[4] = {0, 0, 0, 0};  // left, bottom, right, top
    Uint8 r = toByte(c.color.r), g = toByte(c.color.g), b = toByte(c.color.b);
    if (c.sprite) {
        ImageEntry& e = image(*c.sprite);
        if (e.texture) {
            picture = &e;
            tex = e.texture;
            tw = e.w;
            th = e.h;
            stretchSource = false;
            for (int i = 0; i < 4; ++i) border[i] = std::max(0, c.sprite->border[i]);
            sliced = border[0] || border[1] || border[2] || border[3];
        } else {
            tex = checker;
            tw = th = 8;
            r = g = b = 255;  // tinting the placeholder could hide it
            stretchSource = false;
        }
    }
    if (!tex) return;
    // Turned, an opaque picture still has see-through corners.
    if (picture)
        SDL_SetTextureBlendMode(
            tex, picture->opaque && c.color.a >= 1 && c.rotation == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, r, g, b);
    SDL_SetTextureAlphaMod(tex, toByte(c.color.a));

    const SDL_FRect full{offX + c.x * scale, offY + c.y * scale, c.w * scale, c.h * scale};
    const float fillLimit = full.x + full.w * fill;
    const SDL_FPoint centre{full.x + full.w * 0.5f, full.y + full.h * 0.5f};

    // One piece for a stretched sprite, nine for a sliced one; every piece is cut at the fill edge and turned
    // about the centre of the whole rectangle, so fill, slicing and rotation combine.
    auto piece = [&](float sx, float sy, float sw, float sh, SDL_FRect d) {
        if (sw <= 0 || sh <= 0 || d.w <= 0 || d.h <= 0 || d.x >= fillLimit) return;
        if (d.x + d.w > fillLimit) {
            const float keep = (fillLimit - d.x) / d.w;
            if (!stretchSource) sw *= keep;
            d.w = fillLimit - d.x;
        }
        SDL_Rect src{static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sy)),
                     std::max(1, static_cast<int>(std::lround(sw))), std::max(1, static_cast<int>(std::lround(sh)))};
        if (c.rotation != 0) {
            const SDL_FPoint pivot{centre.x - d.x, centre.y - d.y};
            SDL_RenderCopyExF(renderer, tex, &src, &d, c.rotation, &pivot, SDL_FLIP_NONE);
        } else {
            SDL_RenderCopyF(renderer, tex, &src, &d);
        }
    };

    if (!sliced) {
        if ((!c.sprite || (picture && picture->solidWhite)) && c.rotation == 0) {
            // A solid rectangle is a fill, not a stretched 1x1 texture (which software renderers scale).
            const Uint8 a = toByte(c.color.a);
            SDL_SetRenderDrawColor(renderer, r, g, b, a);
            // Opaque: a plain fill, which needs no blending.
            if (a == 255) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            const SDL_FRect box{full.x, full.y, full.w * fill, full.h};
            SDL_RenderFillRectF(renderer, &box);
            if (a == 255) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            return;
        }
        if (picture && c.rotation == 0) {
            const int dw = static_cast<int>(std::lround(full.w)), dh = static_cast<int>(std::lround(full.h));
            if (SDL_Texture* t = scaledImage(*picture, dw, dh)) {
                const int keep = fill >= 1 ? dw : static_cast<int>(std::lround(dw * fill));
                if (keep <= 0) return;
                SDL_SetTextureColorMod(t, r, g, b);
                SDL_SetTextureAlphaMod(t, toByte(c.color.a));
                SDL_SetTextureBlendMode(t,
                                        picture->opaque && c.color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                const SDL_Rect src{0, 0, keep, dh};
                const SDL_FRect dst{std::round(full.x), std::round(full.y), static_cast<float>(keep),
                                    static_cast<float>(dh)};
                SDL_RenderCopyF(renderer, t, &src, &dst);
                return;
            }
        }
        piece(0, 0, static_cast<float>(tw), static_cast<float>(th), full);
        return;
    }
    // Borders are in source pixels, which are canvas units at the reference resolution; corners that would
    // overlap in a small rectangle shrink together.
    const float L = static_cast<float>(std::min(border[0], tw)), R = static_cast<float>(std::min(border[2], tw));
    const float T = static_cast<float>(std::min(border[3], th)), B = static_cast<float>(std::min(border[1], th));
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
            piece(sxs[col], sys[row], sxs[col + 1] - sxs[col], sys[row + 1] - sys[row],
                  SDL_FRect{dxs[col], dys[row], dxs[col + 1] - dxs[col], dys[row + 1] - dys[row]});
}

TTF_Font* SdlPlatform::Impl::font(int px, int outlinePx) {
    const uint64_t key = (static_cast<uint64_t>(px) << 16) | static_cast<uint64_t>(outlinePx);
    auto it = fonts.find(key);
    if (it != fonts.end()) {
        it->second.lastFrame = frame;
        return it->second.font;
    }
    TTF_Font* f = TTF_OpenFontRW(SDL_RWFromConstMem(fontData.data(), static_cast<int>(fontData.size())), 1, px);
    if (!f) {
        error(std::string("font could not open at ") + std::to_string(px) + " px: " + TTF_GetError());
        return nullptr;
    }
    if (outlinePx > 0) TTF_SetFontOutline(f, outlinePx);
    fonts[key] = FontEntry{f, frame};
    return f;
}

TextEntry* SdlPlatform::Impl::text(const TextKey& key) {
    auto it = texts.find(key);
    if (it != texts.end()) {
        it->second.lastFrame = frame;
        return &it->second;
    }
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
        for (size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
    }
    if (joined.empty()) joined = " ";
    const int wrappedAlign = key.hAlign == 0   ? TTF_WRAPPED_ALIGN_LEFT
                             : key.hAlign == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                               : TTF_WRAPPED_ALIGN_RIGHT;
    const SDL_Color whiteColor{255, 255, 255, 255};
    auto raster = [&](TTF_Font* face, int& w, int& h) -> SDL_Texture* {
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
    e.fill = raster(f, e.w, e.h);
    if (!e.fill) {
        error("text could not be drawn (" + std::string(TTF_GetError()) + "): " + key.text);
        return nullptr;
    }
    if (key.outlinePx > 0) {
        if (TTF_Font* of = font(key.px, key.outlinePx)) e.outline = raster(of, e.ow, e.oh);
    }
    return &texts.emplace(key, e).first->second;
}

// Drawing and measuring share the key, so a measured label is drawn from the texture measured.
TextKey SdlPlatform::Impl::textKey(const engine::render::DrawCommand& c) const {
    TextKey key;
    key.text = c.text;
    key.px = static_cast<int>(std::lround(c.fontSize * scale));
    key.wrapPx = (c.wrap && c.w > 0) ? std::max(1, static_cast<int>(std::floor(c.w * scale))) : 0;
    key.outlinePx = c.outline > 0 ? std::max(1, static_cast<int>(std::lround(c.outline * scale))) : 0;
    key.hAlign = horizontalOf(c.align);
    return key;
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
    const float x = ha == 0 ? rx : ha == 1 ? rx + (rw - e->w) * 0.5f : rx + rw - e->w;
    const float y = va == 0 ? ry : va == 1 ? ry + (rh - e->h) * 0.5f : ry + rh - e->h;
    // Whole pixels: glyphs drawn between pixels come out blurred.
    const SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(e->w), static_cast<float>(e->h)};
    const SDL_FPoint centre{rx + rw * 0.5f, ry + rh * 0.5f};
    auto blit = [&](SDL_Texture* t, SDL_FRect d) {
        if (c.rotation != 0) {
            const SDL_FPoint pivot{centre.x - d.x, centre.y - d.y};
            SDL_RenderCopyExF(renderer, t, nullptr, &d, c.rotation, &pivot, SDL_FLIP_NONE);
        } else {
            SDL_RenderCopyF(renderer, t, nullptr, &d);
        }
    };
    if (e->outline) {
        SDL_SetTextureColorMod(e->outline, toByte(c.outlineColor.r), toByte(c.outlineColor.g),
                               toByte(c.outlineColor.b));
        SDL_SetTextureAlphaMod(e->outline, toByte(c.outlineColor.a * c.color.a));
        const float o = static_cast<float>(key.outlinePx);
        blit(e->outline, SDL_FRect{dst.x - o, dst.y - o, static_cast<float>(e->ow), static_cast<float>(e->oh)});
    }
    SDL_SetTextureColorMod(e->fill, toByte(c.color.r), toByte(c.color.g), toByte(c.color.b));
    SDL_SetTextureAlphaMod(e->fill, toByte(c.color.a));
    blit(e->fill, dst);
}

void SdlPlatform::Impl::renderList(const engine::render::DrawList& list) {
    canvasW = list.canvasWidth;
    canvasH = list.canvasHeight;
    updateLayout();
    SDL_RenderSetClipRect(renderer, nullptr);
    // Scenes open with a full-screen opaque background picture; painting the bars and the paper colour
    // under it as well would be two more passes over every pixel.
    bool covered = false;
    if (!list.commands.empty()) {
        const auto& first = list.commands.front();
        if (first.kind == engine::render::DrawKind::Sprite && first.sprite && first.rotation == 0 && first.fill >= 1 &&
            first.color.a >= 1 && first.x <= 0 && first.y <= 0 && first.x + first.w >= canvasW &&
            first.y + first.h >= canvasH) {
            const ImageEntry& e = image(*first.sprite);
            covered = e.texture && e.opaque;
        }
    }
    if (offX > 0.01f || offY > 0.01f) {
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
    SDL_RenderSetClipRect(renderer, &clip);
    const SDL_Rect canvasClip = clip;
    for (const auto& c : list.commands) {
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
        if (c.kind == engine::render::DrawKind::Sprite)
            drawSprite(c);
        else
            drawText(c);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    clip = SDL_Rect{0, 0, 0, 0};
}

void SdlPlatform::Impl::evict() {
    if (frame % 30 != 0) return;
    const uint64_t keep = static_cast<uint64_t>(std::max(1, opt.textCacheFrames));
    for (auto it = texts.begin(); it != texts.end();) {
        if (frame - it->second.lastFrame > keep) {
            if (it->second.fill) SDL_DestroyTexture(it->second.fill);
            if (it->second.outline) SDL_DestroyTexture(it->second.outline);
            it = texts.erase(it);
        } else {
            ++it;
        }
    }
    // Sizes an animation passed through go soon; scaled copies live as long as texts do.
    for (auto& [path, e] : images)
        std::erase_if(e.scaled, [&](ScaledImage& s) {
            const bool stale = s.texture ? frame - s.lastFrame > keep : frame - s.lastFrame > 2;
            if (stale && s.texture) SDL_DestroyTexture(s.texture);
            return stale;
        });
    // Font sizes come and go with window sizes; keep the ones in use a while longer than their texts.
    for (auto it = fonts.begin(); it != fonts.end();) {
        if (frame - it->second.lastFrame > keep * 4) {
            TTF_CloseFont(it->second.font);
            it = fonts.erase(it);
        } else {
            ++it;
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Sound

int SdlPlatform::Impl::channelFor(int voice) {
    auto it = voiceChannel.find(voice);
    if (it != voiceChannel.end()) return it->second;
    const int channel = static_cast<int>(voiceChannel.size());
    if (channel >= channelsAllocated) channelsAllocated = Mix_AllocateChannels(std::max(8, channelsAllocated * 2));
    voiceChannel[voice] = channel;
    return channel;
}

// ---------------------------------------------------------------------------------------------------------

SdlPlatform::SdlPlatform(SdlOptions options) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.opt = std::move(options);
    m.initVideo();
    if (!m.sdlUp) return;
    m.startCounter = SDL_GetPerformanceCounter();
    m.counterFreq = static_cast<double>(SDL_GetPerformanceFrequency());
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        m.error(std::string("PNG support could not start: ") + IMG_GetError());
    else
        m.imgUp = true;
    m.initFont();
    m.initAudio();
    m.makeBuiltinTextures();
}

SdlPlatform::~SdlPlatform() {
    Impl& m = *impl_;
    if (m.audioUp) {
        Mix_HaltChannel(-1);
        for (auto& [path, chunk] : m.chunks)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
    }
    if (m.mixInitOgg) Mix_Quit();
    for (auto& [key, e] : m.texts) {
        if (e.fill) SDL_DestroyTexture(e.fill);
        if (e.outline) SDL_DestroyTexture(e.outline);
    }
    for (auto& [key, f] : m.fonts) TTF_CloseFont(f.font);
    for (auto& [path, e] : m.images) {
        for (auto& s : e.scaled)
            if (s.texture) SDL_DestroyTexture(s.texture);
        if (e.texture) SDL_DestroyTexture(e.texture);
    }
    if (m.white) SDL_DestroyTexture(m.white);
    if (m.checker) SDL_DestroyTexture(m.checker);
    if (m.ttfUp) TTF_Quit();
    if (m.imgUp) IMG_Quit();
    if (m.renderer) SDL_DestroyRenderer(m.renderer);
    if (m.window) SDL_DestroyWindow(m.window);
    if (m.sdlUp) SDL_Quit();
}

bool SdlPlatform::ok() const { return impl_->renderer != nullptr; }
std::string SdlPlatform::videoDriver() const { return impl_->driver; }
std::string SdlPlatform::rendererName() const {
    SDL_RendererInfo info{};
    if (!impl_->renderer || SDL_GetRendererInfo(impl_->renderer, &info) != 0) return "";
    return info.name ? info.name : "";
}
bool SdlPlatform::audioAvailable() const { return impl_->audioUp; }
void SdlPlatform::outputSize(int& width, int& height) const {
    width = impl_->outW;
    height = impl_->outH;
}
size_t SdlPlatform::cachedTextCount() const { return impl_->texts.size(); }
uint64_t SdlPlatform::textRasterCount() const { return impl_->rasterised; }

void SdlPlatform::resizeWindow(int width, int height) {
    if (!impl_->window) return;
    SDL_RestoreWindow(impl_->window);
    SDL_SetWindowSize(impl_->window, width, height);
    impl_->updateLayout();
}

double SdlPlatform::now() {
    if (!impl_->sdlUp) return 0;
    return static_cast<double>(SDL_GetPerformanceCounter() - impl_->startCounter) / impl_->counterFreq;
}

void SdlPlatform::poll(engine::InputFrame& input) {
    Impl& m = *impl_;
    if (!m.sdlUp) return;
    using PE = engine::PointerEvent;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT:
                input.quit = true;
                break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || ev.window.event == SDL_WINDOWEVENT_RESIZED)
                    m.updateLayout();
                break;
            case SDL_KEYDOWN:
                if (ev.key.repeat) break;
                switch (ev.key.keysym.sym) {
                    case SDLK_ESCAPE:
                    case SDLK_AC_BACK:
                        input.keys.push_back(engine::KeyAction::Back);
                        break;
                    case SDLK_F12:
                        input.keys.push_back(engine::KeyAction::Screenshot);
                        break;
                    case SDLK_F1:
                        input.keys.push_back(engine::KeyAction::DebugOverlay);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches arrive as finger events too; their mouse copies would press every button twice.
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
                input.pointer.push_back(
                    PE{ev.type == SDL_MOUSEBUTTONDOWN ? PE::Type::Down : PE::Type::Up,
                       m.windowToCanvas(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)), 0});
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                input.pointer.push_back(
                    PE{PE::Type::Move,
                       m.windowToCanvas(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)), 0});
                break;
            case SDL_MOUSEWHEEL: {
                if (ev.wheel.which == SDL_TOUCH_MOUSEID || ev.wheel.preciseY == 0) break;
                int mx = 0, my = 0;
#if SDL_VERSION_ATLEAST(2, 26, 0)
                mx = ev.wheel.mouseX, my = ev.wheel.mouseY;  // where the pointer was when the wheel turned
#else
                SDL_GetMouseState(&mx, &my);
#endif
                PE e{PE::Type::Wheel, m.windowToCanvas(static_cast<float>(mx), static_cast<float>(my)), 0};
                e.wheel = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.preciseY : ev.wheel.preciseY;
                input.pointer.push_back(e);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // Fingers get small ids from 1 up (0 is the mouse), reused once lifted.
                int id = 0;
                auto it = m.fingers.find(ev.tfinger.fingerId);
                if (it != m.fingers.end()) {
                    id = it->second;
                } else {
                    if (ev.type != SDL_FINGERDOWN) break;  // a finger that went down before the window knew it
                    id = 1;
                    while (
                        std::any_of(m.fingers.begin(), m.fingers.end(), [id](const auto& f) { return f.second == id; }))
                        ++id;
                    m.fingers[ev.tfinger.fingerId] = id;
                }
                const engine::Vec2 p = m.pixelToCanvas(ev.tfinger.x * m.outW, ev.tfinger.y * m.outH);
                const PE::Type t = ev.type == SDL_FINGERDOWN ? PE::Type::Down
                                   : ev.type == SDL_FINGERUP ? PE::Type::Up
                                                             : PE::Type::Move;
                input.pointer.push_back(PE{t, p, id});
                if (ev.type == SDL_FINGERUP) m.fingers.erase(ev.tfinger.fingerId);
                break;
            }
            default:
                break;
        }
    }
}

void SdlPlatform::present(const engine::render::DrawList& list) {
    Impl& m = *impl_;
    if (!m.renderer) return;
    ++m.frame;
    m.renderList(list);
    SDL_RenderPresent(m.renderer);
    m.last = list;
    m.haveLast = true;
    m.evict();
}

void SdlPlatform::setOrientation(engine::ScreenOrientation orientation) {
    using O = engine::ScreenOrientation;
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

void SdlPlatform::playSound(int voice, const engine::AudioClip& clip, bool loop) {
    Impl& m = *impl_;
    if (!m.audioUp) return;
    auto it = m.chunks.find(clip.path);
    if (it == m.chunks.end()) {
        Mix_Chunk* chunk = clip.path.empty() ? nullptr : Mix_LoadWAV(clip.path.c_str());
        if (!chunk)
            m.error("sound " +
                    (clip.path.empty() ? "'" + clip.name + "' has no file"
                                       : clip.path + " could not be read (" + std::string(Mix_GetError()) + ")") +
                    "; it stays silent");
        it = m.chunks.emplace(clip.path, chunk).first;
    }
    if (!it->second) return;
    const int channel = m.channelFor(voice);
    Mix_HaltChannel(channel);
    if (Mix_PlayChannel(channel, it->second, loop ? -1 : 0) < 0)
        m.warning("sound " + clip.path + " could not start: " + Mix_GetError());
}

void SdlPlatform::stopSound(int voice) {
    Impl& m = *impl_;
    if (!m.audioUp) return;
    auto it = m.voiceChannel.find(voice);
    if (it != m.voiceChannel.end()) Mix_HaltChannel(it->second);
}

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

bool SdlPlatform::saveScreenshot(const std::string& path) {
    Impl& m = *impl_;
    if (!m.renderer) {
        m.warning("no screenshot: nothing is drawn without a renderer");
        return false;
    }
    // After SDL_RenderPresent the back buffer's content is undefined (and the offscreen driver keeps none);
    // drawing the last list again without presenting it gives the same frame to read back.
    if (m.haveLast) m.renderList(m.last);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m.renderer, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) {
        m.error(std::string("screenshot failed: ") + SDL_GetError());
        return false;
    }
    bool done = SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) == 0;
    if (!done)
        m.error(std::string("screenshot could not read the frame: ") + SDL_GetError());
    else if (IMG_SavePNG(s, path.c_str()) != 0) {
        m.error("screenshot could not be written to " + path + ": " + IMG_GetError());
        done = false;
    }
    SDL_FreeSurface(s);
    return done;
}

}  // namespace platform::sdl
