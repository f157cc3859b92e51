// The menu's small chest, the player's own way to the reward chest. A chest's opening unlocks the next
// locked mode, so once no mode is left locked there is nothing for it to promise: the small chest goes away.
// It reads the launcher's unlock buttons.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/serial/fields.h"

namespace game {

class gameInit;

class ChestShortcut : public engine::Component {
    MQ_COMPONENT(ChestShortcut)

public:
    engine::Ref<gameInit> launcher;

    void Update() override;
    void fields(engine::serial::Fields& f) override;
};

}  // namespace game
