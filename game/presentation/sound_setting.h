// Whether the game makes sounds: the player's choice, made in the menu and kept in the store under a key of
// its own, so that it holds in every scene and after a restart. Every component that plays a sound asks here
// at the moment it would play.
#pragma once

#include <string>

namespace engine {
class Store;
}

namespace SoundSetting {

// 1: sounds on, 0: off. A store without the key (a first start) plays sounds.
inline const std::string kKey = "SoundOn";

bool on(const engine::Store& store);
void set(engine::Store& store, bool on);

}  // namespace SoundSetting
