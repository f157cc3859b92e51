#include "game/menu/chest_shortcut.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/store/store.h"
#include "game/ads/ad_button.h"
#include "game/menu/launcher.h"

namespace game {

void ChestShortcut::Update() {
    gameInit* menu = launcher.get();
    if (!menu) return;
    // The store decides, not the buttons' nodes: on the menu's first frame an unlocked button may not have
    // hidden itself yet.
    for (const engine::Ref<ADButton>& ref : menu->ADButtons) {
        const ADButton* button = ref.get();
        if (button && button->node().activeSelf() && engine().store().getInt(button->key, 0) != 1) return;
    }
    node().setActive(false);
}

void ChestShortcut::fields(engine::serial::Fields& f) {
    f.field("launcher", launcher,
            {.tooltip = "the menu's launcher, whose unlock buttons the chest unlocks", .required = true});
}

}  // namespace game
