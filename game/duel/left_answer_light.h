// The simulated player's answer made visible in the true/false duel: when the dog answers, the button it
// "pressed" (the tick for true, the cross for false) lights up briefly, green when it was right and vermilion when it
// was wrong, so its points never look like a reaction to the child's tap. It changes nothing in the duel: it reads the
// duel's reflected state (as the debug panel does) once the frame is over: `leftAnswered` turning on for the row on
// screen, `SL` rising (the verdict), and that row's truth (field 1), which tells which button an answer of that verdict
// pressed.
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/serial/fields.h"
#include "engine/ui/graphics.h"
#include "game/duel/true_false_duel.h"

namespace game {

class LeftAnswerLight : public engine::Component {
    MQ_COMPONENT(LeftAnswerLight)

public:
    engine::Ref<QuizManager> duel;
    engine::Ref<engine::ui::Text> question;
    engine::Ref<engine::anim::Animator> yes;
    engine::Ref<engine::anim::Animator> no;
    std::string rightTrigger = "right";
    std::string wrongTrigger = "wrong";

    void LateUpdate() override;
    void fields(engine::serial::Fields& f) override;

private:
    bool answered_ = false;
    int score_ = 0;
    std::string question_;
};

}  // namespace game
