/*
 * A click only raises a flag; LateUpdate compares the score label with its number from the frame
 * before and sends the same trigger to the button's Animator and to the verdict's, where each
 * exists.
 */
#include "game/presentation/score_feedback.h"

#include "engine/core/callback_list.h"
#include "engine/core/node.h"
#include "engine/ui/controls.h"
#include "game/presentation/label_number.h"

namespace game {

using presentation::numberOn;

void ScoreFeedback::OnEnable() {
    // Starts from the present number, so points gained while disabled don't count as a rise.
    shown_ = numberOn(score);
    if (auto* button = node().getComponent<engine::ui::Button>())
        button->onClick.addListener(engine::Callback::owned(this, [this] { tapped_ = true; }));
}

void ScoreFeedback::OnDisable() {
    if (auto* button = node().getComponent<engine::ui::Button>()) button->onClick.removeListenersOf(id());
    tapped_ = false;
}

void ScoreFeedback::LateUpdate() {
    const int now = numberOn(score);
    const bool right = now > shown_;
    // Stored with or without a tap, so an earlier rise can't colour a later verdict: 3 to 4 is
    // right, 4 to 4 wrong.
    shown_ = now;
    if (!tapped_) return;
    tapped_ = false;
    const std::string& trigger = right ? rightTrigger : wrongTrigger;
    if (auto* animator = node().getComponent<engine::anim::Animator>()) animator->setTrigger(trigger);
    if (auto* pop = verdict.get()) pop->setTrigger(trigger);
}

void ScoreFeedback::fields(engine::serial::Fields& f) {
    f.field("score", score, {.tooltip = "这一方的得分标签：答对时它会变大", .required = true});
    f.field("verdict", verdict, {.tooltip = "角色头上弹出的对勾或叉"});
    f.field("rightTrigger", rightTrigger);
    f.field("wrongTrigger", wrongTrigger);
}

}  // namespace game
