/*
 * Puts the parent gate between a tap and the host's page of more games: Awake attaches the
 * listener, a tap opens the gate, and the callback handed to the gate sends the request.
 */
#include "game/ads/more_exciting_button.h"

#include "engine/core/callback_list.h"
#include "engine/core/node.h"
#include "engine/log/log.h"
#include "engine/ui/controls.h"
#include "game/ads/ad_service.h"

namespace game {

void MoreExcitingButton::Awake() {
    // Without a Button on this node nothing is wired; validate reports that case as text.
    if (auto* button = node().getComponent<engine::ui::Button>())
        button->onClick.addListener(engine::Callback::owned(this, [this] {
            // Never out of the game without the gate: with the gate gone the page stays shut.
            ParentGate* g = gate.get();
            // The gate is looked up at each tap, so one lost after Awake is noticed.
            if (!g) {
                engine::Log::warn("MoreExcitingButton: no parent gate; the page of more games stays shut");
                return;
            }
            // Captures nothing and uses the static twin, so it needs neither this button nor a
            // live AdEmpty when it runs.
            g->Open(engine::Callback([] { AdEmpty::ADShowMoreExciting_Static(); }));
        }));
}

std::string MoreExcitingButton::validate() const {
    return node().getComponent<engine::ui::Button>() ? std::string() : "needs a Button on its own node";
}

void MoreExcitingButton::fields(engine::serial::Fields& f) {
    f.field("gate", gate,
            {.tooltip = "the grown-up's gate the tap opens; the host is asked after a right answer", .required = true});
}

}  // namespace game
