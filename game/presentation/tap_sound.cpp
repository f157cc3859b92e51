/*
 * Gives each button click a sound for as long as the component is enabled. Awake adds a source
 * that does not loop, OnEnable puts one callback on the clicked list, and OnDisable takes it off
 * again by owner id.
 */
#include "game/presentation/tap_sound.h"

#include "engine/core/callback_list.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/ui/ui_system.h"
#include "game/presentation/sound_setting.h"

namespace game {

void TapSound::Awake() {
    auto* source = node().addComponent<engine::AudioSource>();
    source->loop = false;
    source_ = source;
}

void TapSound::OnEnable() {
    if (auto* ui = engine::ui::UiSystem::of(engine()))
        ui->clicked.add(engine::Callback::owned(this, [this] {
            auto* source = source_.get();
            if (!source || !clip) return;
            // The fields are copied on every click, so a new clip or volume holds from the next
            // tap.
            source->clip = clip;
            source->setVolume(volume);
            SoundSetting::play(*source);
        }));
}

void TapSound::OnDisable() {
    if (auto* ui = engine::ui::UiSystem::of(engine())) ui->clicked.removeOwner(id());
}

void TapSound::fields(engine::serial::Fields& f) {
    f.field("clip", clip, {.required = true});
    f.field("volume", volume);
}

}  // namespace game
