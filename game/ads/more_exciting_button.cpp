/*
 * Hooks the button on this node to AdEmpty's static forwarder, so a click needs no live service.
 */
#include "game/ads/more_exciting_button.h"

#include "engine/core/callback_list.h"
#include "engine/core/node.h"
#include "engine/ui/controls.h"
#include "game/ads/ad_empty.h"

void MoreExcitingButton::Awake() {
    // Without a Button nothing is wired; validate() reports that case.
    if (auto* button = node().getComponent<engine::ui::Button>())
        button->onClick.addListener(engine::Callback::owned(this, [] { AdEmpty::ADShowMoreExciting_Static(); }));
}

std::string MoreExcitingButton::validate() const {
    return node().getComponent<engine::ui::Button>() ? std::string() : "needs a Button on its own node";
}
