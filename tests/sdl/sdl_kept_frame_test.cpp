// The software renderer's kept frame: the window's own surface, drawn again only where something changed;
// the pictures it turns itself, held to SDL's own turning; pictures laid edge to edge stepping together.
#include "tests/sdl/sdl_fixture.h"

namespace sdltest {
namespace {

using engine::Color;

const Rgba kWhite{255, 255, 255}, kRed{255, 0, 0}, kBlue{0, 0, 255};

// What the window shows beside a screenshot (a full redraw): the pixels that differ.
int differingFromFullRedraw(platform::sdl::SdlPlatform& sdl, const Shot& full) {
    std::vector<uint8_t> shown;
    int w = 0, h = 0;
    if (!sdl.presentedPixels(shown, w, h) || w != full.width() || h != full.height()) return -1;
    int wrong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &shown[(static_cast<size_t>(y) * w + x) * 3];
            const Rgba f = full.at(x, y);
            wrong += p[0] != f.r || p[1] != f.g || p[2] != f.b;
        }
    return wrong;
}

struct TurnCase {
    const char* name;
    float angle;  // degrees, clockwise
    float w, h;   // canvas units (half a window pixel each)
    Color tint;   // colour and alpha the picture is drawn with
};

class TurnedPicture : public SdlTest, public ::testing::WithParamInterface<TurnCase> {};

// A turned picture comes out as SDL's own turning draws it (its renderer on a surface of the window's
// size, the file at its own size): a pixel counts as different only when none of its 3x3 neighbours in the
// other picture is within 10 %, as the GPU tour compares renderers.
TEST_P(TurnedPicture, ComesOutAsSdlTurnsIt) {
    const TurnCase& k = GetParam();
    auto& sdl = open();
    if (sdl.rendererName() != "software") GTEST_SKIP() << "turned by the GPU: " << sdl.rendererName();
    const std::string file = std::string(MYTHQUIZ_CONTENT_DIR) + "/sprites/chest/chest_closed.png";
    auto list = canvas(1080, 1920, Color::white());
    auto c = rect(540 - k.w / 2, 900 - k.h / 2, k.w, k.h, k.tint);
    c.sprite = sprite(file);
    c.rotation = k.angle;
    list.commands.push_back(c);
    // The first frames decode the picture; what stays is drawn the same every frame after.
    for (int i = 0; i < 3; ++i) presentAndShoot(list);
    const Shot ours = presentAndShoot(list);

    SDL_Surface* ref = SDL_CreateRGBSurfaceWithFormat(0, ours.width(), ours.height(), 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(ref, nullptr);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(ref);
    ASSERT_NE(r, nullptr);
    SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
    SDL_RenderClear(r);
    SDL_Texture* t = IMG_LoadTexture(r, file.c_str());
    ASSERT_NE(t, nullptr);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(v * 255)); };
    SDL_SetTextureColorMod(t, byte(k.tint.r), byte(k.tint.g), byte(k.tint.b));
    SDL_SetTextureAlphaMod(t, byte(k.tint.a));
    const SDL_FRect d{c.x * 0.5f, c.y * 0.5f, c.w * 0.5f, c.h * 0.5f};
    ASSERT_EQ(SDL_RenderCopyExF(r, t, nullptr, &d, k.angle, nullptr, SDL_FLIP_NONE), 0);
    SDL_RenderFlush(r);
    auto refAt = [ref](int x, int y) {
        const uint8_t* p = static_cast<uint8_t*>(ref->pixels) + y * ref->pitch + x * 4;
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    // Inside the picture (two pixels from its edge, where the two smooth the edge each its own way) nearly
    // every pixel matches (its own lines' edges are smoothed differently too); the inked rectangles agree to
    // a pixel.
    auto paper = [](Rgba c) { return near(c, kWhite, 8); };
    int differing = 0, inside = 0;
    SDL_Rect oursBox{0, 0, 0, 0}, refBox{0, 0, 0, 0};
    auto grow = [](SDL_Rect& b, int x, int y) {
        const SDL_Rect p{x, y, 1, 1};
        if (b.w == 0)
            b = p;
        else
            SDL_UnionRect(&b, &p, &b);
    };
    for (int y = 2; y + 2 < ours.height(); ++y)
        for (int x = 2; x + 2 < ours.width(); ++x) {
            const Rgba o = ours.at(x, y);
            if (!paper(o)) grow(oursBox, x, y);
            if (!paper(refAt(x, y))) grow(refBox, x, y);
            bool edge = false;
            for (int dy = -2; dy <= 2 && !edge; ++dy)
                for (int dx = -2; dx <= 2 && !edge; ++dx)
                    edge = paper(ours.at(x + dx, y + dy)) || paper(refAt(x + dx, y + dy));
            if (edge) continue;
            ++inside;
            bool close = false;
            for (int dy = -1; dy <= 1 && !close; ++dy)
                for (int dx = -1; dx <= 1 && !close; ++dx) close = near(o, refAt(x + dx, y + dy), 26);
            differing += !close;
        }
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(ref);
    EXPECT_GT(inside, static_cast<int>(k.w * k.h / 4 * 0.4f)) << "the picture is drawn";
    EXPECT_LT(differing, inside / 25 + 1) << differing << " of " << inside << " pixels inside the picture differ";
    EXPECT_LE(std::abs(oursBox.x - refBox.x), 1);
    EXPECT_LE(std::abs(oursBox.y - refBox.y), 1);
    EXPECT_LE(std::abs(oursBox.w - refBox.w), 2);
    EXPECT_LE(std::abs(oursBox.h - refBox.h), 2);
}

INSTANTIATE_TEST_SUITE_P(Sdl, TurnedPicture,
                         ::testing::Values(TurnCase{"AFewDegreesAtItsSize", 4.5f, 640, 640, Color::white()},
                                           TurnCase{"TheOtherWaySwollen", -6.0f, 672, 614, Color::white()},
                                           TurnCase{"QuarterTurnSmall", 90.0f, 300, 200, Color::white()},
                                           TurnCase{"TintedAndHalfSeeThrough", 33.0f, 500, 500,
                                                    Color{1.0f, 0.6f, 0.4f, 0.5f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two strips one below the other (or beside it), drifting together by less than a pixel a frame at a scale
// where their seam falls between pixels: each frame shows them meeting with no paper between and no
// overlap, the pair steps in the same frame (so a frame is presented only when the first strip reaches
// another pixel), and the parts drawn again give the full redraw's picture.
TEST_F(SdlTest, PicturesLaidEdgeToEdgeStepAPixelTogetherWithoutASeam) {
    if (open().rendererName() != "software") GTEST_SKIP() << "draws below the pixel: " << open().rendererName();
    const auto red = sprite(writePng("red.png", 16, 16, Rgba{255, 0, 0, 255}), 16, 16),
               blue = sprite(writePng("blue.png", 16, 16, Rgba{0, 0, 255, 255}), 16, 16);
    for (const bool across : {false, true})
        for (const bool firstAfter : {false, true}) {
            SCOPED_TRACE(std::string(across ? "side by side" : "one below the other") +
                         (firstAfter ? ", the first drawn beyond the second" : ""));
            auto& sdl = open();  // 540 x 960: half a pixel a canvas unit
            // An odd number of units: half a pixel over, so that rounded one by one the strips would step
            // in different frames.
            const float length = across ? 601 : 1001, base = firstAfter ? (across ? 500.0f : 900.0f) : 0.0f;
            const long half = std::lround(length * 0.5f);
            auto frame = [&](float drift) {
                auto list = canvas(1080, 1920, Color::white());
                auto strip = [&](const engine::SpriteRef& picture, float along) {
                    auto c = across ? rect(along, 0, length, 1920, Color::white())
                                    : rect(0, along, 1080, length, Color::white());
                    c.sprite = picture;
                    return c;
                };
                const float first = base + drift;
                list.commands.push_back(strip(red, first));
                list.commands.push_back(strip(blue, firstAfter ? first - length : first + length));
                return list;
            };
            for (int i = 0; i < 6; ++i) presentAndShoot(frame(-0.3f * static_cast<float>(i)));  // copies made
            long lastPixel = std::lround((base - 0.3f * 5) * 0.5f);
            uint64_t presented = sdl.presentedFrames();
            for (int i = 6; i < 30; ++i) {
                const float drift = -0.3f * static_cast<float>(i);
                sdl.present(frame(drift));
                const long pixel = std::lround((base + drift) * 0.5f);
                if (pixel != lastPixel) ++presented;
                lastPixel = pixel;
                EXPECT_EQ(sdl.presentedFrames(), presented) << "frame " << i;
                Shot full;
                ASSERT_TRUE(sdl.saveScreenshot(path("full.png")));
                ASSERT_TRUE(full.load(path("full.png")));
                EXPECT_EQ(differingFromFullRedraw(sdl, full), 0) << "frame " << i;
                // The seam, with the first strip at its rounded place: the last pixel of the one, the first
                // of the other.
                const int seam = static_cast<int>(firstAfter ? pixel : pixel + half);
                auto at = [&](int along) { return across ? full.at(along, 480) : full.at(270, along); };
                EXPECT_TRUE(near(at(seam - 1), firstAfter ? kBlue : kRed, 0)) << "frame " << i << " " << at(seam - 1);
                EXPECT_TRUE(near(at(seam), firstAfter ? kRed : kBlue, 0)) << "frame " << i << " " << at(seam);
            }
            EXPECT_GE(presented, 4u);
        }
}

// The window's surface is the kept frame: a window resized between two frames has a new one, drawn whole
// (not only where the frame changed), and after a lost device (the turned pictures' pixels and texture let
// go with every other texture) the frames are drawn again complete.
TEST_F(SdlTest, ANewWindowSurfaceOrALostDeviceDrawsTheNextFrameWhole) {
    auto& sdl = open();
    if (sdl.rendererName() != "software") GTEST_SKIP() << "draws every frame whole: " << sdl.rendererName();
    const auto chest = sprite(std::string(MYTHQUIZ_CONTENT_DIR) + "/sprites/chest/chest_closed.png");
    auto frame = [&](float turn) {
        auto list = canvas(1080, 1920, Color::white());
        list.commands.push_back(rect(0, 0, 1080, 600, Color::red()));
        auto c = rect(300, 900, 480, 480, Color::white());
        c.sprite = chest;
        c.rotation = turn;
        list.commands.push_back(c);
        return list;
    };
    for (int i = 0; i < 4; ++i) presentAndShoot(frame(static_cast<float>(i)));
    sdl.resizeWindow(600, 800);
    Shot full = presentAndShoot(frame(5));
    ASSERT_EQ(full.width(), 600);
    EXPECT_EQ(differingFromFullRedraw(sdl, full), 0) << "after the resize";
    EXPECT_TRUE(near(full.at(300, 50), kRed)) << full.at(300, 50);

    presentAndShoot(frame(7));
    SDL_Event e{};
    e.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&e);
    engine::InputFrame in;
    sdl.poll(in);
    const uint64_t presented = sdl.presentedFrames();
    for (const float turn : {7.0f, 8.0f, 9.5f}) {
        full = presentAndShoot(frame(turn));
        EXPECT_EQ(differingFromFullRedraw(sdl, full), 0) << "after the reset, turned " << turn;
    }
    EXPECT_EQ(sdl.presentedFrames(), presented + 3) << "the same list is drawn again after the reset, not skipped";
    EXPECT_TRUE(near(full.at(300, 50), kRed)) << full.at(300, 50);
}

}  // namespace
}  // namespace sdltest
