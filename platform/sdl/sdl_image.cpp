// The SDL backend's pictures: each decoded at the size it is drawn at, never larger than the file, kept while
// it is drawn and within a budget, and (for renderers that scale on the CPU) copies at other drawn sizes.
//
// The art is made for the reference canvas (1080x1920), so at a phone-sized window a full-size texture holds
// four times the pixels anyone sees: a background alone is 8 MB. A picture is decoded at the larger of the
// window's scale and the scale it is drawn at, averaged down from the file (each texture pixel the mean of
// the file pixels it covers, weighted by their alpha, so edges keep no dark fringe), and drawn 1:1 where
// it is drawn at its own size. A later draw that needs a quarter more decodes it again, larger.
#include "platform/sdl/sdl_impl.h"

#include <SDL_image.h>

namespace platform::sdl {

namespace {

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

// One source column (or row) and how much of it a destination pixel covers.
struct Span {
    int first = 0;
    std::vector<float> weights;
};

// Destination pixel i of n covers [i * src / n, (i + 1) * src / n) of the source.
std::vector<Span> spans(int src, int n) {
    std::vector<Span> out(static_cast<size_t>(n));
    const double step = static_cast<double>(src) / n;
    for (int i = 0; i < n; ++i) {
        const double a = i * step, b = (i + 1) * step;
        Span& s = out[static_cast<size_t>(i)];
        s.first = static_cast<int>(a);
        for (int k = s.first; k < src && k < b; ++k)
            s.weights.push_back(static_cast<float>(std::min<double>(k + 1, b) - std::max<double>(k, a)));
    }
    return out;
}

}  // namespace

SDL_Surface* shrinkSurface(SDL_Surface* source, int w, int h) {
    if (!source || w <= 0 || h <= 0) return nullptr;
    // Pictures come as 8-bit palettes (what the art tools write) or as 32-bit pixels; anything else is made
    // 32-bit first.
    SDL_Surface* converted = nullptr;
    const SDL_PixelFormat* f = source->format;
    if (!f->palette && f->BytesPerPixel != 4) {
        converted = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!converted) return nullptr;
        source = converted;
        f = source->format;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        SDL_FreeSurface(converted);
        return nullptr;
    }
    Uint32 colorKey = 0;
    const bool keyed = SDL_GetColorKey(source, &colorKey) == 0;
    // Each source pixel as premultiplied floats.
    std::vector<float> palette;
    if (f->palette) {
        palette.assign(256 * 4, 0.0f);
        for (int i = 0; i < f->palette->ncolors; ++i) {
            const SDL_Color c = f->palette->colors[i];
            const float a = (keyed && static_cast<Uint32>(i) == colorKey) ? 0.0f : c.a / 255.0f;
            palette[size_t(i) * 4 + 0] = c.r * a;
            palette[size_t(i) * 4 + 1] = c.g * a;
            palette[size_t(i) * 4 + 2] = c.b * a;
            palette[size_t(i) * 4 + 3] = a;
        }
    }
    auto channel = [](Uint32 p, Uint32 mask, Uint8 shift) { return static_cast<float>((p & mask) >> shift); };
    const std::vector<Span> columns = spans(source->w, w), rows = spans(source->h, h);
    // A source row reduced to the destination's width: each source row is reduced once, as consecutive
    // destination rows share at most the row between them.
    std::vector<float> reduced(size_t(w) * 4), sum(size_t(w) * 4);
    int reducedRow = -1;
    SDL_LockSurface(source);
    auto reduce = [&](int sy) {
        if (sy == reducedRow) return;
        reducedRow = sy;
        const Uint8* line = static_cast<const Uint8*>(source->pixels) + sy * source->pitch;
        for (int x = 0; x < w; ++x) {
            float acc[4] = {0, 0, 0, 0};
            const Span& s = columns[size_t(x)];
            for (size_t k = 0; k < s.weights.size(); ++k) {
                const int sx = s.first + static_cast<int>(k);
                const float wt = s.weights[k];
                if (f->palette) {
                    const float* c = &palette[size_t(line[sx]) * 4];
                    for (int i = 0; i < 4; ++i) acc[i] += wt * c[i];
                } else {
                    const Uint32 p = reinterpret_cast<const Uint32*>(line)[sx];
                    const float a = (keyed && p == colorKey) ? 0.0f
                                    : f->Amask               ? channel(p, f->Amask, f->Ashift) / 255.0f
                                                             : 1.0f;
                    acc[0] += wt * channel(p, f->Rmask, f->Rshift) * a;
                    acc[1] += wt * channel(p, f->Gmask, f->Gshift) * a;
                    acc[2] += wt * channel(p, f->Bmask, f->Bshift) * a;
                    acc[3] += wt * a;
                }
            }
            for (int i = 0; i < 4; ++i) reduced[size_t(x) * 4 + size_t(i)] = acc[i];
        }
    };
    for (int y = 0; y < h; ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        const Span& s = rows[size_t(y)];
        for (size_t k = 0; k < s.weights.size(); ++k) {
            reduce(s.first + static_cast<int>(k));
            const float wt = s.weights[k];
            for (size_t i = 0; i < sum.size(); ++i) sum[i] += wt * reduced[i];
        }
        auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        float rowArea = 0;
        for (float wt : s.weights) rowArea += wt;
        for (int x = 0; x < w; ++x) {
            float colArea = 0;
            for (float wt : columns[size_t(x)].weights) colArea += wt;
            const float* px = &sum[size_t(x) * 4];
            // The alpha is the mean over the area covered; the colour the mean weighted by alpha.
            const float cover = rowArea * colArea;
            const float a = cover > 0 ? px[3] / cover : 0;
            // Back to straight alpha: the colour of what is there, not of what shows through.
            const float k = px[3] > 0 ? 1.0f / px[3] : 0;
            auto byte = [](float v) { return static_cast<Uint32>(std::lround(std::clamp(v, 0.0f, 255.0f))); };
            dst[x] = (byte(a * 255.0f) << 24) | (byte(px[0] * k) << 16) | (byte(px[1] * k) << 8) | byte(px[2] * k);
        }
    }
    SDL_UnlockSurface(source);
    SDL_FreeSurface(converted);
    return out;
}

