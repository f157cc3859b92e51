// The endless background: two strips leapfrogging so that, whatever the frame length, they lie one directly
// below the other over the view; and the menu's own band scrolled for a minute without a seam or a gap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "app/world.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/serial/fields.h"
#include "engine/ui/graphics.h"
#include "engine/ui/ui_system.h"
#include "game/presentation/infinite_scroll.h"
#include "platform/headless/headless_platform.h"

namespace {

using engine::Node;
using engine::RectTransform;

constexpr double kFrame = 1.0 / 60;

// A band of two strips built in code; the strips start away from where the scroller places them.
class Band {
public:
    Band(float height, float speed, bool stretched = false) {
        engine::ui::UiSystem::install(engine);
        Node* canvas = engine.createNode("Canvas");
        canvas->addComponent<engine::ui::Canvas>();
        Node* band = engine.createNode("Band", canvas);
        band->rect().sizeDelta = {200, height};
        for (Node** strip : {&first, &second}) {
            *strip = engine.createNode(strip == &first ? "Strip1" : "Strip2", band);
            (*strip)->rect().anchoredPosition = {37, 500};
            (*strip)->rect().sizeDelta = {200, height};
            if (stretched) {
                // Stretched to the band's height by its anchors: sizeDelta then says nothing about the height.
                (*strip)->rect().anchorMin = {0.5f, 0};
                (*strip)->rect().anchorMax = {0.5f, 1};
                (*strip)->rect().sizeDelta = {200, 0};
            }
        }
        scroll = engine.createNode("Scroller")->addComponent<game::InfiniteScroll>();
        scroll->runway1 = &first->rect();
        scroll->runway2 = &second->rect();
        scroll->speed = speed;
    }
    void tick(double seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.tick(seconds);
    }
    float y1() const { return first->rect().anchoredPosition.y; }
    float y2() const { return second->rect().anchoredPosition.y; }
    float imageHeight() const { return engine::serial::reflect(*scroll).find("imageHeight")->ref.get().get<float>(); }

