// How an answer button shows the verdict in a game that judges a tap without touching the button: the side's
// score label rose in the frame of the tap exactly when the answer was right (a wrong one leaves it as it
// was). The verdict goes as a trigger to the Animator on the button's node (a bounce and a green flash, a
// shake and a vermilion tint) and to `verdict`, the tick or cross that pops up over the player's character.
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/serial/fields.h"
#include "engine/ui/graphics.h"

namespace game {

class ScoreFeedback : public engine::Component {
    MQ_COMPONENT(ScoreFeedback)

public:
    engine::Ref<engine::ui::Text> score;
    engine::Ref<engine::anim::Animator> verdict;
    std::string rightTrigger = "right";
    std::string wrongTrigger = "wrong";

    void OnEnable() override;
    void OnDisable() override;
    // The game's listeners have run and its labels are written: the score is the verdict.
    void LateUpdate() override;
    void fields(engine::serial::Fields& f) override;

private:
    int shown_ = 0;  // the score at the end of the last frame
    bool tapped_ = false;
};

}  // namespace game
