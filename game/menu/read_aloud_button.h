// The menu's 自动朗读 switch, beside the sound switch. A tap turns the reading of each new question on or off
// (ReadAloudSetting keeps the choice in the store), and the button shows the setting as it is now. Where the
// platform cannot speak Mandarin it is not drawn and takes no tap. Its node carries the Button and the Image.
#pragma once

#include "game/menu/menu_switch.h"

namespace game {

class ReadAloudButton : public MenuSwitch {
    MQ_COMPONENT(ReadAloudButton)

public:
    void Awake() override;
    void Update() override;
    void fields(engine::serial::Fields& f) override;
    void Toggle() override;

protected:
    bool isOn() const override;
};

}  // namespace game
