// Every screen of the game on screens of every shape it is played on, from a tall phone (9:21) to a tablet
// (3:4), and the same turned for the sideways games: the canvas takes the screen's shape, and on each screen
// (the menu and its cards, each game's first screen, its board, its panels) every control that can be pressed
// lies wholly on the screen, is at least 140 units on its short side and 32 from the next; nothing drawn leaves
// the screen but a ground that covers it; and what is anchored to an edge goes to that edge.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads_world.h"
#include "engine/ui/ui_system.h"
#include "game/chest/ad_module_manager.h"
#include "game/duel/true_false_duel.h"
#include "game/duel/tug_of_war.h"
#include "game/menu/leave_card.h"
#include "game/privacy/extra_info_module.h"
#include "touch_targets.h"

namespace {

using adstest::AdsWorld;

struct Shape {
    const char* name;
    float across, along;  // the short side and the long side of the screen
};
// 9:21 and 9:19.5 phones, the 9:16 reference, a 3:4 tablet; beyond 9:21 a screen shows bars.
const Shape kShapes[] = {{"9x21", 9, 21}, {"9x19_5", 9, 19.5f}, {"9x16", 9, 16}, {"3x4", 3, 4}};

struct Screen {
    const char* name;
    const char* scene;
    bool portrait;
    std::function<void(AdsWorld&)> reach;  // from the scene just started
    // Where the back button must sit: in the top-left corner, 40 units from both edges.
    const char* back = nullptr;
};

void show(AdsWorld& w, const std::string& path) {
    engine::Node* n = w.engine.findNode(path);
    ASSERT_NE(n, nullptr) << path;
    n->setActive(true);
}

const Screen kScreens[] = {
    {"Menu", "Init", true, [](AdsWorld&) {}, "/Canvas/BackButton"},
    {"MenuLeaveCard", "Init", true, [](AdsWorld& w) { w.engine.findComponent<game::LeaveCard>()->Open(); }},
    {"MenuChest", "Init", true,
     [](AdsWorld&) { game::VORN::AdModule::AdModuleManager::Instance()->ShowChestPanelForPlayer(); }},
    {"MenuPrivacy", "Init", true, [](AdsWorld&) { game::ExtraInfoModule::Instance()->ShowExtraInfoPanel(); }},
    {"PictureQuiz", "Game1", false, [](AdsWorld&) {}, "/Canvas/Board/BackButton"},
    {"PictureQuizEnding", "Game1", false, [](AdsWorld& w) { show(w, "/Canvas/EndingPanel"); }},
    {"NameQuiz", "Game2", false, [](AdsWorld& w) { w.tick(300); }, "/Canvas/Board/BackButton"},
    {"NameQuizEnding", "Game2", false, [](AdsWorld& w) { show(w, "/Canvas/EndingPanel"); }},
    {"TrueFalseStarter", "Game3", true, [](AdsWorld&) {}},
    {"TrueFalseBoard", "Game3", true, [](AdsWorld& w) { w.engine.findComponent<game::QuizManager>()->initGame(); }},
    {"TrueFalsePause", "Game3", true,
     [](AdsWorld& w) {
         w.engine.findComponent<game::QuizManager>()->initGame();
         w.tick(2);
         w.engine.findComponent<game::QuizManager>()->pause();
     }},
    {"TrueFalseEnd", "Game3", true, [](AdsWorld& w) { show(w, "/Canvas/GameOverPanel"); }},
    {"TugStarter", "Game4", true, [](AdsWorld&) {}},
    {"TugBoard", "Game4", true, [](AdsWorld& w) { w.engine.findComponent<game::QuizManager2>()->initGame(); }},
    {"TugEnd", "Game4", true, [](AdsWorld& w) { show(w, "/Canvas/GameOverPanel"); }},
};

struct Case {
    Screen screen;
    Shape shape;
};

std::vector<Case> allCases() {
    std::vector<Case> out;
    for (const Screen& s : kScreens)
        for (const Shape& sh : kShapes) out.push_back({s, sh});
    return out;
}

class ScreenShapes : public ::testing::TestWithParam<Case> {};

TEST_P(ScreenShapes, EverythingStaysOnScreenAndEveryControlIsBigAndApart) {
    const Screen& s = GetParam().screen;
    const Shape& sh = GetParam().shape;
    AdsWorld w;
    w.engine.store().setInt("HasBeenShowChestPanel", 1);
    // The screen held the way the scene is laid out: upright for a portrait scene, on its side otherwise.
    w.screen.setScreenSize(s.portrait ? engine::Vec2{sh.across * 100, sh.along * 100}
                                      : engine::Vec2{sh.along * 100, sh.across * 100});
    w.startScene(s.scene);
    s.reach(w);
    w.tick(90);

    auto* ui = engine::ui::UiSystem::of(w.engine);
    const engine::Vec2 size = ui->canvasSize();
    // The reference side stays, the other follows the screen.
    const float shortSide = s.portrait ? size.x : size.y, longSide = s.portrait ? size.y : size.x;
    EXPECT_NEAR(shortSide / longSide, sh.across / sh.along, 0.002f);
    EXPECT_TRUE(shortSide == 1080 || longSide == 1920) << size.x << "x" << size.y;
    EXPECT_GE(shortSide, 1080);
    EXPECT_GE(longSide, 1920);

    const auto inside = [&](const engine::Rect& r) {
        return r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= size.x + 0.5f && r.y + r.h <= size.y + 0.5f;
    };
    const std::vector<touchtest::Target> targets = touchtest::pressable(w.engine);
    EXPECT_GE(targets.size(), 1u);
    for (const auto& t : targets) {
        EXPECT_TRUE(inside(t.r)) << t.path << " leaves the screen: " << t.r.x << "," << t.r.y << " " << t.r.w << "x"
                                 << t.r.h;
        EXPECT_GE(std::min(t.r.w, t.r.h), touchtest::kSmallest) << t.path;
        for (const auto& u : targets)
            if (&t < &u) {
                EXPECT_GE(touchtest::gap(t.r, u.r), touchtest::kApart) << t.path << " and " << u.path;
            }
    }
    // What is drawn stays on the screen, unless it covers the screen in that direction (a ground, a dim) or is
    // the menu's scenery, which runs through the screen.
    for (const auto& p : ui->placements()) {
        if (p.alpha <= 0 || p.graphic->color.a <= 0) continue;
        const std::string path = p.graphic->node().path();
        if (path.rfind("/Canvas/Scenery/", 0) == 0) continue;
        const engine::Rect& r = p.clipped ? p.clip : p.hitRect;
        const bool acrossX = r.x <= 0.5f && r.x + r.w >= size.x - 0.5f;
        const bool acrossY = r.y <= 0.5f && r.y + r.h >= size.y - 0.5f;
        if (!acrossX) {
            EXPECT_TRUE(r.x >= -0.5f && r.x + r.w <= size.x + 0.5f) << path << " leaves the screen sideways";
        }
        if (!acrossY) {
            EXPECT_TRUE(r.y >= -0.5f && r.y + r.h <= size.y + 0.5f) << path << " leaves the screen";
        }
    }
    // The way back keeps its corner on every screen.
    if (s.back) {
        engine::Node* back = w.engine.findNode(s.back);
        ASSERT_NE(back, nullptr) << s.back;
        const engine::Rect r = ui->worldRect(*back);
        EXPECT_NEAR(r.x, 40, 1) << s.back;
        EXPECT_NEAR(size.y - (r.y + r.h), 40, 1) << s.back;
    }
}

INSTANTIATE_TEST_SUITE_P(Game, ScreenShapes, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.screen.name) + "_" + info.param.shape.name;
                         });

}  // namespace
