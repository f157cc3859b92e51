// The way back to the menu from every game: game time runs again, the screen turns upright, the menu is
// loaded, and a native ad is asked for while the game's scene still stands (the load happens at the end of
// the frame).
#pragma once

#include "engine/core/engine.h"

namespace game {

void returnToMenu(engine::Engine& engine);

}  // namespace game
