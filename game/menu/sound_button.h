// The menu's sound switch. A tap turns every sound of the game off, or on again (SoundSetting keeps the
// choice in the store), and the button shows the speaker as the setting is now: with its waves while the
// game plays sounds, crossed out while it is silent. Its node carries the Button and the Image it draws, and
// may carry an AudioSource with the tap it plays when the sound comes back on.
#pragma once

#include "game/menu/menu_switch.h"

namespace game {

class SoundButton : public MenuSwitch {
    MQ_COMPONENT(SoundButton)

public:
    void fields(engine::serial::Fields& f) override;
    void Toggle() override;

protected:
    bool isOn() const override;
};

}  // namespace game