SDL_Rect opaqueInside(SDL_Surface* surface) {
    SDL_Rect best{0, 0, 0, 0};
    const SDL_PixelFormat* f = surface->format;
    if ((!f->palette && (f->BytesPerPixel != 4 || f->Amask == 0)) || surface->w <= 0 || surface->h <= 0) return best;
    Uint32 key = 0;
    const bool keyed = SDL_GetColorKey(surface, &key) == 0;
    const int w = surface->w, h = surface->h, cx = w / 2, cy = h / 2;
    SDL_LockSurface(surface);
    const auto* pixels = static_cast<const Uint8*>(surface->pixels);
    auto solid = [&](int x, int y) {
        const Uint8* row = pixels + static_cast<size_t>(y) * surface->pitch;
        if (f->palette) {
            const Uint8 i = row[x];
            return !(keyed && i == key) && i < f->palette->ncolors && f->palette->colors[i].a == 255;
        }
        const Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
        return !(keyed && p == key) && (p & f->Amask) == f->Amask;
    };
    // A row's opaque run through the centre column, read when the rectangle grows to it.
    std::vector<int> left(static_cast<size_t>(h), -1), right(static_cast<size_t>(h), -1);
    auto run = [&](int y) {
        if (left[size_t(y)] < 0) {
            int l = cx, r = cx;
            if (solid(cx, y)) {
                r = cx + 1;
                while (l > 0 && solid(l - 1, y)) --l;
                while (r < w && solid(r, y)) ++r;
            }
            left[size_t(y)] = l, right[size_t(y)] = r;
        }
    };
    run(cy);
    // Grown a row at a time from the centre row, up or down, whichever keeps it wider.
    int top = cy, bottom = cy + 1, l = left[size_t(cy)], r = right[size_t(cy)];
    if (r > l) best = SDL_Rect{l, cy, r - l, 1};
    while (r > l) {
        auto keep = [&](int y) {
            if (y < 0 || y >= h) return -1;
            run(y);
            return std::min(r, right[size_t(y)]) - std::max(l, left[size_t(y)]);
        };
        const int up = keep(top - 1), down = keep(bottom);
        if (up <= 0 && down <= 0) break;
        const int y = up >= down ? --top : bottom++;
        l = std::max(l, left[size_t(y)]), r = std::min(r, right[size_t(y)]);
        if (static_cast<long long>(r - l) * (bottom - top) > static_cast<long long>(best.w) * best.h)
            best = SDL_Rect{l, top, r - l, bottom - top};
    }
    SDL_UnlockSurface(surface);
    return best;
}

