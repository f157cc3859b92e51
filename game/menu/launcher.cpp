#include "game/menu/launcher.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "game/ads/ad_button.h"
#include "game/ads/ad_service.h"
#include "game/chest/ad_module_manager.h"

namespace game {

using engine::Log;
using engine::ScreenOrientation;

void gameInit::Start() {
    // One look-up for both steps: a menu without a chest module gets one bare module, which says once per
    // step that it has nothing to show.
    VORN::AdModule::AdModuleManager* chest = VORN::AdModule::AdModuleManager::Instance();
    chest->AddChestPanelReward(ADButtons, kRewardText);
    chest->ShowChestPanel(kChestDelay);
}

void gameInit::loadGame(int i) {
    const game::GameEntry* game = game::findGame(i);
    if (!game) {
        Log::warn("无效的游戏编号: " + std::to_string(i));
        return;
    }
    StartRoutine(LoadGameWithRotation(*game));
}

engine::Routine gameInit::LoadGameWithRotation(const game::GameEntry& game) {
    // The first start's chest must not come up behind the turning screen and count as shown.
    VORN::AdModule::AdModuleManager::Instance()->CancelPendingShow();
    // The screen is let go first, so that the turn to the game's orientation is a fresh one.
    engine().setOrientation(ScreenOrientation::AutoRotation);
    co_await engine::NextFrame{};

    const ScreenOrientation target = game.orientation;
    engine().setOrientation(target);
    co_await engine::Seconds{rotationDelay};

    engine().scenes().LoadScene(std::string(game.scene));
    AdEmpty* ad = AdEmpty::Instance.get();
    if (!ad) {
        // The screen has its orientation already; only the host goes untold.
        Log::warn("gameInit: no ad service to tell the host the orientation");
    } else if (target == ScreenOrientation::LandscapeLeft) {
        ad->SetLandscape();
    } else {
        ad->SetPortrait();
    }
}

void gameInit::fields(engine::serial::Fields& f) {
    f.field("rotationDelay", rotationDelay,
            {.tooltip = "seconds of game time between turning the screen and loading the game"});
    f.field("ADButtons", ADButtons, {.tooltip = "the menu's unlock buttons, in the order chest openings unlock them"});
    f.method("loadGame", this, &gameInit::loadGame);
}

}  // namespace game
