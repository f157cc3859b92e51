#include "engine/ui/back_key.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/ui/controls.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

Button* backKeyTarget(Engine& engine) {
    auto* ui = UiSystem::of(engine);
    Button* found = nullptr;
    engine.forEachComponent([&](Component& c) {
        if (c.typeName() != std::string_view(BackKey::kTypeName) || !c.enabled()) return;
        Button* b = c.node().getComponent<Button>();
        if (!b || !b->acceptsInput()) return;
        // Covered by a panel: a finger could not press it, so neither can the back key.
        if (ui && ui->buttonAt(ui->screenCenter(b->node())) != b) return;
        found = b;  // later in hierarchy order is drawn on top
    });
    return found;
}

}  // namespace engine::ui
