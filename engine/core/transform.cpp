/*
 * Reflects the transform's fields and resolves anchors, pivot, offset and size into a rectangle in
 * the parent's space.
 */
#include "engine/core/transform.h"

#include "engine/serial/fields.h"

namespace engine {

void RectTransform::fields(serial::Fields& f) {
    f.field("anchorMin", anchorMin);
    f.field("anchorMax", anchorMax);
    f.field("pivot", pivot);
    f.field("anchoredPosition", anchoredPosition);
    f.field("sizeDelta", sizeDelta);
    f.field("scale", scale);
    f.field("rotation", rotation);
    f.field("z", z);
}

Rect RectTransform::rectIn(const Rect& parent) const {
    float minX = parent.x + parent.w * anchorMin.x;
    float minY = parent.y + parent.h * anchorMin.y;
    float maxX = parent.x + parent.w * anchorMax.x;
    float maxY = parent.y + parent.h * anchorMax.y;
    // The size is the anchor span plus sizeDelta: anchors 0 and 1 in a parent 200 wide with
    // sizeDelta.x -20 give 180.
    float w = (maxX - minX) + sizeDelta.x;
    float h = (maxY - minY) + sizeDelta.y;
    // The anchor reference point: where the pivot sits when anchoredPosition is zero.
    float refX = minX + (maxX - minX) * pivot.x;
    float refY = minY + (maxY - minY) * pivot.y;
    float px = refX + anchoredPosition.x;
    float py = refY + anchoredPosition.y;
    // Steps back from the pivot to the corner: 100 - 180 * 0.5 = 10.
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

}  // namespace engine
