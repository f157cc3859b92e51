// A renderer that lost its textures (a phone's GL context taken away in the background, a reset driver):
// SDL says so with SDL_RENDER_DEVICE_RESET or SDL_RENDER_TARGETS_RESET, and the next frame, even one equal to
// the last, is drawn again complete from textures made afresh.
#include "tests/sdl/sdl_fixture.h"

namespace sdltest {
namespace {

TEST_F(SdlTest, ALostDeviceMakesEveryTextureAgainAndTheNextFrameDrawsComplete) {
    for (Uint32 reset : {static_cast<Uint32>(SDL_RENDER_DEVICE_RESET), static_cast<Uint32>(SDL_RENDER_TARGETS_RESET)}) {
        SCOPED_TRACE(reset == SDL_RENDER_DEVICE_RESET ? "device reset" : "targets reset");
        auto& sdl = open(engine::ScreenOrientation::Portrait);
        auto list = canvas(540, 960, engine::Color{1.0f, 0.96f, 0.86f, 1});
        engine::render::DrawCommand picture = rect(40, 40, 200, 120, engine::Color::white());
        picture.sprite = sprite(writePng("red.png", 50, 30, Rgba{220, 30, 30, 255}), 50, 30);
        list.commands.push_back(picture);
        list.commands.push_back(label("你好", 40, 300, 460, 120, 60));
        const Shot before = presentAndShoot(list);
        const uint64_t rasterised = sdl.textRasterCount(), presented = sdl.presentedFrames();
        ASSERT_GT(sdl.imageTextureBytes(), 0u);

        SDL_Event e{};
        e.type = reset;
        SDL_PushEvent(&e);
        engine::InputFrame in;
        sdl.poll(in);
        EXPECT_EQ(sdl.imageTextureBytes(), 0u) << "the pictures' textures are let go";
        EXPECT_EQ(sdl.cachedTextCount(), 0u) << "and the labels'";

        const Shot after = presentAndShoot(list);
        EXPECT_EQ(sdl.presentedFrames(), presented + 1) << "the same list is drawn again, not skipped";
        EXPECT_EQ(sdl.textRasterCount(), rasterised + 1) << "the label is rasterised again";
        EXPECT_GT(sdl.imageTextureBytes(), 0u);
        ASSERT_EQ(after.width(), before.width());
        int differing = 0;
        for (int y = 0; y < before.height(); y += 2)
            for (int x = 0; x < before.width(); x += 2) differing += !near(before.at(x, y), after.at(x, y));
        EXPECT_EQ(differing, 0);
        EXPECT_TRUE(near(after.at(140, 100), Rgba{220, 30, 30})) << after.at(140, 100);
    }
}

}  // namespace
}  // namespace sdltest
