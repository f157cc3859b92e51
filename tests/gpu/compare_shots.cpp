// Compares every screenshot of a reference folder with the one of the same name in another folder: a
// picture passes when at most 1 % of its pixels differ by more than 10 % in a colour channel. A pixel differs
// only when no pixel of the other picture in its 3x3 neighbourhood is that close: the software renderer
// places pictures on whole pixels where a GPU places them exactly, which moves an edge by one pixel and
// changes nothing a child would see. Sizes must be equal (a turned screen read back at its old width fails).
//
//   mythquiz_compare_shots REFERENCE_DIR OTHER_DIR
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kChannelTolerance = 25;    // 10 % of 255
constexpr double kMostDiffering = 0.01;  // of a picture's pixels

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

bool close(const Uint8* a, const Uint8* b) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(static_cast<int>(a[c]) - static_cast<int>(b[c])) > kChannelTolerance) return false;
    return true;
}

double differing(const Picture& a, const Picture& b) {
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s REFERENCE_DIR OTHER_DIR\n", argv[0]);
        return 2;
    }
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(argv[1], ec))
        if (entry.path().extension() == ".png") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    if (names.empty()) {
        std::fprintf(stderr, "no screenshots in %s\n", argv[1]);
        return 1;
    }
    int failed = 0;
    double worst = 0;
    std::string worstName;
    for (const std::string& name : names) {
        Picture a, b;
        if (!a.read(std::string(argv[1]) + "/" + name) || !b.read(std::string(argv[2]) + "/" + name)) {
            std::printf("%s: missing or unreadable (%s)\n", name.c_str(), IMG_GetError());
            ++failed;
            continue;
        }
        if (a.w != b.w || a.h != b.h) {
            std::printf("%s: %dx%d, the reference is %dx%d\n", name.c_str(), b.w, b.h, a.w, a.h);
            ++failed;
            continue;
        }
        const double d = differing(a, b);
        if (d > worst) worst = d, worstName = name;
        if (d > kMostDiffering) {
            std::printf("%s: %.2f %% of the pixels differ\n", name.c_str(), d * 100);
            ++failed;
        }
    }
    std::printf("%zu screenshots, %d differ; the most: %.2f %% (%s)\n", names.size(), failed, worst * 100,
                worstName.c_str());
    return failed == 0 ? 0 : 1;
}