void SdlPlatform::Impl::initImages() {
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        error(std::string("PNG support could not start: ") + IMG_GetError());
    else
        imgUp = true;
}

ImageEntry& SdlPlatform::Impl::image(const engine::Sprite& s) {
    auto it = images.find(s.path);
    if (it != images.end()) return it->second;
    ImageEntry e;
    e.w = s.width;
    e.h = s.height;
    return images.emplace(s.path, e).first->second;
}

SDL_Texture* SdlPlatform::Impl::texture(ImageEntry& e, const engine::Sprite& s, float need) {
    e.lastFrame = frame;
    if (e.failed) return nullptr;
    need = std::clamp(need, 0.0f, 1.0f);
    e.needNow = std::max(e.needNow, need);
    if (e.texture) {
        if (e.decoded >= 1 || need <= e.decoded * 1.25f) {
            e.largerSince = 0;
            return e.texture;
        }
        // Only a size that stays is worth reading the file again: a scene's last frame in the old shape of
        // the screen, or an animation passing through, draws the texture stretched for those few frames.
        if (!e.largerSince) e.largerSince = frame;
        if (frame - e.largerSince < 3) return e.texture;
    }
    e.largerSince = 0;
    if (s.path.empty()) {
        error("sprite '" + s.name + "' has no image file; drawing a placeholder");
        e.failed = true;
        return nullptr;
    }
    SDL_Surface* file = IMG_Load(s.path.c_str());
    if (!file) {
        error("sprite image " + s.path + " could not be read (" + IMG_GetError() + "); drawing a placeholder");
        e.failed = true;
        return nullptr;
    }
    e.w = file->w;
    e.h = file->h;
    if (!e.inspected) {
        inspectPixels(file, e);
        e.inspected = true;
    }
    // At first at the window's scale, where nearly every picture is drawn (one drawn larger from the start
    // is read again three frames later); later as large as it has been wanted. Never smaller than the
    // window's scale: a picture that pops in from nothing is not read again at every step of its growth.
    const float k = std::clamp(e.texture ? std::max({need, scale, e.decoded}) : scale, 0.0f, 1.0f);
    const int tw = std::max(1, static_cast<int>(std::lround(e.w * k))),
              th = std::max(1, static_cast<int>(std::lround(e.h * k)));
    SDL_Surface* shrunk = (tw < e.w || th < e.h) ? shrinkSurface(file, tw, th) : nullptr;
    // Where the software renderer keeps its frame in the window's surface, an opaque picture in the window's
    // own format is copied there row by row (the menu's scenery, every pixel of drift), not converted.
    SDL_Surface* native = e.opaque && keptSurface
                              ? SDL_ConvertSurfaceFormat(shrunk ? shrunk : file, keptSurface->format->format, 0)
                              : nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, native ? native : shrunk ? shrunk : file);
    SDL_FreeSurface(native);
    const SDL_Rect inside = prescale && !e.opaque ? opaqueInside(shrunk ? shrunk : file) : SDL_Rect{0, 0, 0, 0};
    ++picturesMade;
    const int madeW = shrunk ? tw : e.w, madeH = shrunk ? th : e.h;
    SDL_FreeSurface(shrunk);
    SDL_FreeSurface(file);
    if (!t) {
        error("sprite image " + s.path + " could not be uploaded (" + SDL_GetError() + "); drawing a placeholder");
        e.failed = true;
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    dropTexture(e);
    e.texture = t;
    e.inside = inside;
    e.tw = madeW;
    e.th = madeH;
    e.decoded = madeW >= e.w && madeH >= e.h ? 1.0f : k;
    imageBytes += static_cast<size_t>(madeW) * static_cast<size_t>(madeH) * 4;
    // A new scene reads its pictures in its first frames: the last scene's go at once if the budget needs it.
    if (imageBytes > opt.imageCacheBytes) evictOverBudget();
    return t;
}

