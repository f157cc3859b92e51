// An unlock button on the desktop, the whole way a player meets it: the ad service's dialog, the simulated
// host's pretend video over everything, and the unlock once the video has been watched to the end.
#include <gtest/gtest.h>

#include <string>

#include "app/simulated_host.h"
#include "app/world.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/store/store.h"
#include "engine/ui/ui_system.h"
#include "game/ads/ad_service.h"
#include "game/ads/host_activity.h"
#include "platform/headless/headless_platform.h"

namespace {

using app::SimulatedHost;
using engine::PointerEvent;

constexpr double kFrame = 1.0 / 60;
const std::string kDialog = "/AdEmpty/CustomCanvas/Panel/RewardDialog";

// The desktop player's frame without a window: the host's overlay takes its input first, the game the rest.
class Desktop {
public:
    Desktop() {
        std::string error;
        EXPECT_TRUE(app::setupWorld(engine, {}, error)) << error;
        engine.setPlatform(&screen);
        engine.setHost(&host);
        const int index =
            engine.scenes().addScene({"unlock_menu", MYTHQUIZ_TEST_DIR "/scenarios/ads/unlock_menu.json"});
        EXPECT_TRUE(engine.scenes().loadNow(engine, index));
        frame();
    }
    ~Desktop() { engine.setHost(nullptr); }

    void frame(engine::InputFrame input = {}) {
        engine::render::DrawList list;
        list.canvasWidth = 1080;
        list.canvasHeight = 1920;
        host.draw(list, now);  // the host reads taps against what it last drew
        host.consume(input);
        for (auto& p : input.pointer) engine.pendingInput().pointer.push_back(p);
        now += kFrame;
        screen.advance(kFrame);
        host.advance(now);
        engine.tick(kFrame);
    }
    void tapAt(engine::Vec2 at) {
        engine::InputFrame in;
        in.pointer.push_back({PointerEvent::Type::Down, at, 0});
        in.pointer.push_back({PointerEvent::Type::Up, at, 0});
        frame(in);
    }
    void tap(const std::string& path) { tapAt(engine::ui::UiSystem::of(engine)->screenCenter(*engine.findNode(path))); }
    void wait(double seconds) {
        for (double end = now + seconds; now < end - 1e-9;) frame();
    }
    bool shown(const std::string& path) const { return engine.findNode(path)->activeInHierarchy(); }
    float timeScale() const { return engine.time().timeScale(); }

    platform::headless::HeadlessPlatform screen;
    engine::Engine engine;
    SimulatedHost host{game::hostActivity(), &engine.router()};
    double now = 0;
};

TEST(DesktopReward, DialogThenThePretendVideoThenTheUnlock) {
    Desktop d;
    ASSERT_TRUE(game::AdEmpty::Instance->AdTag) << "the shipped service sends videos to the host";
    d.tap("/Canvas/Cards/Game4/Lock");
    ASSERT_TRUE(d.shown(kDialog));
    EXPECT_EQ(d.host.overlay(), SimulatedHost::Overlay::None);

    d.tap(kDialog + "/Button_Yes");
    EXPECT_FALSE(d.shown(kDialog));
    EXPECT_EQ(d.host.overlay(), SimulatedHost::Overlay::RewardVideo);
    EXPECT_EQ(d.timeScale(), 0);

    // While it plays, a tap on the game goes to the video, not to the buttons beneath.
    d.tap("/Canvas/Cards/Game2/Lock");
    EXPECT_FALSE(d.shown(kDialog));
    d.wait(SimulatedHost::kRewardSeconds - 0.5);
    EXPECT_FALSE(d.engine.store().hasKey("unlock_game4"));

    d.wait(1);
    EXPECT_EQ(d.host.overlay(), SimulatedHost::Overlay::None);
    EXPECT_EQ(d.engine.store().getInt("unlock_game4"), 1);
    EXPECT_EQ(d.timeScale(), 1);
    EXPECT_FALSE(d.shown("/Canvas/Cards/Game4/Lock"));
    EXPECT_TRUE(d.shown("/Canvas/Cards/Game2/Lock"));
}

TEST(DesktopReward, ClosingThePretendVideoPaysNothingAndLetsTheGameRun) {
    Desktop d;
    d.tap("/Canvas/Cards/Game4/Lock");
    d.tap(kDialog + "/Button_Yes");
    d.wait(1);
    const engine::Rect close = SimulatedHost::closeRect(1080, 1920);
    d.tapAt({close.x + close.w / 2, close.y + close.h / 2});
    d.wait(0.1);
    EXPECT_EQ(d.host.overlay(), SimulatedHost::Overlay::None);
    EXPECT_EQ(d.timeScale(), 1);
    EXPECT_FALSE(d.engine.store().hasKey("unlock_game4"));
    EXPECT_TRUE(d.shown("/Canvas/Cards/Game4/Lock"));
    EXPECT_TRUE(game::AdEmpty::Instance->onReward) << "still pending, for the next full view";
}

}  // namespace
