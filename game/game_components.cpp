#include "game/game_components.h"

#include "game/ads/ad_empty.h"

namespace game {

void registerGameComponents(engine::serial::ComponentRegistry& registry) { registry.add<AdEmpty>(); }

}  // namespace game