void SdlPlatform::Impl::dropTexture(ImageEntry& e) {
    for (auto& s : e.scaled)
        if (s.texture) SDL_DestroyTexture(s.texture);
    e.scaled.clear();
    e.turnPixels = {};
    if (e.texture) {
        SDL_DestroyTexture(e.texture);
        imageBytes -= static_cast<size_t>(e.tw) * static_cast<size_t>(e.th) * 4;
    }
    e.texture = nullptr;
    e.tw = e.th = 0;
    e.decoded = 0;
}

SDL_Texture* SdlPlatform::Impl::scaledImage(ImageEntry& e, int w, int h) {
    if (!prescale || !e.texture || w <= 0 || h <= 0 || (w == e.tw && h == e.th)) return nullptr;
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
    // An opaque picture's copy in the window's format, as the picture itself (texture()).
    const Uint32 format =
        e.opaque && keptSurface ? keptSurface->format->format : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* t = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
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
    ++picturesMade;
    return t;
}

void SdlPlatform::Impl::evictImages(uint64_t keep) {
    // Sizes an animation passed through go soon; scaled copies live as long as texts do.
    for (auto& [path, e] : images)
        std::erase_if(e.scaled, [&](ScaledImage& s) {
            const bool stale = s.texture ? frame - s.lastFrame > keep : frame - s.lastFrame > 2;
            if (stale && s.texture) SDL_DestroyTexture(s.texture);
            return stale;
        });
    // A picture decoded much larger than it has been drawn lately is read again at its size when next drawn.
    for (auto& [path, e] : images) {
        const float lately = std::max({e.needNow, e.needBefore, scale});
        if (e.texture && e.decoded > lately * 1.5f) dropTexture(e);
        e.needBefore = e.needNow;
        e.needNow = 0;
    }
    evictOverBudget();
}

void SdlPlatform::Impl::evictOverBudget() {
    // The pictures drawn longest ago go (never one drawn in the last frames): they are read again when they
    // come back, as a scene that comes back does.
    if (imageBytes <= opt.imageCacheBytes) return;
    std::vector<ImageEntry*> idle;
    for (auto& [path, e] : images)
        if (e.texture && frame - e.lastFrame > 2) idle.push_back(&e);
    std::sort(idle.begin(), idle.end(),
              [](const ImageEntry* a, const ImageEntry* b) { return a->lastFrame < b->lastFrame; });
    for (ImageEntry* e : idle) {
        if (imageBytes <= opt.imageCacheBytes) break;
        dropTexture(*e);
    }
}

void SdlPlatform::Impl::closeImages() {
    for (auto& [path, e] : images) dropTexture(e);
    images.clear();
    if (turned) SDL_DestroyTexture(turned);
    turned = nullptr;
    turnedW = turnedH = 0;
    if (white) SDL_DestroyTexture(white);
    if (checker) SDL_DestroyTexture(checker);
    white = checker = nullptr;
    if (imgUp) IMG_Quit();
}

}  // namespace platform::sdl
