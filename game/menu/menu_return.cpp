#include "game/menu/menu_return.h"

#include "engine/time/time.h"
#include "game/ads/ad_service.h"

namespace game {

void returnToMenu(engine::Engine& engine) {
    // The menu never starts with game time standing still (a duel that ended stops it, so does a video asked
    // for): its loading cover would never fade, nor a card's turn finish.
    engine.time().setTimeScale(1);
    if (AdEmpty::Instance) AdEmpty::Instance->SetPortrait();
    engine.scenes().LoadScene("Init");
    if (AdEmpty::Instance) AdEmpty::Instance->ADShowNative(true);
}

}  // namespace game
