// What the menu's round switches (the sound, 自动朗读) share: a sprite for each state with its pressed twin, the
// tap wired in code on creation (a scene binding as well would switch twice per tap), and the button showing
// the setting as it is now. Each switch says what it switches.
#pragma once

#include <string>

#include "engine/assets/sprite.h"
#include "engine/core/component.h"
#include "engine/serial/fields.h"

namespace game {

class MenuSwitch : public engine::Component {
public:
    engine::SpriteRef onSprite, onPressedSprite;
    engine::SpriteRef offSprite, offPressedSprite;

    void Awake() override;
    std::string validate() const override;

    virtual void Toggle() = 0;

protected:
    virtual bool isOn() const = 0;
    // The sprites as the setting stands.
    void show();
    void switchFields(engine::serial::Fields& f, const char* onTip, const char* offTip);
};

}  // namespace game
