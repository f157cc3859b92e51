// The menu's 自动朗读 switch, beside the sound switch. A tap turns the reading of each new question on or off
// (ReadAloudSetting keeps the choice in the store), and the button shows the setting as it is now. Where the
// platform cannot speak Mandarin it is not drawn and takes no tap. Its node carries the Button and the Image.
#pragma once

#include <string>

#include "engine/assets/sprite.h"
#include "engine/core/component.h"
#include "engine/serial/fields.h"

class ReadAloudButton : public engine::Component {
    MQ_COMPONENT(ReadAloudButton)

public:
    engine::SpriteRef onSprite, onPressedSprite;
    engine::SpriteRef offSprite, offPressedSprite;

    void Awake() override;
    void Update() override;
    void fields(engine::serial::Fields& f) override;
    std::string validate() const override;

    // The tap, wired in code on creation.
    void Toggle();

private:
    void show();
};
