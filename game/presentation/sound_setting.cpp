#include "game/presentation/sound_setting.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/store/store.h"

namespace game::SoundSetting {

// Any value but 0 counts as on: only the menu's own "off" silences the game.
bool on(const engine::Store& store) { return store.getInt(kKey, 1) != 0; }

void set(engine::Store& store, bool on) { store.setInt(kKey, on ? 1 : 0); }

void play(engine::AudioSource& source) {
    if (on(source.engine().store()))
        source.Play();
    else
        source.Stop();
}

}  // namespace game::SoundSetting
