// Writes through a scene reference that may be none. A game component holds its widgets as weak references
// that the scene sets; every write it makes goes through one of these, so a reference that is missing or
// whose target is gone is skipped rather than followed.
#pragma once

#include <string>
#include <utility>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"

namespace engine::ui {

inline void setText(const Ref<Text>& label, std::string text) {
    if (auto* t = label.get()) t->text = std::move(text);
}

inline void setColor(const Ref<Text>& label, const Color& color) {
    if (auto* t = label.get()) t->color = color;
}

inline void setActive(const Ref<Node>& node, bool active) {
    if (auto* n = node.get()) n->setActive(active);
}

inline void setInteractable(const Ref<Button>& button, bool interactable) {
    if (auto* b = button.get()) b->interactable = interactable;
}

// Shows or hides one widget (a heart icon, a label) without touching its node.
template <class T>
void setEnabled(const Ref<T>& component, bool enabled) {
    if (auto* c = component.get()) c->setEnabled(enabled);
}

// Moves a node within its parent along one axis, keeping the others.
inline void setLocalY(const Ref<Node>& node, float y) {
    if (auto* n = node.get()) {
        Vec3 p = n->rect().localPosition();
        p.y = y;
        n->rect().setLocalPosition(p);
    }
}

inline void setLocalX(const Ref<Node>& node, float x) {
    if (auto* n = node.get()) {
        Vec3 p = n->rect().localPosition();
        p.x = x;
        n->rect().setLocalPosition(p);
    }
}

}  // namespace engine::ui
