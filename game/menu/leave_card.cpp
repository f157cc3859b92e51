/*
 * Shows and hides one card node and, on "yes", tells the ad service before asking the engine to
 * quit.
 */
#include "game/menu/leave_card.h"

#include "engine/core/callback_list.h"
#include "engine/core/engine.h"
#include "engine/ui/ref_writes.h"
#include "game/ads/ad_service.h"

namespace game {

// An unset button is skipped, so the other one still gets its listener.
void LeaveCard::Awake() {
    if (auto* yes = yesButton.get()) yes->onClick.addListener(engine::Callback::method(this, &LeaveCard::Leave));
    if (auto* no = noButton.get()) no->onClick.addListener(engine::Callback::method(this, &LeaveCard::Close));
}

void LeaveCard::Open() { engine::ui::setActive(card, true); }

void LeaveCard::Close() { engine::ui::setActive(card, false); }

// The order matters: the host's placement is asked for before the quit request.
void LeaveCard::Leave() {
    // The static twin needs no live service; the host shows what it shows on the way out.
    AdEmpty::ADShowQuit_Static();
    engine().requestQuit();
}

void LeaveCard::fields(engine::serial::Fields& f) {
    f.field("card", card, {.tooltip = "the card with its dimmed backdrop, hidden until asked", .required = true});
    f.field("yesButton", yesButton, {.tooltip = "leaves the game", .required = true});
    f.field("noButton", noButton, {.tooltip = "closes the card; give it a BackKey", .required = true});
    // Only Open is offered to scenes by name; Leave and Close already have their listeners from
    // Awake.
    f.method("Open", this, &LeaveCard::Open);
}

}  // namespace game
