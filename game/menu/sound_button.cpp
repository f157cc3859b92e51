#include "game/menu/sound_button.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "game/presentation/sound_setting.h"

namespace game {

bool SoundButton::isOn() const { return SoundSetting::on(engine().store()); }

void SoundButton::Toggle() {
    engine::Store& store = engine().store();
    const bool on = !SoundSetting::on(store);
    SoundSetting::set(store, on);
    show();
    // Silence means the voice too.
    if (!on) engine().audio().stopSpeaking();
    // Every press taps, but the scene's tap comes just before the press is handled, while the game is still
    // silent: switched on, the button makes its own, so the child hears that the sound is back.
    if (auto* source = node().getComponent<engine::AudioSource>(); source && on) SoundSetting::play(*source);
}

void SoundButton::fields(engine::serial::Fields& f) {
    switchFields(f, "the speaker while sounds play", "the speaker while the game is silent");
}

}  // namespace game
