// The duel's pause cover: a dimmed card over the board for as long as game time stands still, so that no
// answer button can be pressed while the clock is stopped. It follows the time scale rather than the pause
// button, because a rewarded video's outcome also starts time again. The game-over panel dims the board
// itself, so the cover stays down while that panel is up.
#pragma once

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/serial/fields.h"
#include "game/duel/tug_of_war.h"

namespace game {

class PauseCover : public engine::Component {
    MQ_COMPONENT(PauseCover)

public:
    engine::Ref<engine::Node> cover;
    engine::Ref<engine::Node> gameOverPanel;
    // The tug-of-war duel stops game time when it ends, also when no row was there to play and no panel
    // comes up: an ended game is not a paused one.
    engine::Ref<QuizManager2> duel;

    void LateUpdate() override;
    void fields(engine::serial::Fields& f) override;
};

}  // namespace game
