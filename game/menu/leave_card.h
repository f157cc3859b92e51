// The card that asks before the game closes: the menu's back button (and so the device's back key) opens it,
// "yes" asks the host for its leaving placement and ends the application, "no" (which the back key presses
// while the card is up) closes it again. The component sits on an always-active node and shows `card`.
#pragma once

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/serial/fields.h"
#include "engine/ui/controls.h"

namespace game {

class LeaveCard : public engine::Component {
    MQ_COMPONENT(LeaveCard)

public:
    engine::Ref<engine::Node> card;
    engine::Ref<engine::ui::Button> yesButton;
    engine::Ref<engine::ui::Button> noButton;

    void Awake() override;
    void fields(engine::serial::Fields& f) override;

    // Bound in the scene to the menu's back button.
    void Open();
    // Wired in code to the two buttons.
    void Close();
    void Leave();
};

}  // namespace game
