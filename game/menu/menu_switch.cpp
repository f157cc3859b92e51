/*
 * Keeps a two-state button's pictures in step with a setting that the derived class reads through
 * isOn and changes in Toggle.
 */
#include "game/menu/menu_switch.h"

#include "engine/core/callback_list.h"
#include "engine/core/node.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"

namespace game {

// A derived class that overrides Awake must call this one, as ReadAloudButton does, or its taps do
// nothing.
void MenuSwitch::Awake() {
    if (auto* button = node().getComponent<engine::ui::Button>())
        button->onClick.addListener(engine::Callback::method(this, &MenuSwitch::Toggle));
    show();
}

// Reads the setting afresh, so a Toggle has to store the new value before calling this.
void MenuSwitch::show() {
    const bool on = isOn();
    if (auto* image = node().getComponent<engine::ui::Image>()) image->sprite = on ? onSprite : offSprite;
    if (auto* button = node().getComponent<engine::ui::Button>())
        button->spriteState.pressedSprite = on ? onPressedSprite : offPressedSprite;
}

std::string MenuSwitch::validate() const {
    if (!node().getComponent<engine::ui::Button>() || !node().getComponent<engine::ui::Image>())
        return "needs a Button and an Image on its own node";
    // An empty string means there is nothing to report.
    return {};
}

void MenuSwitch::switchFields(engine::serial::Fields& f, const char* onTip, const char* offTip) {
    f.field("onSprite", onSprite, {.tooltip = onTip, .required = true});
    f.field("onPressedSprite", onPressedSprite, {.required = true});
    f.field("offSprite", offSprite, {.tooltip = offTip, .required = true});
    f.field("offPressedSprite", offPressedSprite, {.required = true});
}

}  // namespace game
