// Labels: the nine alignments, wrapping (the engine's line breaking, tests/engine/text_layout_test.cpp) as
// drawn, outline, and the cache that keeps unchanged labels from going back to the rasteriser.
#include <string>
#include <vector>

#include "tests/sdl/sdl_fixture.h"

namespace sdltest {
namespace {

using engine::Color;
using engine::render::TextAlign;

TEST_F(SdlTest, NineAlignmentsPlaceTheLabelInItsRectangle) {
    open(engine::ScreenOrientation::Portrait);
    // Rectangle 800x800 canvas units: pixels 70..470 x 280..680 at half scale.
    const SDL_Rect box{70, 280, 400, 400};
    const int slack = 14;  // the space above and below the glyphs inside a line
    for (int a = 0; a < 9; ++a) {
        const auto align = static_cast<TextAlign>(a);
        SCOPED_TRACE("alignment " + std::to_string(a));
        auto list = canvas(1080, 1920, Color::white());
        list.commands.push_back(label("山海", 140, 560, 800, 800, 96, align));
        const Shot shot = presentAndShoot(list);
        const SDL_Rect ink = shot.inkBox({255, 255, 255}, {0, 0, shot.width(), shot.height()});
        // With no ink the checks on its box would mean nothing, so the test stops first. Two
        // glyphs of 48 pixels should span about 96.
        ASSERT_GT(ink.w, 40);
        // Containment holds for all nine alignments; the branches below then check the edge or
        // centre that this one should meet.
        EXPECT_GE(ink.x, box.x);
        EXPECT_LE(ink.x + ink.w, box.x + box.w);
        EXPECT_GE(ink.y, box.y);
        EXPECT_LE(ink.y + ink.h, box.y + box.h);
        // The alignments are numbered row by row: 5 gives h = 2 and v = 1, the right edge at
        // middle height.
        const int h = a % 3, v = a / 3;
        const int cx = ink.x + ink.w / 2, cy = ink.y + ink.h / 2;
        if (h == 0) {
            EXPECT_LE(ink.x - box.x, 6);
        }
        if (h == 1) {
            EXPECT_NEAR(cx, box.x + box.w / 2, 4);
        }
        if (h == 2) {
            EXPECT_LE(box.x + box.w - (ink.x + ink.w), 6);
        }
        if (v == 0) {
            EXPECT_LE(ink.y - box.y, slack);
        }
        if (v == 1) {
            // The space above the glyphs may differ from the space below by up to slack, which
            // moves the centre of the ink by at most half of that, 7 pixels.
            EXPECT_NEAR(cy, box.y + box.h / 2, slack / 2);
        }
        if (v == 2) {
            EXPECT_LE(box.y + box.h - (ink.y + ink.h), slack);
        }
    }
}

TEST_F(SdlTest, WrappingKeepsALongQuestionInsideItsWidth) {
    open(engine::ScreenOrientation::Portrait);
    const std::string question = "恭喜你认出了所有山海经人物!";
    for (const bool wrap : {true, false}) {
        SCOPED_TRACE(wrap ? "wrapped" : "one line");
        auto list = canvas(1080, 1920, Color::white());
        // 200 pixels hold six glyphs of 30, so the 14 characters need three lines. Unwrapped they
        // run to about 390 pixels, nearly twice the width.
        auto c = label(question, 340, 200, 400, 600, 60, TextAlign::UpperCenter);  // pixels 170..370, 30 px type
        c.wrap = wrap;
        list.commands.push_back(c);
        const Shot shot = presentAndShoot(list);
        const SDL_Rect ink = shot.inkBox({255, 255, 255}, {0, 0, shot.width(), shot.height()});
        if (wrap) {
            EXPECT_GE(ink.x, 170);
            EXPECT_LE(ink.x + ink.w, 370);
            EXPECT_GT(ink.h, 2 * 30) << "at least three lines";
        } else {
            EXPECT_GT(ink.w, 200) << "runs past the rectangle";
            EXPECT_LT(ink.h, 40) << "on a single line";
        }
    }
}

TEST_F(SdlTest, OutlineDrawsAroundTheGlyphs) {
    open(engine::ScreenOrientation::Portrait);
    // Zero comes first as the control: white on white must leave no ink, so what shows in the
    // second pass is the outline.
    for (const float outline : {0.0f, 4.0f}) {
        auto list = canvas(1080, 1920, Color::white());
        auto c = label("九尾狐", 140, 560, 800, 200, 72);
        c.color = Color::white();  // invisible on white paper, unless outlined
        c.outline = outline;
        c.outlineColor = Color::black();
        list.commands.push_back(c);
        const Shot shot = presentAndShoot(list);
        const SDL_Rect ink = shot.inkBox({255, 255, 255}, {0, 0, shot.width(), shot.height()});
        EXPECT_EQ(ink.w > 0, outline > 0) << "outline " << outline;
    }
}

TEST_F(SdlTest, UnchangedLabelsAreNotRasterisedAgain) {
    // The limit is set low enough for the 120 drawn frames further down to outlast it.
    auto& sdl = openWith([](platform::sdl::SdlOptions& o) { o.textCacheFrames = 60; });
    // One label stays the same throughout and the other takes its text, colour and x from the
    // caller, so the counters can tell a change of glyphs from a change in how they are drawn.
    auto frame = [](const std::string& timer, Color colour, float x) {
        auto list = canvas(1080, 1920);
        list.commands.push_back(label("恭喜你认出了所有山海经人物!", 40, 200, 1000, 300, 64));
        auto t = label(timer, x, 40, 300, 120, 56);
        t.color = colour;
        list.commands.push_back(t);
        return list;
    };
    sdl.present(frame("60 S", Color::black(), 740));
    EXPECT_EQ(sdl.textRasterCount(), 2u);
    EXPECT_EQ(sdl.cachedTextCount(), 2u);
    for (int i = 0; i < 5; ++i) sdl.present(frame("60 S", Color::black(), 740));
    EXPECT_EQ(sdl.textRasterCount(), 2u) << "the same frame again";
    // The clock's last seconds blink red and the label moves: still the same glyphs.
    sdl.present(frame("60 S", Color::red(), 700));
    // Fading must not cost a rasterisation either, so alpha has to be applied when the texture is
    // drawn and not baked into it.
    sdl.present(frame("60 S", Color::red().withAlpha(0.5f), 720));
    EXPECT_EQ(sdl.textRasterCount(), 2u) << "colour, alpha and position changes";
    sdl.present(frame("59 S", Color::black(), 740));
    EXPECT_EQ(sdl.textRasterCount(), 3u) << "a new text";
    // The old "60 S" is still held next to the new text, as it hasn't yet gone unused for long
    // enough.
    EXPECT_EQ(sdl.cachedTextCount(), 3u);
    // A label nobody draws any more is dropped after a while (of frames that draw something).
    for (int i = 0; i < 120; ++i) sdl.present(frame("59 S", Color::black(), 740.0f + float(i % 2)));
    // Shifting x between 740 and 741 makes each frame differ from the one before; identical frames
    // would be skipped and nothing would age. After more than 60 drawn frames "60 S" goes, leaving
    // the question and "59 S".
    EXPECT_EQ(sdl.cachedTextCount(), 2u);
    EXPECT_EQ(sdl.textRasterCount(), 3u);
    // A new window size needs new glyph sizes.
    sdl.resizeWindow(1080, 1920);
    sdl.present(frame("59 S", Color::black(), 740));
    // Both labels are made again at the new size: 3 + 2 = 5.
    EXPECT_EQ(sdl.textRasterCount(), 5u);
}

TEST_F(SdlTest, ALabelThatZoomsKeepsNoneOfTheSizesItPassedThrough) {
    auto& sdl = open();
    // The name quiz's 3-2-1: each frame the digit at another size, a label beside it that stays.
    for (int i = 0; i < 60; ++i) {
        auto list = canvas(1080, 1920);
        // The size runs from 120 to 120 + 4 * 59 = 356, a different one each frame.
        list.commands.push_back(label("3", 300, 600, 480, 480, 120 + 4.0f * float(i)));
        list.commands.push_back(label("打开声音更好玩", 40, 1400, 1000, 120, 56));
        sdl.present(list);
        // Sixty sizes pass through, yet at most four textures may be held, one of them the steady
        // label's. Keeping the old sizes would add one a frame.
        EXPECT_LE(sdl.cachedTextCount(), 4u) << "frame " << i;
    }
    // That is 60 digit sizes and a single making of the steady label: dropping the digits mustn't
    // push out a label still in use.
    EXPECT_EQ(sdl.textRasterCount(), 61u) << "every size drawn crisp";
}

TEST_F(SdlTest, MissingGameFontFallsBackWithOneErrorNamingIt) {
    auto& sdl = openWith([this](platform::sdl::SdlOptions& o) { o.fontPath = path("no-such-font.ttf"); });
    // The error comes while the window is being opened, before a label is drawn.
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(path("no-such-font.ttf")), std::string::npos) << errors_[0];
    auto list = canvas(1080, 1920, Color::white());
    list.commands.push_back(label("山海经", 140, 560, 800, 200, 72));
    // Repeated drawing must not repeat the error, which is why several frames precede the last
    // count.
    for (int i = 0; i < 3; ++i) sdl.present(list);
    const Shot shot = presentAndShoot(list);
    EXPECT_GT(shot.inkBox({255, 255, 255}, {0, 0, shot.width(), shot.height()}).w, 0) << "drawn with the fallback";
    EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(SdlTest, NoFontAtAllShowsWhereLabelsAre) {
    auto& sdl = openWith([this](platform::sdl::SdlOptions& o) {
        o.fontPath = path("no-such-font.ttf");
        o.fallbackFonts = {path("nor-this.ttc")};
    });
    // Two fonts are missing but one error is expected, and it names the game's own font.
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("no-such-font.ttf"), std::string::npos) << errors_[0];
    auto list = canvas(1080, 1920, Color::white());
    list.commands.push_back(label("山海经", 140, 560, 800, 200, 72));
    const Shot shot = presentAndShoot(list);
    // The label's rectangle covers pixels 70..470 x 280..380, so this is its left edge at half
    // height. Magenta there marks the place of a label that can't be drawn.
    EXPECT_TRUE(near(shot.at(70, 330), {255, 0, 255})) << shot.at(70, 330);
    EXPECT_EQ(errors_.size(), 1u);
    (void)sdl;
}

}  // namespace
}  // namespace sdltest
