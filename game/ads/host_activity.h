// The host activity the game runs in, as far as the game knows it: the methods it offers, the fields it
// has and how it answers a rewarded video. The scenario runner and the desktop player play this host.
#pragma once

#include "engine/host/host_bridge.h"

namespace game {

engine::HostProfile hostActivity();

}  // namespace game
