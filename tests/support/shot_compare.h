// Two screenshots compared as a child would see them: the share of one picture's pixels that differ by more
// than 10 % in a colour channel from every pixel of the 3x3 neighbourhood in the other. The software
// renderer places pictures on whole pixels where a GPU places them exactly, which moves an edge by one pixel
// and changes nothing anyone would see. For the GPU renderers' tour (tests/gpu) and the Android entry's tests.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace testing_support {

struct Picture {
    int w = 0, h = 0;
    std::vector<Uint8> rgb;
    bool read(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) return false;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(loaded);
        if (!s) return false;
        w = s->w;
        h = s->h;
        rgb.resize(static_cast<size_t>(w) * h * 3);
        for (int y = 0; y < h; ++y)
            std::copy_n(static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch, w * 3,
                        rgb.begin() + static_cast<ptrdiff_t>(y) * w * 3);
        SDL_FreeSurface(s);
        return true;
    }
    const Uint8* at(int x, int y) const { return rgb.data() + (static_cast<size_t>(y) * w + x) * 3; }
};

// The share of `a`'s pixels that `b` does not show (1 when the sizes differ).
inline double differingShare(const Picture& a, const Picture& b) {
    if (a.w != b.w || a.h != b.h || a.w == 0 || a.h == 0) return 1;
    constexpr int kChannelTolerance = 25;  // 10 % of 255
    const auto close = [](const Uint8* p, const Uint8* q) {
        for (int c = 0; c < 3; ++c)
            if (std::abs(static_cast<int>(p[c]) - static_cast<int>(q[c])) > kChannelTolerance) return false;
        return true;
    };
    long count = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            bool matched = false;
            for (int dy = -1; dy <= 1 && !matched; ++dy)
                for (int dx = -1; dx <= 1 && !matched; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    matched = nx >= 0 && ny >= 0 && nx < b.w && ny < b.h && close(a.at(x, y), b.at(nx, ny));
                }
            if (!matched) ++count;
        }
    return static_cast<double>(count) / (static_cast<double>(a.w) * a.h);
}

}  // namespace testing_support
