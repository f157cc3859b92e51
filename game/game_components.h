// Registers every component type of the game with the registry, so that scene files can name them.
#pragma once

#include "engine/serial/registry.h"

namespace game {
void registerGameComponents(engine::serial::ComponentRegistry& registry);
}
