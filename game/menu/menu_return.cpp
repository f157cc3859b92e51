#include "game/menu/menu_return.h"

#include "game/ads/ad_service.h"

namespace game {

void returnToMenu(engine::Engine& engine) {
    if (AdEmpty::Instance) AdEmpty::Instance->SetPortrait();
    engine.scenes().LoadScene("Init");
    if (AdEmpty::Instance) AdEmpty::Instance->ADShowNative(true);
}

}  // namespace game
