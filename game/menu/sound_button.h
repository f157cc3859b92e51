// The menu's sound switch. A tap turns every sound of the game off, or on again (SoundSetting keeps the
// choice in the store), and the button shows the speaker as the setting is now: with its waves while the
// game plays sounds, crossed out while it is silent. Its node carries the Button and the Image it draws, and
// may carry an AudioSource with the tap it plays when the sound comes back on.
#pragma once

#include <string>

#include "engine/assets/sprite.h"
#include "engine/core/component.h"
#include "engine/serial/fields.h"

class SoundButton : public engine::Component {
    MQ_COMPONENT(SoundButton)

public:
    engine::SpriteRef onSprite, onPressedSprite;
    engine::SpriteRef offSprite, offPressedSprite;

    void Awake() override;
    void fields(engine::serial::Fields& f) override;
    std::string validate() const override;

    // The tap, wired in code on creation (a scene binding as well would switch twice per tap).
    void Toggle();

private:
    void show();
};
