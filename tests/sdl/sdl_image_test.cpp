// The image cache: pictures decoded at the size they are drawn, averaged down from the file, read again
// larger only for a size that stays, and freed beyond their budget.
#include "tests/sdl/sdl_fixture.h"

namespace sdltest {
namespace {

using engine::Color;

class SdlImageTest : public SdlTest {
protected:
    // A PNG of vertical stripes, one pixel wide, repeating the given colours.
    std::string stripes(const std::string& file, int w, int h, const std::vector<Rgba>& colours) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        auto* px = static_cast<Uint32*>(s->pixels);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgba c = colours[static_cast<size_t>(x) % colours.size()];
                px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, Uint8(c.r), Uint8(c.g), Uint8(c.b), Uint8(c.a));
            }
        const std::string p = path(file);
        EXPECT_EQ(IMG_SavePNG(s, p.c_str()), 0);
        SDL_FreeSurface(s);
        return p;
    }
    engine::render::DrawCommand picture(engine::SpriteRef s, float x, float y, float w, float h) {
        engine::render::DrawCommand d = rect(x, y, w, h, Color::white());
        d.sprite = std::move(s);
        return d;
    }
};

TEST_F(SdlImageTest, APictureDrawnSmallerIsTheMeanOfThePixelsItCovers) {
    auto& sdl = open();
    // A canvas three times the window's height: every window pixel covers three file pixels a side.
    auto list = canvas(1620, 2880);
    list.commands.push_back(picture(
        sprite(stripes("rrb.png", 300, 300, {{255, 0, 0}, {255, 0, 0}, {0, 0, 255}}), 300, 300), 0, 0, 300, 300));
    // White beside clear black: half as opaque, and still white over white (no dark fringe).
    list.commands.push_back(picture(
        sprite(stripes("edge.png", 300, 300, {{255, 255, 255, 255}, {0, 0, 0, 0}}), 300, 300), 600, 0, 300, 300));
    const Shot shot = presentAndShoot(list);
    EXPECT_TRUE(near(shot.at(50, 50), Rgba{170, 0, 85}, 4)) << shot.at(50, 50);
    EXPECT_TRUE(near(shot.at(250, 50), Rgba{255, 255, 255}, 4)) << shot.at(250, 50);
    EXPECT_EQ(sdl.imageTextureBytes(), 2u * 100 * 100 * 4);
}

TEST_F(SdlImageTest, ATextureGrowsOnlyForASizeThatStaysAndShrinksBack) {
    auto& sdl = open();  // 540 x 960 for a 1080 x 1920 canvas: half size
    const auto s = sprite(writePng("card.png", 400, 400, {200, 120, 40}), 400, 400);
    auto at = [&](float size) {
        auto list = canvas(1080, 1920);
        list.commands.push_back(picture(s, 100, 100, size, size));
        list.commands.push_back(label(std::to_string(size), 0, 0, 1, 1, 10));  // every frame differs
        return list;
    };
    const size_t half = 200u * 200 * 4, full = 400u * 400 * 4;
    sdl.present(at(400));
    EXPECT_EQ(sdl.imageTextureBytes(), half);
    // The last frame of a scene in the old shape of the screen: drawn twice the size, once.
    sdl.present(at(800));
    sdl.present(at(400));
    EXPECT_EQ(sdl.imageTextureBytes(), half);
    // A size that stays.
    for (int i = 0; i < 4; ++i) sdl.present(at(800 + float(i)));
    EXPECT_EQ(sdl.imageTextureBytes(), full);
    const Shot big = presentAndShoot(at(800));
    EXPECT_TRUE(near(big.at(250, 250), Rgba{200, 120, 40}));
    // Drawn small again for a while: read again at its size.
    for (int i = 0; i < 90; ++i) sdl.present(at(400 + float(i % 2)));
    EXPECT_EQ(sdl.imageTextureBytes(), half);
    const Shot small = presentAndShoot(at(400));
    EXPECT_TRUE(near(small.at(100, 100), Rgba{200, 120, 40}));
}

TEST_F(SdlImageTest, BeyondTheBudgetThePicturesDrawnLongestAgoGo) {
    auto& sdl = openWith([](platform::sdl::SdlOptions& o) { o.imageCacheBytes = 1; });
    const auto a = sprite(writePng("a.png", 200, 200, {255, 0, 0}), 200, 200);
    const auto b = sprite(writePng("b.png", 100, 100, {0, 0, 255}), 100, 100);
    auto with = [&](const engine::SpriteRef& s, int n) {
        auto list = canvas(1080, 1920);
        list.commands.push_back(picture(s, 0, 0, float(s->width), float(s->height)));
        list.commands.push_back(label(std::to_string(n), 0, 0, 1, 1, 10));
        return list;
    };
    for (int i = 0; i < 3; ++i) sdl.present(with(a, i));
    EXPECT_EQ(sdl.imageTextureBytes(), 100u * 100 * 4);
    for (int i = 0; i < 40; ++i) sdl.present(with(b, i));
    // What is on screen stays, whatever the budget.
    EXPECT_EQ(sdl.imageTextureBytes(), 50u * 50 * 4);
    const Shot shot = presentAndShoot(with(a, 99));
    EXPECT_TRUE(near(shot.at(50, 50), Rgba{255, 0, 0})) << "read again when it comes back";
}

TEST_F(SdlImageTest, WhatLiesUnderACoverOfTheWholeCanvasIsNeitherDrawnNorRead) {
    auto& sdl = open();
    auto list = canvas(1080, 1920);
    list.commands.push_back(
        picture(sprite(writePng("under.png", 1080, 1920, {255, 0, 0}), 1080, 1920), 0, 0, 1080, 1920));
    // The cover while the screen turns: opaque paper over everything.
    list.commands.push_back(rect(0, 0, 1080, 1920, Color::rgb255(0xFF, 0xF4, 0xDC)));
    list.commands.push_back(label("稍等", 0, 800, 1080, 200, 64));
    const Shot shot = presentAndShoot(list);
    EXPECT_TRUE(near(shot.at(20, 20), Rgba{0xFF, 0xF4, 0xDC}));
    EXPECT_EQ(sdl.imageTextureBytes(), 0u) << "the picture under the cover was never needed";
    // Half see-through, the cover hides nothing.
    list.commands[1].color.a = 0.5f;
    const Shot through = presentAndShoot(list);
    EXPECT_GT(through.at(20, 20).r, 250);
    EXPECT_LT(through.at(20, 20).g, 200);
    EXPECT_EQ(sdl.imageTextureBytes(), 540u * 960 * 4);
}

}  // namespace
}  // namespace sdltest
