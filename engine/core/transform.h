// The transform every node carries. UI nodes are laid out by anchors, pivot, anchored position and size in
// their parent's rectangle (y grows upward); other nodes just use the anchored position as their local
// position. Scale and rotation apply about the pivot.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class RectTransform : public Component {
    MQ_COMPONENT(RectTransform)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 scale{1, 1};
    float rotation = 0;  // degrees, counter-clockwise (y-up)
    float z = 0;

    bool isTransform() const override { return true; }
    void fields(serial::Fields& f) override;

    // The rectangle in the parent's space (scale not applied: it is a drawing matter).
    Rect rectIn(const Rect& parent) const;
    // Size of the laid-out rectangle given the parent's (width, height).
    Vec2 sizeIn(const Rect& parent) const { return {rectIn(parent).w, rectIn(parent).h}; }

    // Local position as the duels and the scroller read it: anchored position plus z.
    Vec3 localPosition() const { return {anchoredPosition.x, anchoredPosition.y, z}; }
    void setLocalPosition(Vec3 p) {
        anchoredPosition = {p.x, p.y};
        z = p.z;
    }
};

}  // namespace engine
