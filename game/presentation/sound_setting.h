// Whether the game makes sounds: the player's choice, made in the menu and kept in the store under a key of
// its own, so that it holds in every scene and after a restart. Every component that plays a sound plays it
// through here.
#pragma once

#include <string>

namespace engine {
class Store;
class AudioSource;
}  // namespace engine

namespace game::SoundSetting {

// 1: sounds on, 0: off. A store without the key (a first start) plays sounds.
inline const std::string kKey = "SoundOn";

bool on(const engine::Store& store);
void set(engine::Store& store, bool on);
// Every sound of the game starts here: the source's clip from its beginning, unless the sound is switched
// off, when the source only stops what it was playing.
void play(engine::AudioSource& source);

}  // namespace game::SoundSetting
