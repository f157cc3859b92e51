/*
 * A click only raises a flag; LateUpdate turns it into one Animator trigger, picked by whether the
 * button is still interactable. The listener is added on enable and removed by this component's id
 * on disable, which also drops a tap not yet judged.
 */
#include "game/presentation/choice_feedback.h"

#include "engine/anim/animator.h"
#include "engine/core/callback_list.h"
#include "engine/ui/controls.h"
#include "engine/ui/ref_writes.h"

namespace game {

void ChoiceFeedback::OnEnable() {
    if (auto* button = node().getComponent<engine::ui::Button>())
        button->onClick.addListener(engine::Callback::owned(this, [this] { tapped_ = true; }));
}

void ChoiceFeedback::OnDisable() {
    if (auto* button = node().getComponent<engine::ui::Button>()) button->onClick.removeListenersOf(id());
    tapped_ = false;
}

void ChoiceFeedback::LateUpdate() {
    auto* button = node().getComponent<engine::ui::Button>();
    if (!button) return;
    // The mark must be the opposite of interactable, so equal values mean it is out of date:
    // locked (false) and hidden (false) shows it.
    if (auto* mark = answeredMark.get(); mark && mark->activeSelf() == button->interactable)
        mark->setActive(!button->interactable);
    if (!tapped_) return;
    tapped_ = false;
    if (auto* animator = node().getComponent<engine::anim::Animator>())
        animator->setTrigger(button->interactable ? wrongTrigger : rightTrigger);
}

void ChoiceFeedback::fields(engine::serial::Fields& f) {
    f.field("rightTrigger", rightTrigger);
    f.field("wrongTrigger", wrongTrigger);
    f.field("answeredMark", answeredMark);
}

}  // namespace game
