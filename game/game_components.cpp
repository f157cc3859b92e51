#include "game/game_components.h"

namespace game {

void registerGameComponents(engine::serial::ComponentRegistry& registry) { (void)registry; }

}  // namespace game
