// The menu as a finger meets it: on each of its screens (the cards locked and open, on the OPPO build with
// its extra button; the leave card; the chest; the privacy list) every control that can be pressed right
// now is at least 140 units on its short side and at least 32 units from the next one.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ads_world.h"
#include "engine/core/math.h"
#include "engine/store/store.h"
#include "engine/ui/controls.h"
#include "engine/ui/ui_system.h"
#include "game/chest/ad_module_manager.h"
#include "game/menu/leave_card.h"
#include "game/privacy/extra_info_module.h"
#include "touch_targets.h"

namespace {

using adstest::AdsWorld;

using touchtest::gap;
using touchtest::kApart;
using touchtest::kSmallest;
using touchtest::Target;

std::vector<Target> pressable(AdsWorld& w) { return touchtest::pressable(w.engine); }

struct Screen {
    const char* name;
    std::function<void(AdsWorld&)> reach;  // from a menu just opened
    size_t atLeast;                        // how many controls the screen offers at the least
};

class MenuScreens : public ::testing::TestWithParam<Screen> {};

TEST_P(MenuScreens, EveryControlIsBigEnoughAndFarEnoughFromTheNext) {
    AdsWorld w;
    w.host.setField("platformName", "OPPO");
    w.startScene("Init");
    GetParam().reach(w);
    w.tick(2);
    const std::vector<Target> targets = pressable(w);
    EXPECT_GE(targets.size(), GetParam().atLeast);
    for (const Target& t : targets) {
        EXPECT_GE(std::min(t.r.w, t.r.h), kSmallest) << t.path << " is " << t.r.w << "x" << t.r.h;
        for (const Target& u : targets)
            if (&t < &u) {
                EXPECT_GE(gap(t.r, u.r), kApart) << t.path << " and " << u.path;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Menu, MenuScreens,
    ::testing::Values(
        // back, privacy, more exciting, sound, the small chest, two open cards, two locks
        Screen{"Locked", [](AdsWorld&) {}, 9},
        Screen{"AllOpen",
               [](AdsWorld& w) {
                   w.engine.store().setInt("Game2", 1);
                   w.engine.store().setInt("Game4", 1);
               },
               8},
        Screen{"LeaveCard", [](AdsWorld& w) { w.engine.findComponent<game::LeaveCard>()->Open(); }, 2},
        Screen{"Chest", [](AdsWorld&) { game::VORN::AdModule::AdModuleManager::Instance()->ShowChestPanelForPlayer(); },
               2},
        Screen{"PrivacyList", [](AdsWorld&) { game::ExtraInfoModule::Instance()->ShowExtraInfoPanel(); }, 4}),
    [](const ::testing::TestParamInfo<Screen>& info) { return info.param.name; });

}  // namespace
