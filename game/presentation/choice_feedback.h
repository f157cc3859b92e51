// How an answer button shows the verdict, for a game that judges a tap without touching the button's look:
// a tapped button that can no longer be pressed once the game has judged it was the right answer, one that
// still can was wrong. The verdict goes to the Animator on the same node as a trigger (a bounce and a green
// flash, a shake and a red tint), and `answeredMark` shows for as long as the button stays locked.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/serial/fields.h"

namespace game {

class ChoiceFeedback : public engine::Component {
    MQ_COMPONENT(ChoiceFeedback)

public:
    std::string rightTrigger = "right";
    std::string wrongTrigger = "wrong";
    engine::Ref<engine::Node> answeredMark;

    void OnEnable() override;
    void OnDisable() override;
    // The game's listeners have all run by now, so the button's state is the verdict.
    void LateUpdate() override;
    void fields(engine::serial::Fields& f) override;

private:
    bool tapped_ = false;
};

}  // namespace game
