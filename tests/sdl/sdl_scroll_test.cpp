// What a scrolling text needs from the backend: commands clipped to their mask's rectangle, the height of a
// wrapped label as it is drawn, and the mouse wheel as a pointer event.
#include "tests/sdl/sdl_fixture.h"

namespace sdltest {
namespace {

using engine::Color;
using engine::PointerEvent;
using engine::render::TextAlign;

const Rgba kWhite{255, 255, 255}, kRed{255, 0, 0}, kBlue{0, 0, 255};

// All three commands overlap or follow one another in a single list, so one shot shows both that
// each mask holds for its own command and that it ends with it.
TEST_F(SdlTest, AClippedCommandShowsOnlyInsideItsMaskAndTheNextOneIsFreeAgain) {
    open(engine::ScreenOrientation::Portrait);  // 1080x1920 canvas at half size
    auto list = canvas(1080, 1920, Color::white());
    auto clipped = rect(0, 0, 1080, 1920, Color::red());
    clipped.clipped = true;
    clipped.clipX = 200, clipped.clipY = 400, clipped.clipW = 400, clipped.clipH = 600;  // pixels 100..300, 200..500
    list.commands.push_back(clipped);
    auto gone = rect(0, 0, 1080, 1920, Color::red());  // a mask that lies off the canvas: nothing shows
    gone.clipped = true;
    gone.clipX = 2000, gone.clipY = 0, gone.clipW = 100, gone.clipH = 100;
    list.commands.push_back(gone);
    list.commands.push_back(rect(800, 1600, 200, 200, Color{0, 0, 1, 1}));  // pixels 400..500, 800..900
    const Shot shot = presentAndShoot(list);
    // The samples sit two or three pixels either side of each mask edge, so rounding at the border
    // cannot decide the result: at the left edge, x = 100, column 102 must be red and column 97
    // white.
    EXPECT_TRUE(near(shot.at(102, 202), kRed)) << shot.at(102, 202);
    EXPECT_TRUE(near(shot.at(297, 497), kRed)) << shot.at(297, 497);
    EXPECT_TRUE(near(shot.at(97, 300), kWhite)) << shot.at(97, 300);
    EXPECT_TRUE(near(shot.at(200, 197), kWhite)) << shot.at(200, 197);
    EXPECT_TRUE(near(shot.at(303, 300), kWhite)) << shot.at(303, 300);
    EXPECT_TRUE(near(shot.at(200, 503), kWhite)) << shot.at(200, 503);
    // This point lies outside both masks, so a clip still in force from either earlier command
    // would leave it white.
    EXPECT_TRUE(near(shot.at(450, 850), kBlue)) << shot.at(450, 850);
    // Both red rectangles cover this point and neither mask does; treating the off-canvas mask as
    // no mask would turn it red.
    EXPECT_TRUE(near(shot.at(20, 940), kWhite)) << shot.at(20, 940);
}

TEST_F(SdlTest, AMeasuredLabelIsAsTallAsItDrawsAndGrowsWhenNarrower) {
    auto& sdl = open(engine::ScreenOrientation::Portrait);
    sdl.present(canvas(1080, 1920));  // the canvas's scale is known from the frame shown
    const std::string text = "个人信息收集清单\n\n游戏本身不收集任何个人信息，不需要注册或登录，游戏本身也不联网。";
    auto wide = label(text, 100, 100, 880, 100, 36, TextAlign::UpperLeft);
    auto narrow = wide;
    narrow.w = 300;
    const std::optional<float> h = sdl.measureTextHeight(wide);
    const std::optional<float> hn = sdl.measureTextHeight(narrow);
    ASSERT_TRUE(h && hn);
    // The title, the blank line and the paragraph make three. The paragraph's 32 characters at
    // about 36 units each need some 1150 units, more than the 880 given, so it wraps to a fourth.
    EXPECT_GT(*h, 36 * 3) << "three lines at least";
    EXPECT_LT(*h, 36 * 1.6f * 4) << "and no more than four";
    // At 300 wide about eight characters fit a line, so the paragraph takes about four lines and
    // the whole about six against four, a ratio near 1.5.
    EXPECT_GT(*hn, *h * 1.4f) << "more lines";
    auto empty = wide;
    empty.text = {};
    // An optional holding zero, which is not the same as the empty optional returned when there is
    // no font.
    EXPECT_EQ(sdl.measureTextHeight(empty), 0.0f);

    // Drawn in a box of the measured height, the glyphs end inside it.
    auto list = canvas(1080, 1920, Color::white());
    wide.h = *h;
    list.commands.push_back(wide);
    // Read after both measurements, so only a raster made by the drawing itself could change it,
    // even though the label's height has changed since.
    const uint64_t before = sdl.textRasterCount();
    const Shot shot = presentAndShoot(list);
    EXPECT_EQ(sdl.textRasterCount(), before) << "drawn from the texture that was measured";
    const SDL_Rect ink = shot.inkBox({255, 255, 255}, {0, 0, shot.width(), shot.height()});
    // Shot pixels are half canvas units: the label's top at 100 is row 50, and its measured height
    // is halved below in the same way.
    EXPECT_GE(ink.y, 50);
    EXPECT_LE(ink.y + ink.h, 50 + static_cast<int>(*h / 2) + 1);
    EXPECT_GT(ink.y + ink.h, 50 + static_cast<int>(*h / 2) - 24) << "the last line sits near the bottom";
}

TEST_F(SdlTest, WithoutAFontNothingIsMeasured) {
    auto& sdl = openWith([this](platform::sdl::SdlOptions& o) {
        o.fontPath = path("no-such-font.ttf");
        // The fallbacks are cleared too, or one of them could supply the glyphs.
        o.fallbackFonts = {};
    });
    EXPECT_FALSE(sdl.measureTextHeight(label("山海经", 0, 0, 400, 100, 36)).has_value());
}

TEST_F(SdlTest, TheWheelBecomesAPointerEventWhereThePointerIs) {
    auto& sdl = open(engine::ScreenOrientation::Portrait);
    sdl.present(canvas(1080, 1920));
    engine::InputFrame drain;
    // Empties the queue of whatever opening the window left there, so the second poll sees only
    // the events pushed below.
    sdl.poll(drain);
    auto push = [](float notches, Uint32 direction, Uint32 which) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.which = which;
        e.wheel.y = static_cast<Sint32>(notches);
        e.wheel.preciseY = notches;
        e.wheel.direction = direction;
        // Window pixels; at half size they become 540, 960 on the canvas.
        e.wheel.mouseX = 270, e.wheel.mouseY = 480;
        SDL_PushEvent(&e);
    };
    push(-1, SDL_MOUSEWHEEL_NORMAL, 0);  // towards the user
    push(2, SDL_MOUSEWHEEL_FLIPPED, 0);  // a "natural" wheel reports the other way round
    // SDL marks mouse events it makes from touches with this id; this one must yield no pointer
    // event, hence two from three pushes.
    push(1, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID);
    engine::InputFrame in;
    sdl.poll(in);
    // Fatal on a mismatch, since the loop below indexes both entries.
    ASSERT_EQ(in.pointer.size(), 2u);
    const float want[] = {-1, -2};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(in.pointer[i].type, PointerEvent::Type::Wheel);
        EXPECT_FLOAT_EQ(in.pointer[i].wheel, want[i]);
        EXPECT_NEAR(in.pointer[i].position.x, 540, 0.5f);
        EXPECT_NEAR(in.pointer[i].position.y, 960, 0.5f);
    }
}

}  // namespace
}  // namespace sdltest
