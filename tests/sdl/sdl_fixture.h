// Shared pieces of the SDL backend tests: a platform on the offscreen driver that records its errors, a
// scratch folder for fixture files, and the pixels of a screenshot.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sdl/sdl_platform.h"

namespace sdltest {

// Builds frames, opens the platform that draws them and reads the result back as pixels. SetUp
// makes the scratch folder, then a test calls open or openWith, which must come before
// presentAndShoot because platform_ is null until then. Draw lists put together from canvas, rect,
// label and sprite go to the platform, and a shot travels through a PNG in the scratch folder into
// a Shot, to be compared with near or measured with inkBox. Messages from the platform gather in
// errors_ and warnings_ for the test to check.
struct Rgba {
    int r = 0, g = 0, b = 0, a = 255;
};

// A screenshot read back into memory.
class Shot {
public:
    bool load(const std::string& path) {
        SDL_Surface* raw = IMG_Load(path.c_str());
        if (!raw) return false;
        // Whatever format the file decoded to, RGBA32 puts the bytes in memory as r, g, b, a on
        // either byte order, which at() relies on.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        if (!s) return false;
        w_ = s->w;
        h_ = s->h;
        px_.resize(static_cast<size_t>(w_) * h_ * 4);
        // Copied row by row because a surface's pitch may be wider than its pixels; px_ is packed,
        // with exactly w_ * 4 bytes a row.
        for (int y = 0; y < h_; ++y)
            std::memcpy(&px_[static_cast<size_t>(y) * w_ * 4], static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                        static_cast<size_t>(w_) * 4);
        SDL_FreeSurface(s);
        return true;
    }
    int width() const { return w_; }
    int height() const { return h_; }
    // No bounds check: x must be below w_ and y below h_. In a shot 540 wide, at(20, 2) starts at
    // byte (2 * 540 + 20) * 4 = 4400.
    Rgba at(int x, int y) const {
        const uint8_t* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Bounding box of the pixels that differ from `ground` by more than a little (anti-aliasing aside);
    // empty (w == 0) when there are none.
    SDL_Rect inkBox(Rgba ground, SDL_Rect within) const {
        // The box starts inside out, so the first differing pixel sets all four sides, and x1
        // still at -1 afterwards means there was none.
        int x0 = within.x + within.w, y0 = within.y + within.h, x1 = -1, y1 = -1;
        for (int y = within.y; y < within.y + within.h; ++y)
            for (int x = within.x; x < within.x + within.w; ++x) {
                const Rgba c = at(x, y);
                // The three channel differences are added up and alpha is ignored. On white, a
                // grey of 230 differs by 75 and passes for ground; a grey of 220 differs by 105
                // and is ink.
                if (std::abs(c.r - ground.r) + std::abs(c.g - ground.g) + std::abs(c.b - ground.b) < 96) continue;
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        if (x1 < 0) return {0, 0, 0, 0};
        // Both corners belong to the box, hence the + 1: ink from x 50 to 249 is 200 wide.
        return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }

private:
    int w_ = 0, h_ = 0;
    std::vector<uint8_t> px_;
};

// Each channel must be within the tolerance by itself, and alpha is not compared: by default 200
// matches 203 but not 204.
inline bool near(Rgba a, Rgba b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::ostream& operator<<(std::ostream& os, Rgba c) {
    return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

class SdlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run side by side out of each other's
        // folders.
        dir_ =
            std::filesystem::temp_directory_path() / ("mythquiz_sdl_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // The platform has to go while errors_ and warnings_ still exist, since its callbacks
        // write to them; left to the destructor, those vectors, declared later, would be destroyed
        // first.
        platform_.reset();
        std::error_code ec;
        // With an error code, a folder that can't be removed doesn't throw and fail the test.
        std::filesystem::remove_all(dir_, ec);
    }

    platform::sdl::SdlPlatform& open(engine::ScreenOrientation o = engine::ScreenOrientation::Portrait) {
        // A platform that fails to start still fails the test, through the check in openWith; only
        // the recorded errors are dropped, while warnings_ is kept.
        platform::sdl::SdlPlatform& p = openWith([o](platform::sdl::SdlOptions& opt) { opt.orientation = o; });
        // The game's own font may not be there yet; its fallback is reported, which only the font tests are about.
        errors_.clear();
        return p;
    }

    // Keeps every error, start-up included.
    platform::sdl::SdlPlatform& openWith(const std::function<void(platform::sdl::SdlOptions&)>& tweak) {
        platform::sdl::SdlOptions opt;
        opt.orientation = engine::ScreenOrientation::Portrait;
        opt.offscreen = true;
        opt.vsync = false;
        opt.fontPath = MYTHQUIZ_SDL_FONT;
        opt.onError = [this](const std::string& m) { errors_.push_back(m); };
        opt.onWarning = [this](const std::string& m) { warnings_.push_back(m); };
        // Runs after the defaults are set, so a test can override whichever it likes, the
        // callbacks included.
        if (tweak) tweak(opt);
        // The old platform is destroyed before the new one is built; assigning alone would have
        // both alive at once. References from an earlier open are invalid from here on.
        platform_.reset();
        platform_ = std::make_unique<platform::sdl::SdlPlatform>(opt);
        EXPECT_TRUE(platform_->ok());
        return *platform_;
    }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // Presents the list and reads the frame back.
    Shot presentAndShoot(const engine::render::DrawList& list) {
        platform_->present(list);
        Shot shot;
        // The same file is overwritten by each shot; earlier Shots keep their own copy of the
        // pixels.
        const std::string p = path("shot.png");
        EXPECT_TRUE(platform_->saveScreenshot(p));
        EXPECT_TRUE(shot.load(p)) << IMG_GetError();
        return shot;
    }

    // A PNG of one colour (with alpha), for sprites.
    std::string writePng(const std::string& name, int w, int h, Rgba c) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        // SDL_FillRect stores the colour without blending, so the alpha asked for reaches the
        // file.
        SDL_FillRect(s, nullptr,
                     SDL_MapRGBA(s->format, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g), static_cast<Uint8>(c.b),
                                 static_cast<Uint8>(c.a)));
        const std::string p = path(name);
        EXPECT_EQ(IMG_SavePNG(s, p.c_str()), 0);
        SDL_FreeSurface(s);
        return p;
    }

    // The file is not opened here, so the path may name a picture that doesn't exist, and the size
    // is simply what the caller claims. The name is the file name without its extension:
    // "sprites/card.png" gives "card".
    static engine::SpriteRef sprite(const std::string& file, int w = 0, int h = 0) {
        auto s = std::make_shared<engine::Sprite>();
        s->path = file;
        s->name = std::filesystem::path(file).stem().string();
        s->width = w;
        s->height = h;
        return s;
    }

    static engine::render::DrawCommand rect(float x, float y, float w, float h, engine::Color c) {
        engine::render::DrawCommand d;
        d.x = x, d.y = y, d.w = w, d.h = h;
        d.color = c;
        return d;
    }

    static engine::render::DrawCommand label(
        std::string text, float x, float y, float w, float h, float size,
        engine::render::TextAlign align = engine::render::TextAlign::MiddleCenter) {
        engine::render::DrawCommand d;
        d.kind = engine::render::DrawKind::Text;
        d.x = x, d.y = y, d.w = w, d.h = h;
        d.text = std::move(text);
        d.fontSize = size;
        d.align = align;
        d.color = engine::Color::black();
        return d;
    }

    // Sizes are in canvas units, not window pixels; the platform scales the canvas to its window.
    static engine::render::DrawList canvas(float w, float h, engine::Color ground = engine::Color::white()) {
        engine::render::DrawList l;
        l.canvasWidth = w;
        l.canvasHeight = h;
        l.background = ground;
        return l;
    }

    std::filesystem::path dir_;
    std::unique_ptr<platform::sdl::SdlPlatform> platform_;
    std::vector<std::string> errors_, warnings_;
};

}  // namespace sdltest