    engine::Engine engine;
    Node* first = nullptr;
    Node* second = nullptr;
    game::InfiniteScroll* scroll = nullptr;
};

TEST(InfiniteScroll, MeasuresTheFirstStripAsLaidOutOnceAndPlacesBothStrips) {
    Band band(300, 0, /*stretched=*/true);
    band.tick(kFrame);
    EXPECT_FLOAT_EQ(band.imageHeight(), 300);
    EXPECT_EQ(band.first->rect().anchoredPosition, (engine::Vec2{0, 0}));
    EXPECT_EQ(band.second->rect().anchoredPosition, (engine::Vec2{0, -300}));
    // A later change of size is not noticed.
    band.first->parent()->rect().sizeDelta.y = 50;
    band.tick(kFrame);
    EXPECT_FLOAT_EQ(band.imageHeight(), 300);
}

// A stalled frame (clamped to 1/3 s of game time) that carries the band k heights at once must leave the
// same picture as the same distance scrolled in ordinary frames, in every phase of the leapfrog.
struct LongFrame {
    int framesBefore;  // ordinary frames first: which strip is on top, and how far up
    float heights;     // how far the stalled frame moves the band, in strip heights
    friend void PrintTo(const LongFrame& c, std::ostream* os) {
        *os << c.heights << " heights after " << c.framesBefore << " frames";
    }
};

class InfiniteScrollLongFrame : public ::testing::TestWithParam<LongFrame> {};

TEST_P(InfiniteScrollLongFrame, LeavesTheStripsAsOrdinaryFramesWould) {
    const LongFrame c = GetParam();
    constexpr float h = 100;
    const float speed = c.heights * h * 3;
    Band stalled(h, speed), smooth(h, speed);
    stalled.tick(kFrame, c.framesBefore);
    smooth.tick(kFrame, c.framesBefore);
    stalled.tick(1.0);        // a one-second stall: 1/3 s of game time
    smooth.tick(kFrame, 20);  // the same 1/3 s in ordinary frames

    EXPECT_NEAR(stalled.y1(), smooth.y1(), 0.01);
    EXPECT_NEAR(stalled.y2(), smooth.y2(), 0.01);
    // One directly below the other, the upper one below a full height: together they cover the view.
    EXPECT_NEAR(std::fabs(stalled.y1() - stalled.y2()), h, 0.01);
    EXPECT_LT(std::max(stalled.y1(), stalled.y2()), h);
    EXPECT_GE(std::max(stalled.y1(), stalled.y2()), 0);
}

INSTANTIATE_TEST_SUITE_P(Decor, InfiniteScrollLongFrame,
                         ::testing::Values(LongFrame{0, 0.73f}, LongFrame{3, 1.37f}, LongFrame{11, 1.37f},
                                           // Strip2 on top, high enough that one leapfrog leaves Strip1 a
                                           // full height up
                                           LongFrame{25, 1.37f}, LongFrame{18, 1.9f}, LongFrame{5, 1.9f},
                                           LongFrame{13, 2.6f}, LongFrame{2, 3.9f}, LongFrame{17, 3.9f},
                                           LongFrame{7, 10.3f}, LongFrame{29, 10.3f}));

TEST(InfiniteScroll, NegativeAndNonFiniteMovesAreNeverWrapped) {
    Band down(100, -900);
    down.tick(kFrame);
    down.tick(1.0);  // 300 down in one frame
    EXPECT_NEAR(down.y1(), -315, 0.01);
    EXPECT_NEAR(down.y2(), -415, 0.01);

    // A speed no strip can follow must not hang the frame in the leapfrog.
    Band wild(100, INFINITY);
    wild.tick(kFrame, 3);
    EXPECT_FALSE(std::isfinite(wild.y1()));
}

// The menu's own band: a minute of frames, and in every one the two strips' drawn rectangles meet and
// together cover the whole screen. Both strips move by the same step each frame, but their positions round
// differently, so they drift apart by a few hundredths of a unit until the next leapfrog sets one exactly a
// height from the other again; half a unit is a quarter of a pixel on a phone.
TEST(InfiniteScroll, TheMenusBandCoversTheScreenForAMinute) {
    platform::headless::HeadlessPlatform screen;
    engine::Engine engine;
    std::string error;
    ASSERT_TRUE(app::setupWorld(engine, {}, error)) << error;
    engine.setPlatform(&screen);
    ASSERT_TRUE(engine.scenes().loadNow(engine, engine.scenes().indexOf("Init")));
    auto* scroll = engine.findComponent<game::InfiniteScroll>();
    ASSERT_NE(scroll, nullptr);
    ASSERT_GT(scroll->speed, 0) << "the menu's band scrolls up";
    auto* ui = engine::ui::UiSystem::of(engine);
    const engine::Rect screenRect = ui->layoutRect(*engine.findNode("/Canvas"));

    float travelled = 0;
    float last = 0;
    for (int frame = 0; frame < 3600; ++frame) {
        screen.advance(kFrame);
        engine.tick(kFrame);
        const engine::Rect a = ui->layoutRect(scroll->runway1->node());
        const engine::Rect b = ui->layoutRect(scroll->runway2->node());
        const engine::Rect& lower = a.y < b.y ? a : b;
        const engine::Rect& upper = a.y < b.y ? b : a;
        ASSERT_NEAR(lower.y + lower.h, upper.y, 0.5) << "seam at frame " << frame;
        ASSERT_LE(lower.y, screenRect.y) << "gap at the bottom at frame " << frame;
        ASSERT_GE(upper.y + upper.h, screenRect.y + screenRect.h) << "gap at the top at frame " << frame;
        ASSERT_LE(a.x, screenRect.x);
        ASSERT_GE(a.x + a.w, screenRect.x + screenRect.w);
        const float y = scroll->runway1->anchoredPosition.y;
        if (frame > 0 && y > last) travelled += y - last;
        last = y;
    }
    EXPECT_GT(travelled, scroll->speed * 50) << "the band moved all minute";
}

}  // namespace
