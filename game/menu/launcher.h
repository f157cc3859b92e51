// The menu's launcher. On the menu's first frame it hands the reward chest the menu's unlock buttons (a chest
// that opens unlocks the first one still locked) and asks for the chest 1.5 s later; the chest module decides
// whether it comes. A tap on a game's card starts that game: the screen turns to the game's orientation,
// the rotation is given time to settle, the game's scene replaces the menu and the ad service tells the
// host the new orientation. It lives and dies with the menu; every return to the menu makes a new one.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/serial/fields.h"
#include "game/menu/game_table.h"

namespace game {

class ADButton;

class gameInit : public engine::Component {
    MQ_COMPONENT(gameInit)

public:
    // What the chest's notice says when its opening unlocked a mode.
    static constexpr const char* kRewardText = "恭喜你解锁新模式";
    // How long after the menu's first frame the chest is asked for, in game time.
    static constexpr float kChestDelay = 1.5f;

    float rotationDelay = 0.3f;
    // The unlock buttons in the order chest openings unlock them. The chest's reward reads this list when it
    // runs, so it stays here for as long as the menu and its panels live.
    std::vector<engine::Ref<ADButton>> ADButtons;

    // Starts game i (a number of the games table, game/menu/game_table.h); any other number is refused with a
    // warning and changes nothing. The menu's cards bind it in the scene with their game's number.
    void loadGame(int i);

    void Start() override;
    void fields(engine::serial::Fields& f) override;

private:
    engine::Routine LoadGameWithRotation(const game::GameEntry& game);
};

}  // namespace game
