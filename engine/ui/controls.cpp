/*
 * Runs click listeners, decides whether a button takes input, and lays out slider fills and
 * scrollbar handles. Both layouts write fractions of the parent into the target's anchors, so they
 * follow its size without pixel arithmetic. They are recomputed in LateUpdate, which picks up
 * fields assigned directly; an unset target is skipped.
 */
#include "engine/ui/controls.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/serial/fields.h"

namespace engine::ui {

void ButtonClickedEvent::invoke() const {
    bound.invoke();
    // Copied so that the error handler depends on an id and not on this event.
    const ObjectId owner = owner_;
    listeners_.run([owner](const std::exception& ex) {
        Engine::reportException(dynamic_cast<const Component*>(Object::find(owner)), "onClick", &ex);
    });
}

void Button::fields(serial::Fields& f) {
    f.field("interactable", interactable);
    f.field("targetGraphic", targetGraphic);
    f.field("transition", transition);
    f.field("highlightedSprite", spriteState.highlightedSprite);
    f.field("pressedSprite", spriteState.pressedSprite);
    f.field("selectedSprite", spriteState.selectedSprite);
    f.field("disabledSprite", spriteState.disabledSprite);
    f.field("onClick", onClick.bound);
}

Image* Button::image() const {
    // A target that is set but no longer alive gives null, with no fallback to the node's own
    // Image.
    if (Image* target = targetGraphic.get()) return target->alive() ? target : nullptr;
    return node().getComponent<Image>();
}

bool Button::acceptsInput() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // The walk starts at the button's own node; a disabled group blocks nothing.
    for (const Node* n = &node(); n; n = n->parent())
        for (auto& c : n->components())
            if (auto* g = roleCast<CanvasGroup>(c.get()); g && g->alive() && g->enabled() && !g->interactable)
                return false;
    return true;
}

// --- Slider ------------------------------------------------------------------------------------------------

float Slider::normalizedValue() const {
    // Guards the division. A reversed range still works: min 10, max 0, value 4 gives -6 / -10 =
    // 0.6.
    if (maxValue == minValue) return 0;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setValue(float v) {
    // std::clamp needs its low bound first, so a reversed range swaps the arguments.
    value = minValue <= maxValue ? std::clamp(v, minValue, maxValue) : std::clamp(v, maxValue, minValue);
    updateFill();
}

void Slider::updateFill() {
    Node* fill = fillRect.get();
    if (!fill) return;
    fill->rect().anchorMin.x = 0;
    fill->rect().anchorMax.x = normalizedValue();
}

void Slider::LateUpdate() { updateFill(); }

void Slider::fields(serial::Fields& f) {
    f.field("minValue", minValue);
    f.field("maxValue", maxValue);
    f.field("value", value);
    f.field("fillRect", fillRect);
    f.field("interactable", interactable);
    f.method("setValue", this, &Slider::setValue);
}

// --- Scrollbar ---------------------------------------------------------------------------------------------

void Scrollbar::placeHandle() {
    Node* handle = handleRect.get();
    if (!handle) return;
    const float share = std::clamp(size, 0.0f, 1.0f);
    // With size 0.2 and value 0.25, start is 0.25 * 0.8 = 0.2; a reversed direction mirrors it to
    // 0.6, covering 0.6 to 0.8.
    float start = std::clamp(value, 0.0f, 1.0f) * (1 - share);
    // The handle spans the cross axis; along the bar it covers `share`, slid by the value.
    if (direction == ScrollDirection::RightToLeft || direction == ScrollDirection::TopToBottom)
        start = 1 - share - start;
    RectTransform& r = handle->rect();
    // Both axes are reset first, so a changed direction leaves no old span on the other axis.
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    if (direction == ScrollDirection::LeftToRight || direction == ScrollDirection::RightToLeft) {
        r.anchorMin.x = start;
        r.anchorMax.x = start + share;
    } else {
        r.anchorMin.y = start;
        r.anchorMax.y = start + share;
    }
}

void Scrollbar::fields(serial::Fields& f) {
    f.field("value", value);
    f.field("size", size);
    f.field("handleRect", handleRect);
    f.field("direction", direction);
}

}  // namespace engine::ui
