/*
 * Drives the simulated ad host by hand-set times and checks what it shows, which input it keeps
 * and what it answers. Requests go in through host.call; at() moves the host's clock and ticks the
 * engine, and an answer then travels through the engine's router to a probe component on the
 * AdEmpty node, which stores it. Input frames go straight to consume, which strips the events the
 * host keeps, so what is left is what the game would get. Draw lists are inspected the same way,
 * without a screen. The draw in SetUp must come before any tap, because taps are read against the
 * last canvas drawn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/simulated_host.h"
#include "engine/core/engine.h"
#include "engine/host/message_router.h"
#include "engine/serial/fields.h"
#include "game/ads/host_activity.h"

namespace {

using app::SimulatedHost;
using engine::InputFrame;
using engine::KeyAction;
using engine::PointerEvent;
using Overlay = SimulatedHost::Overlay;

// Stands in for the ad service: the node the host's answers are addressed to, with the handler they reach.
class RewardProbe : public engine::Component {
    MQ_COMPONENT(RewardProbe)
public:
    // Kept in order of arrival, so tests can tell a missing answer, a repeated one and the latest
    // one apart.
    std::vector<std::string> answers;
    void ReceiveRewardFromAndroid(std::string text) { answers.push_back(std::move(text)); }
    void fields(engine::serial::Fields& f) override {
        // Registers the method under the name the host's message carries; without it the answer
        // would reach the node but find no handler.
        f.handler("ReceiveRewardFromAndroid", this, &RewardProbe::ReceiveRewardFromAndroid);
    }
};

class SimulatedHostTest : public ::testing::Test {
public:
    engine::Engine engine;
    // Takes the engine's router by pointer, so engine has to stay declared above it: members are
    // built in declaration order and destroyed in reverse.
    SimulatedHost host{game::hostActivity(), &engine.router()};
    RewardProbe* probe = nullptr;
    double now = 0;

    void SetUp() override {
        probe = engine.createNode("AdEmpty")->addComponent<RewardProbe>();
        engine.setHost(&host);
        draw();  // the host reads taps against the canvas it last drew on
    }
    // Real time moves on; the frame after delivers whatever the host answered.
    void at(double t) {
        now = t;
        // The host advances before the engine ticks, so an answer that falls due at t is already
        // in the probe when at(t) returns. The tick is one sixtieth of a second however far t
        // jumps; the host's countdowns follow t, not the engine's time.
        host.advance(now);
        engine.tick(1.0 / 60);
    }
    // Returns just what the host drew, since the list starts empty. The size passed here also
    // becomes the canvas that later taps are read against.
    engine::render::DrawList draw(float w = 1080, float h = 1920) {
        engine::render::DrawList list;
        list.canvasWidth = w;
        list.canvasHeight = h;
        host.draw(list, now);
        return list;
    }
    static engine::Vec2 centre(engine::Rect r) { return {r.x + r.w / 2, r.y + r.h / 2}; }
    // Press and release share one frame and one position, so a single consume sees the whole tap.
    static InputFrame tap(engine::Vec2 p, int pointer = 0) {
        InputFrame in;
        in.pointer.push_back({PointerEvent::Type::Down, p, pointer});
        in.pointer.push_back({PointerEvent::Type::Up, p, pointer});
        return in;
    }
    std::vector<std::string> texts(const engine::render::DrawList& list) {
        std::vector<std::string> out;
        for (auto& c : list.commands)
            if (c.kind == engine::render::DrawKind::Text) out.push_back(c.text);
        return out;
    }
};

// The request is made at 0, so 4.9 is still inside the five-second countdown and 5.0 ends it. The
// jump to 20 shows that the finished video does not answer a second time.
TEST_F(SimulatedHostTest, RewardIsAnsweredOnlyAfterTheWholeCountdown) {
    host.call("ADShowReward", "heart");
    EXPECT_EQ(host.overlay(), Overlay::RewardVideo);
    at(4.9);
    EXPECT_TRUE(probe->answers.empty());
    EXPECT_EQ(host.overlay(), Overlay::RewardVideo);
    at(5.0);
    EXPECT_EQ(probe->answers, std::vector<std::string>{"Reward"});
    EXPECT_EQ(host.overlay(), Overlay::None);
    at(20);
    EXPECT_EQ(probe->answers.size(), 1u);
}

TEST_F(SimulatedHostTest, RewardCountdownIsDrawnOverADimmedScreen) {
    host.call("ADShowReward", "heart");
    auto first = draw();
    ASSERT_FALSE(first.commands.empty());
    // The dimming has to be the first command, or it would cover the texts drawn before it.
    const auto& dim = first.commands.front();
    EXPECT_EQ(dim.x, 0);
    EXPECT_EQ(dim.y, 0);
    EXPECT_EQ(dim.w, 1080);
    EXPECT_EQ(dim.h, 1920);
    EXPECT_NEAR(dim.color.a, 0.6f, 1e-4);
    EXPECT_EQ(dim.color.r, 0);
    auto t = texts(first);
    EXPECT_NE(std::find(t.begin(), t.end(), "广告视频播放中"), t.end());
    EXPECT_NE(std::find(t.begin(), t.end(), "5 秒后获得奖励"), t.end());
    EXPECT_NE(std::find(t.begin(), t.end(), "关闭"), t.end());
    // 5 - 4.2 leaves 0.8 seconds, which is shown as 1: the remaining time is rounded up, so the
    // text does not reach 0 while the video still plays.
    at(4.2);
    t = texts(draw());
    EXPECT_NE(std::find(t.begin(), t.end(), "1 秒后获得奖励"), t.end());
}

TEST_F(SimulatedHostTest, CloseControlIsLargeAndAnswersFailAtOnce) {
    // Same size as the canvas drawn in SetUp, so the centre of this rectangle is where the host
    // looks for the control.
    const auto close = SimulatedHost::closeRect(1080, 1920);
    EXPECT_GE(close.w, 140);
    EXPECT_GE(close.h, 140);
    host.call("ADShowReward", "heart");
    at(1);
    InputFrame in = tap(centre(close));
    EXPECT_TRUE(host.consume(in));
    EXPECT_TRUE(in.pointer.empty());
    EXPECT_EQ(host.overlay(), Overlay::None);
    // Closing alone delivers nothing to the probe; the answer arrives with the next tick, here far
    // ahead of the five seconds.
    at(1.02);
    ASSERT_EQ(probe->answers.size(), 1u);
    EXPECT_NE(probe->answers[0].find("fail"), std::string::npos);
    at(10);  // the countdown it was closed in never answers later
    EXPECT_EQ(probe->answers.size(), 1u);
}

TEST_F(SimulatedHostTest, CloseNeedsPressAndReleaseOnTheControl) {
    const auto close = SimulatedHost::closeRect(1080, 1920);
    host.call("ADShowReward", "heart");
    InputFrame in;
    // The press lands away from the control and just the release is on it, as when a finger slides
    // there, so the video must stay open.
    in.pointer.push_back({PointerEvent::Type::Down, {10, 10}, 0});
    in.pointer.push_back({PointerEvent::Type::Up, centre(close), 0});
    host.consume(in);
    EXPECT_EQ(host.overlay(), Overlay::RewardVideo);
}

TEST_F(SimulatedHostTest, ModalOverlayTakesEveryPointerEventUntilItGoes) {
    InputFrame idle = tap({500, 500});
    EXPECT_FALSE(host.consume(idle));
    EXPECT_EQ(idle.pointer.size(), 2u);

    host.call("ADShowReward", "heart");
    InputFrame in = tap({500, 1700});
    in.pointer.push_back({PointerEvent::Type::Move, {20, 20}, 0});
    // Pointer 1 goes down during the video and is deliberately not lifted here, which sets up the
    // late release below.
    in.pointer.push_back({PointerEvent::Type::Down, {30, 30}, 1});
    EXPECT_TRUE(host.consume(in));
    EXPECT_TRUE(in.pointer.empty());
    EXPECT_EQ(host.overlay(), Overlay::RewardVideo);

    // The finger that went down on the video lifts after it ended: that release is not the game's either.
    at(5);
    ASSERT_EQ(host.overlay(), Overlay::None);
    InputFrame after;
    after.pointer.push_back({PointerEvent::Type::Up, {30, 30}, 1});
    after.pointer.push_back({PointerEvent::Type::Down, {40, 40}, 0});
    host.consume(after);
    // The host remembers by pointer id which presses it took: the release of pointer 1 is removed,
    // while the new press of pointer 0 goes through to the game.
    ASSERT_EQ(after.pointer.size(), 1u);
    EXPECT_EQ(after.pointer[0].pointer, 0);
}

TEST_F(SimulatedHostTest, SecondRewardWhileOnePlaysFailsAtOnceAndTheFirstGoesOn) {
    host.call("ADShowReward", "heart");
    at(1);
    host.call("ADShowReward", "time");
    at(1.02);
    ASSERT_EQ(probe->answers.size(), 1u);
    EXPECT_NE(probe->answers[0].find("fail"), std::string::npos);
    // The first video still ends five seconds after its own start at 0, so the refused request at
    // 1 neither restarted nor cancelled its countdown.
    at(5);
    EXPECT_EQ(probe->answers.back(), "Reward");
}

TEST_F(SimulatedHostTest, BackKeyClosesTheVideoLikeTheControl) {
    host.call("ADShowReward", "heart");
    InputFrame in;
    in.keys = {KeyAction::Screenshot, KeyAction::Back};
    EXPECT_TRUE(host.consume(in));
    // Back is used up by the video, but the screenshot key stays in the frame for the game, unlike
    // pointer events, which are all taken.
    EXPECT_EQ(in.keys, std::vector<KeyAction>{KeyAction::Screenshot});
    at(0.1);
    ASSERT_EQ(probe->answers.size(), 1u);
    EXPECT_NE(probe->answers[0].find("fail"), std::string::npos);
}

// One row per card: the host method that asks for it, the overlay it should bring up and the title
// it should draw.
struct CardCase {
    const char* method;
    Overlay kind;
    const char* title;
};

class CardTest : public SimulatedHostTest, public ::testing::WithParamInterface<CardCase> {};

// Asked for (`--show-ads`, the debug panel's switch), each request brings up its card.
class ShownCardTest : public CardTest {
    void SetUp() override {
        // The base set-up runs first, as it creates the probe and makes the first draw.
        CardTest::SetUp();
        host.setShowAds(true);
    }
};

TEST_P(CardTest, ByDefaultARequestIsANoteInACornerThatTakesNothingAndHoldsNothing) {
    const CardCase& c = GetParam();
    at(3);
    host.call(c.method);
    EXPECT_EQ(host.overlay(), Overlay::None);
    EXPECT_FALSE(host.holdsGame());
    EXPECT_EQ(host.note(), c.kind);
    const auto list = draw(1920, 1080);
    auto t = texts(list);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0], std::string(c.title) + "（未显示）");
    // Small and in the corner: nothing dims the screen.
    const engine::Rect note = SimulatedHost::noteRect(1920, 1080);
    for (const auto& cmd : list.commands) {
        EXPECT_GE(cmd.x, note.x);
        EXPECT_GE(cmd.y, note.y);
        // Two percent of the canvas, 41472 square units here, so a full-screen dimming rectangle
        // would fail.
        EXPECT_LE(cmd.w * cmd.h, 0.02f * 1920 * 1080);
    }
    InputFrame in = tap({1900, 1070});
    EXPECT_FALSE(host.consume(in)) << "a tap even on the note is the game's";
    EXPECT_EQ(in.pointer.size(), 2u);
    at(3.9);
    EXPECT_EQ(host.note(), c.kind);
    // Asked for at 3, the note is still there at 3.9 and gone at 4.0.
    at(4.0);
    EXPECT_EQ(host.note(), Overlay::None) << "gone after a second";
    EXPECT_TRUE(draw().commands.empty());
}

TEST_P(ShownCardTest, ShowsItsTitleAndGoesByItself) {
    const CardCase& c = GetParam();
    at(3);
    host.call(c.method);
    EXPECT_EQ(host.overlay(), c.kind);
    auto t = texts(draw(1920, 1080));
    EXPECT_NE(std::find(t.begin(), t.end(), c.title), t.end());
    // A card asked for at 3 lasts two seconds: present at 4.9, gone at 5.0.
    at(4.9);
    EXPECT_EQ(host.overlay(), c.kind);
    at(5.0);
    EXPECT_EQ(host.overlay(), Overlay::None);
    EXPECT_TRUE(draw().commands.empty());
    EXPECT_TRUE(probe->answers.empty());  // cards answer nothing
}

TEST_P(ShownCardTest, TapAnywhereDismissesAndIsNotPassedOn) {
    host.call(GetParam().method);
    EXPECT_TRUE(host.holdsGame());
    InputFrame in = tap({5, 5});
    EXPECT_TRUE(host.consume(in));
    EXPECT_TRUE(in.pointer.empty());
    EXPECT_EQ(host.overlay(), Overlay::None);
    EXPECT_FALSE(host.holdsGame());
}

TEST_P(ShownCardTest, ThrowingHostShowsNothingButLogsTheCall) {
    host.setThrows(GetParam().method);
    host.call(GetParam().method);
    EXPECT_EQ(host.overlay(), Overlay::None);
    // The call is logged even though it throws inside the host, and the exception does not reach
    // the test.
    ASSERT_EQ(host.calls().size(), 1u);
    EXPECT_EQ(host.calls()[0].method, GetParam().method);
}

// Shared by both suites, so a card added here is checked as a corner note and as a shown card.
const auto kCards = ::testing::Values(CardCase{"ADShowChaPing", Overlay::Interstitial, "插屏广告"},
                                      CardCase{"ADShowNative", Overlay::Native, "原生广告"},
                                      CardCase{"ADShowKaiPing", Overlay::Splash, "开屏广告"});
INSTANTIATE_TEST_SUITE_P(Cards, CardTest, kCards);
INSTANTIATE_TEST_SUITE_P(Cards, ShownCardTest, kCards);

TEST_F(SimulatedHostTest, VideoOverACardTakesInputFirst) {
    host.setShowAds(true);
    host.call("ADShowNative");
    host.call("ADShowReward", "heart");
    EXPECT_EQ(host.overlay(), Overlay::RewardVideo);
    // The same tap would dismiss a card on its own; with the video on top it is swallowed and the
    // video stays.
    InputFrame in = tap({5, 5});
    host.consume(in);
    EXPECT_EQ(host.overlay(), Overlay::RewardVideo);  // the tap closed neither
}

TEST_F(SimulatedHostTest, KeepsALogOfCallsThatReachedIt) {
    at(2);
    host.call("ADShowBanner");
    host.call("ADShowReward", "heart");
    host.call("NoSuchMethod");
    host.setPresent(false);
    host.call("ADShowChaPing");
    // Four calls leave two entries: a method the host does not have and a call made while it is
    // absent are not logged.
    ASSERT_EQ(host.calls().size(), 2u);
    EXPECT_EQ(host.calls()[0].method, "ADShowBanner");
    EXPECT_FALSE(host.calls()[0].arg.has_value());
    EXPECT_EQ(host.calls()[1].method, "ADShowReward");
    EXPECT_EQ(host.calls()[1].arg, std::optional<std::string>("heart"));
    EXPECT_DOUBLE_EQ(host.calls()[1].at, 2);
}

TEST_F(SimulatedHostTest, ReportsThePlatformNameItIsGiven) {
    host.setField("platformName", "OPPO");
    EXPECT_EQ(host.staticString("platformName"), std::optional<std::string>("OPPO"));
}

}  // namespace
