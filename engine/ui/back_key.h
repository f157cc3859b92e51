// The device's back key (Escape on the desktop, the back button of an Android phone, the browser's own) presses
// the button that the screen marks for it. A scene puts a BackKey on each button that means "back" on its
// screen: the playing screen's back button, an ending panel's menu button, a dialog's "no". Of the marked
// buttons, the one a finger could press right now and that is drawn on top wins, so a panel that covers the
// board also takes the back key.
#pragma once

#include "engine/core/component.h"
#include "engine/serial/fields.h"

namespace engine {
class Engine;
}

namespace engine::ui {

class Button;

class BackKey : public Component {
    MQ_COMPONENT(BackKey)
public:
    BackKey() { frameEntries_ = false; }
    void fields(serial::Fields&) override {}
};

// The button the back key presses on the current screen: a button marked with BackKey on its node that is
// active, interactable and under no panel; the topmost of them. Null when the screen has none.
Button* backKeyTarget(Engine& engine);

}  // namespace engine::ui
