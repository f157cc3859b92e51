#include "game/presentation/interstitial_on_show.h"

#include "engine/log/log.h"
#include "game/ads/ad_service.h"

namespace game {

void GameOver::OnEnable() {
    engine::Log::info("游戏结束");
    // The service's own request: on OPPO it turns into a native ad.
    if (AdEmpty::Instance) AdEmpty::Instance->ADShowChaPing();
}

}  // namespace game
