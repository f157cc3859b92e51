#include "game/menu/sound_button.h"

#include "engine/audio/audio.h"
#include "engine/core/callback_list.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"
#include "game/presentation/sound_setting.h"

void SoundButton::Awake() {
    if (auto* button = node().getComponent<engine::ui::Button>())
        button->onClick.addListener(engine::Callback::method(this, &SoundButton::Toggle));
    show();
}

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

void SoundButton::show() {
    const bool on = SoundSetting::on(engine().store());
    if (auto* image = node().getComponent<engine::ui::Image>()) image->sprite = on ? onSprite : offSprite;
    if (auto* button = node().getComponent<engine::ui::Button>())
        button->spriteState.pressedSprite = on ? onPressedSprite : offPressedSprite;
}

std::string SoundButton::validate() const {
    if (!node().getComponent<engine::ui::Button>() || !node().getComponent<engine::ui::Image>())
        return "needs a Button and an Image on its own node";
    return {};
}

void SoundButton::fields(engine::serial::Fields& f) {
    f.field("onSprite", onSprite, {.tooltip = "the speaker while sounds play", .required = true});
    f.field("onPressedSprite", onPressedSprite, {.required = true});
    f.field("offSprite", offSprite, {.tooltip = "the speaker while the game is silent", .required = true});
    f.field("offPressedSprite", offPressedSprite, {.required = true});
}
