// Drawing through the SDL renderer, checked on screenshots: where the letterboxed canvas lands, fill, tint,
// alpha, rotation, nine-slice, and the window turning with the orientation.
#include "tests/sdl/sdl_fixture.h"

namespace sdltest {
namespace {

using engine::Color;
using engine::ScreenOrientation;

const Rgba kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{255, 0, 0};

// A canvas unit u lands at pixel off + u * scale. The scale is the smaller of the two
// window-to-canvas ratios, and the offsets halve what is left over. A 1920x1080 canvas in a
// 540x960 window gets 540 / 1920 = 0.28125, so it is 303.75 pixels tall and starts at (960 -
// 303.75) / 2 = 328.125. A new row must follow the same sums.
struct LetterboxCase {
    const char* name;
    ScreenOrientation window;
    float canvasW, canvasH;
    int outW, outH;
    float scale, offX, offY;  // expected mapping of canvas units to window pixels
};

class Letterbox : public SdlTest, public ::testing::WithParamInterface<LetterboxCase> {};

// Probes sit a few pixels to either side of an expected edge, so the rounding of a fractional
// offset can't decide the result, while a misplaced or wrongly scaled rectangle still fails.
TEST_P(Letterbox, SolidRectLandsAtTheScaledPositionAndBarsStayBlack) {
    const LetterboxCase& k = GetParam();
    auto& sdl = open(k.window);
    auto list = canvas(k.canvasW, k.canvasH, Color::white());
    // A quarter-canvas rectangle right of and below the centre.
    const float rx = k.canvasW * 0.5f, ry = k.canvasH * 0.5f, rw = k.canvasW * 0.25f, rh = k.canvasH * 0.25f;
    list.commands.push_back(rect(rx, ry, rw, rh, Color::red()));
    const Shot shot = presentAndShoot(list);
    ASSERT_EQ(shot.width(), k.outW);
    ASSERT_EQ(shot.height(), k.outH);
    int w = 0, h = 0;
    // The size the backend reports is checked apart from the screenshot's, because the two come by
    // different calls.
    sdl.outputSize(w, h);
    EXPECT_EQ(w, k.outW);
    EXPECT_EQ(h, k.outH);

    // The casts cut the fraction off. For the landscape canvas in the portrait window the
    // rectangle runs from x 270 to 405, and from y 328.125 + 151.875 = 480 to 555.9375, which
    // becomes 555.
    const int x0 = static_cast<int>(k.offX + rx * k.scale), y0 = static_cast<int>(k.offY + ry * k.scale);
    const int x1 = static_cast<int>(k.offX + (rx + rw) * k.scale), y1 = static_cast<int>(k.offY + (ry + rh) * k.scale);
    EXPECT_TRUE(near(shot.at(x0 + 2, y0 + 2), kRed)) << shot.at(x0 + 2, y0 + 2);
    EXPECT_TRUE(near(shot.at(x1 - 3, y1 - 3), kRed)) << shot.at(x1 - 3, y1 - 3);
    // White just outside the left, right and top edges shows that the red hasn't spread beyond the
    // rectangle.
    EXPECT_TRUE(near(shot.at(x0 - 3, y0 + 2), kWhite)) << shot.at(x0 - 3, y0 + 2);
    EXPECT_TRUE(near(shot.at(x1 + 3, y1 - 3), kWhite)) << shot.at(x1 + 3, y1 - 3);
    EXPECT_TRUE(near(shot.at(x0 + 2, y0 - 3), kWhite)) << shot.at(x0 + 2, y0 - 3);
    // The canvas's own corners are paper; the bars beside it are black.
    EXPECT_TRUE(near(shot.at(static_cast<int>(k.offX) + 1, static_cast<int>(k.offY) + 1), kWhite));
    // Without a bar there is no black to probe, and an offset of 0 would put the probe at x = -3,
    // outside the picture.
    if (k.offX > 4) {
        EXPECT_TRUE(near(shot.at(static_cast<int>(k.offX) - 3, k.outH / 2), kBlack));
    }
    if (k.offY > 4) {
        EXPECT_TRUE(near(shot.at(k.outW / 2, static_cast<int>(k.offY) - 3), kBlack));
    }
}

// Two rows share the window's aspect and have no bars; the two crossed ones get bars above and
// below or at the sides. The lambda turns a row's name into the test's name, so names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Sdl, Letterbox,
    ::testing::Values(LetterboxCase{"PortraitCanvasInPortraitWindow", ScreenOrientation::Portrait, 1080, 1920, 540, 960,
                                    0.5f, 0, 0},
                      LetterboxCase{"LandscapeCanvasInLandscapeWindow", ScreenOrientation::LandscapeLeft, 1920, 1080,
                                    960, 540, 0.5f, 0, 0},
                      LetterboxCase{"LandscapeCanvasInPortraitWindow", ScreenOrientation::Portrait, 1920, 1080, 540,
                                    960, 0.28125f, 0, 328.125f},
                      LetterboxCase{"PortraitCanvasInLandscapeWindow", ScreenOrientation::LandscapeRight, 1080, 1920,
                                    960, 540, 0.28125f, 328.125f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlTest, ResizedWindowKeepsTheCanvasAspectCentred) {
    auto& sdl = open(ScreenOrientation::Portrait);
    sdl.resizeWindow(800, 800);
    auto list = canvas(1080, 1920, Color::white());
    list.commands.push_back(rect(0, 0, 1080, 960, Color::red()));  // the upper half
    const Shot shot = presentAndShoot(list);
    ASSERT_EQ(shot.width(), 800);
    ASSERT_EQ(shot.height(), 800);
    // 800 / 1920 scale: the canvas is 450 wide, from x 175 to 625.
    EXPECT_TRUE(near(shot.at(170, 200), kBlack));
    EXPECT_TRUE(near(shot.at(180, 200), kRed));
    EXPECT_TRUE(near(shot.at(620, 395), kRed));
    EXPECT_TRUE(near(shot.at(620, 405), kWhite));
    EXPECT_TRUE(near(shot.at(630, 600), kBlack));
    // The engine sizes the next canvas to the window it is shown in.
    ASSERT_TRUE(sdl.screenSize());
    EXPECT_FLOAT_EQ(sdl.screenSize()->x, 800);
    EXPECT_FLOAT_EQ(sdl.screenSize()->y, 800);
}

// One window goes through the whole list, so a step starts from the size the step before it left.
TEST_F(SdlTest, OrientationTurnsTheWindowAndAutoRotationKeepsIt) {
    auto& sdl = open(ScreenOrientation::LandscapeLeft);
    struct Step {
        ScreenOrientation to;
        int w, h;
    };
    // The order matters: AutoRotation follows a portrait step once and a landscape step once, and
    // must keep the size that was there. The other entries swap the sides, so a call that did
    // nothing would fail.
    const Step steps[] = {
        {ScreenOrientation::Portrait, 540, 960},           {ScreenOrientation::AutoRotation, 540, 960},
        {ScreenOrientation::LandscapeRight, 960, 540},     {ScreenOrientation::AutoRotation, 960, 540},
        {ScreenOrientation::PortraitUpsideDown, 540, 960}, {ScreenOrientation::LandscapeLeft, 960, 540},
    };
    int w = 0, h = 0;
    sdl.outputSize(w, h);
    EXPECT_EQ(w, 960);
    EXPECT_EQ(h, 540);
    for (const Step& s : steps) {
        sdl.setOrientation(s.to);
        // The canvas stays portrait throughout, so a change in the picture's size comes from the
        // window and not from what is drawn.
        const Shot shot = presentAndShoot(canvas(1080, 1920));
        EXPECT_EQ(shot.width(), s.w) << "orientation " << static_cast<int>(s.to);
        EXPECT_EQ(shot.height(), s.h) << "orientation " << static_cast<int>(s.to);
    }
}

// Fill cuts a rectangle at fill * width from its left edge, for solid rectangles and for images alike.
TEST_F(SdlTest, HorizontalFillDrawsTheLeftPartOnly) {
    open(ScreenOrientation::Portrait);
    // White pixels times the blue tint give plain blue, so the image passes are held to the same
    // expectations as the solid ones.
    const std::string png = writePng("white.png", 16, 16, {255, 255, 255, 255});
    for (const bool image : {false, true}) {
        for (const float fill : {0.0f, 0.25f, 0.5f, 1.0f}) {
            SCOPED_TRACE(std::string(image ? "image" : "solid") + " fill " + std::to_string(fill));
            auto list = canvas(1080, 1920, Color::white());
            auto c = rect(100, 100, 800, 200, Color{0, 0, 1, 1});  // pixels 50..450 x 50..150
            if (image) c.sprite = sprite(png, 16, 16);
            c.fill = fill;
            list.commands.push_back(c);
            const Shot shot = presentAndShoot(list);
            // A fill of 0.25 puts the edge at 50 + 100 = 150: blue at 147, white at 153.
            const int edge = 50 + static_cast<int>(400 * fill);
            const Rgba blue{0, 0, 255};
            // With a fill of 0 nothing is painted, and edge - 3 = 47 would lie left of the
            // rectangle.
            if (fill > 0) {
                EXPECT_TRUE(near(shot.at(52, 100), blue)) << shot.at(52, 100);
                EXPECT_TRUE(near(shot.at(edge - 3, 100), blue)) << shot.at(edge - 3, 100);
            }
            // With a fill of 1 the blue reaches 450, so the probe at 447 would be blue. For
            // smaller fills that probe shows that the paper stays bare up to the rectangle's far
            // end.
            if (fill < 1) {
                EXPECT_TRUE(near(shot.at(edge + 3, 100), kWhite)) << shot.at(edge + 3, 100);
                EXPECT_TRUE(near(shot.at(447, 100), kWhite)) << shot.at(447, 100);
            }
        }
    }
}

// The paper is black, so what remains is texel * tint * alpha. The half-transparent image at half
// alpha gives 255 * (128 / 255) * 0.5 = 64, and green under a tint of 0.5 gives 128. Alpha applied
// twice or left out would miss these values.
TEST_F(SdlTest, TintAndAlphaBlendOverWhatIsBelow) {
    open(ScreenOrientation::Portrait);
    const std::string opaque = writePng("opaque.png", 8, 8, {255, 255, 255, 255});
    const std::string half = writePng("half.png", 8, 8, {255, 255, 255, 128});
    const std::string green = writePng("green.png", 8, 8, {0, 255, 0, 255});
    struct Case {
        const char* name;
        std::string png;  // empty: a solid rectangle
        Color tint;
        Rgba expected;  // over black paper
    };
    const Case cases[] = {
        {"solid, half alpha", "", Color{1, 1, 1, 0.5f}, {128, 128, 128}},
        {"solid, colour", "", Color{1, 0.5f, 0, 1}, {255, 128, 0}},
        {"image, red tint", opaque, Color{1, 0, 0, 1}, {255, 0, 0}},
        {"image, half-transparent pixels", half, Color::white(), {128, 128, 128}},
        {"image, half-transparent pixels and half alpha", half, Color{1, 1, 1, 0.5f}, {64, 64, 64}},
        {"image, tint multiplies", green, Color{0.5f, 0.5f, 1, 1}, {0, 128, 0}},
        {"image, invisible", opaque, Color{1, 1, 1, 0}, {0, 0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto list = canvas(1080, 1920, Color::black());
        auto c = rect(200, 200, 400, 400, k.tint);
        // Without a sprite the command paints its colour as a plain rectangle.
        if (!k.png.empty()) c.sprite = sprite(k.png, 8, 8);
        list.commands.push_back(c);
        const Shot shot = presentAndShoot(list);
        // The square covers pixels 100 to 300 both ways, so this is its centre. The tolerance of 4
        // takes in a half that rounds to 127 or 128.
        EXPECT_TRUE(near(shot.at(200, 200), k.expected, 4)) << shot.at(200, 200);
    }
}

TEST_F(SdlTest, LaterCommandsPaintOverEarlierOnes) {
    open(ScreenOrientation::Portrait);
    auto list = canvas(1080, 1920, Color::white());
    // Black at 0.6 over white leaves 0.4 * 255 = 102, the grey expected in the corner.
    list.commands.push_back(rect(0, 0, 1080, 1920, Color::black().withAlpha(0.6f)));  // the dimmer of a panel
    // The card covers pixels 120..420 x 380..580. Painted before the dimmer it would come out grey
    // as well, so white at its centre proves the order.
    list.commands.push_back(rect(240, 760, 600, 400, Color::white()));                // its card
    const Shot shot = presentAndShoot(list);
    EXPECT_TRUE(near(shot.at(20, 20), {102, 102, 102}, 4)) << shot.at(20, 20);
    EXPECT_TRUE(near(shot.at(270, 480), kWhite)) << shot.at(270, 480);
}

TEST_F(SdlTest, RotationTurnsARectangleAboutItsCentre) {
    open(ScreenOrientation::Portrait);
    auto list = canvas(1080, 1920, Color::white());
    auto c = rect(340, 860, 400, 200, Color::red());  // centred at (540, 960): pixel (270, 480)
    // Before the turn the rectangle covers pixels 170..370 x 430..530, after it 220..320 x
    // 380..580. The two probes, 90 pixels below and 90 to the right of the centre, swap colours
    // between these states. A quarter turn covers the same area in either direction, so the result
    // doesn't depend on the sense of rotation.
    c.rotation = 90;
    list.commands.push_back(c);
    const Shot shot = presentAndShoot(list);
    EXPECT_TRUE(near(shot.at(270, 480 + 90), kRed)) << "turned upright, it reaches down";
    EXPECT_TRUE(near(shot.at(270 + 90, 480), kWhite)) << "and no longer reaches sideways";
}

TEST_F(SdlTest, NineSliceKeepsTheBordersAndStretchesTheMiddle) {
    open(ScreenOrientation::Portrait);
    // 30x30: a red frame 10 pixels wide around a green centre.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_RGBA32);
    // The whole surface is filled red first and the centre painted over it, which leaves the
    // frame.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    const SDL_Rect centre{10, 10, 10, 10};
    SDL_FillRect(s, &centre, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    const std::string png = path("frame.png");
    ASSERT_EQ(IMG_SavePNG(s, png.c_str()), 0);
    // The sprite below refers to the file by its path, so the surface isn't needed once the PNG is
    // written.
    SDL_FreeSurface(s);

    for (const bool sliced : {true, false}) {
        SCOPED_TRACE(sliced ? "sliced" : "stretched");
        auto spr = std::make_shared<engine::Sprite>();
        spr->path = png;
        spr->width = spr->height = 30;
        // The four borders are equal, so the test doesn't depend on which index stands for which
        // side.
        if (sliced) spr->border[0] = spr->border[1] = spr->border[2] = spr->border[3] = 10;
        auto list = canvas(1080, 1920, Color::white());
        // Unsliced, a third of the image spreads over a third of the rectangle: 400 / 3 is about
        // 133 pixels, so the red frame reaches to about x 183 and covers the probe at 70.
        auto c = rect(100, 100, 800, 200, Color::white());  // pixels 50..450 x 50..150; borders 5 pixels
        c.sprite = spr;
        list.commands.push_back(c);
        const Shot shot = presentAndShoot(list);
        const Rgba green{0, 255, 0};
        // 20 pixels in from the left: inside the centre when sliced, still in the stretched frame when not.
        EXPECT_EQ(near(shot.at(70, 100), green, 8), sliced) << shot.at(70, 100);
        // Two pixels below the top edge is red either way: inside the 5-pixel border when sliced,
        // inside a band of about 33 pixels when stretched.
        EXPECT_TRUE(near(shot.at(70, 52), kRed, 8)) << shot.at(70, 52);
    }
}

TEST_F(SdlTest, AStillScreenPresentsNothingUntilTheWindowNeedsItsPictureAgain) {
    auto& sdl = open();
    // The list is built afresh on each call, so two frames can match by what they contain but not
    // by being the same object.
    auto frame = [](Color c) {
        auto list = canvas(1080, 1920, Color::white());
        list.commands.push_back(rect(100, 100, 400, 400, c));
        list.commands.push_back(label("还剩 9 秒", 100, 600, 800, 120, 56));
        return list;
    };
    sdl.present(frame(Color::red()));
    for (int i = 0; i < 10; ++i) sdl.present(frame(Color::red()));
    EXPECT_EQ(sdl.presentedFrames(), 1u) << "the same frame again draws nothing";
    // This shot must not count as a new frame either: the count below goes from 1 to 2 with the
    // colour change alone.
    const Shot still = presentAndShoot(frame(Color::red()));
    EXPECT_TRUE(near(still.at(100, 100), Rgba{255, 0, 0})) << "and the picture is still the frame";
    sdl.present(frame(Color::rgb255(0, 0, 255)));
    EXPECT_EQ(sdl.presentedFrames(), 2u) << "one colour changed";
    // The window's picture is gone or changed: turned, uncovered, restored.
    sdl.resizeWindow(960, 540);
    // The commands equal those of the last call, so the resize alone accounts for the third frame.
    sdl.present(frame(Color::rgb255(0, 0, 255)));
    EXPECT_EQ(sdl.presentedFrames(), 3u);
    // Each event forces one more draw of an unchanged frame, taking the count from 3 to 5. poll()
    // has to run between the push and present(), so that the backend has read the event by then.
    for (Uint8 event : {Uint8(SDL_WINDOWEVENT_EXPOSED), Uint8(SDL_WINDOWEVENT_RESTORED)}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        // SDL copies the event into its queue, so the local one may go out of scope.
        SDL_PushEvent(&e);
        engine::InputFrame in;
        sdl.poll(in);
        sdl.present(frame(Color::rgb255(0, 0, 255)));
    }
    EXPECT_EQ(sdl.presentedFrames(), 5u);
    // A screen left alone for a long time keeps its labels: nothing was drawn, nothing aged.
    for (int i = 0; i < 600; ++i) sdl.present(frame(Color::rgb255(0, 0, 255)));
    EXPECT_EQ(sdl.presentedFrames(), 5u);
    EXPECT_EQ(sdl.cachedTextCount(), 1u);
}

// The software renderer draws at whole window pixels: a drift of less than one (the menu's scenery moves a
// pixel every third frame) leaves the window's picture as it is; a whole pixel, or any other change, draws.
TEST_F(SdlTest, AMoveOfLessThanAWindowPixelDrawsNothingOnTheSoftwareRenderer) {
    auto& sdl = open();  // 540 x 960: half a pixel a canvas unit
    if (sdl.rendererName() != "software") GTEST_SKIP() << "draws below the pixel: " << sdl.rendererName();
    auto frame = [](float y, Color c = Color::red()) {
        auto list = canvas(1080, 1920, Color::white());
        list.commands.push_back(rect(100, y, 400, 400, c));
        return list;
    };
    sdl.present(frame(100));
    for (float y : {100.3f, 100.6f, 100.9f}) sdl.present(frame(y));  // the top edge stays on pixel 50
    EXPECT_EQ(sdl.presentedFrames(), 1u);
    sdl.present(frame(101.2f));  // pixel 51
    EXPECT_EQ(sdl.presentedFrames(), 2u);
    sdl.present(frame(101.3f, Color::rgb255(0, 0, 255)));
    EXPECT_EQ(sdl.presentedFrames(), 3u) << "not a move: another colour";
    const Shot shot = presentAndShoot(frame(101.3f, Color::rgb255(0, 0, 255)));
    EXPECT_TRUE(near(shot.at(100, 60), Rgba{0, 0, 255})) << shot.at(100, 60);
}

// The software renderer keeps its frame and draws again only where commands changed: the menu's frames
// (drifting scenery, a dimmed panel, a chest that wiggles and swells, a label) come out pixel for pixel as a
// full redraw of the same frame, whether the frame changed all over, in one corner, or not at all.
TEST_F(SdlTest, DrawingOnlyWhatChangedGivesTheFullRedrawsPicture) {
    auto& sdl = open();
    if (sdl.rendererName() != "software") GTEST_SKIP() << "draws every frame whole: " << sdl.rendererName();
    const std::string art = std::string(MYTHQUIZ_CONTENT_DIR) + "/sprites/";
    const auto scenery = sprite(art + "scenery/scenery_1.png"), dim = sprite(art + "ui/dim.png");
    const auto card = sprite(art + "chest_panel/chest_card_portrait.png"),
               chest = sprite(art + "chest/chest_closed.png");
    auto frame = [&](int i) {
        auto list = canvas(1080, 1920, Color::white());
        const float drift = -1.3f * static_cast<float>(i / 2);  // every other frame: only the chest moves
        auto picture = [](const engine::SpriteRef& s, float x, float y, float w, float h) {
            auto c = rect(x, y, w, h, Color::white());
            c.sprite = s;
            return c;
        };
        list.commands.push_back(picture(scenery, -180.75f, drift, 1441.5f, 1922));
        list.commands.push_back(picture(scenery, -180.75f, drift + 1922, 1441.5f, 1922));
        list.commands.push_back(label("山海经小问答", 40, 271, 1000, 160, 96));
        auto shade = picture(dim, 0, 0, 1080, 1920);
        shade.color = Color{0, 0, 0, 0.6f};
        list.commands.push_back(shade);
        list.commands.push_back(picture(card, 70, 311, 940, 1300));
        const float swell = 1.0f + 0.01f * static_cast<float>(i % 5), turn = 0.3f * static_cast<float>(i % 3 - 1);
        auto box = picture(chest, 540 - 300 * swell, 861 - 300 / swell, 600 * swell, 600 / swell);
        box.rotation = turn;
        list.commands.push_back(box);
        return list;
    };
    // Once through to make the pictures' copies at the sizes that stay, as a menu's first frames do: the
    // screenshots below then draw with the same copies as the frames.
    for (int i = 0; i < 12; ++i) presentAndShoot(frame(i));
    int compared = 0;
    for (int i = 12; i < 24; ++i) {
        const uint64_t before = sdl.presentedFrames();
        const Shot full = presentAndShoot(frame(i));
        std::vector<uint8_t> shown;
        int w = 0, h = 0;
        ASSERT_TRUE(sdl.presentedPixels(shown, w, h));
        ASSERT_EQ(w, full.width());
        ASSERT_EQ(h, full.height());
        int wrong = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = &shown[(static_cast<size_t>(y) * w + x) * 3];
                const Rgba f = full.at(x, y);
                if (p[0] != f.r || p[1] != f.g || p[2] != f.b) {
                    if (wrong++ == 0) firstX = x, firstY = y;
                }
            }
        EXPECT_EQ(wrong, 0) << "frame " << i << ": first at " << firstX << "," << firstY;
        compared += sdl.presentedFrames() > before ? 1 : 0;
    }
    EXPECT_GE(compared, 8) << "most frames changed something";
}

}  // namespace
}  // namespace sdltest
