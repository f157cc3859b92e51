#include "game/presentation/infinite_scroll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/ui/ui_system.h"

namespace game {

namespace {

// The height the strip is drawn at: its laid-out rectangle, so a strip stretched by its anchors counts too.
float laidOutHeight(engine::Engine& engine, const engine::RectTransform& rect) {
    if (const engine::ui::UiSystem* ui = engine::ui::UiSystem::of(engine)) return ui->layoutRect(rect.node()).h;
    return rect.sizeDelta.y;
}

}  // namespace

void InfiniteScroll::Start() {
    engine::RectTransform* first = runway1.get();
    engine::RectTransform* second = runway2.get();
    if (!first || !second) return;
    imageHeight = laidOutHeight(engine(), *first);
    first->anchoredPosition = {0, 0};
    second->anchoredPosition = {0, -imageHeight};
}

void InfiniteScroll::Update() {
    engine::RectTransform* first = runway1.get();
    engine::RectTransform* second = runway2.get();
    if (!first || !second) return;
    const float d = speed * engine().time().deltaTime();
    first->anchoredPosition.y += d;
    second->anchoredPosition.y += d;
    leapfrog(*first, *second);
}

void InfiniteScroll::leapfrog(engine::RectTransform& first, engine::RectTransform& second) const {
    const float h = imageHeight;
    float& y1 = first.anchoredPosition.y;
    float& y2 = second.anchoredPosition.y;
    if (!(h > 0) || !std::isfinite(y1) || !std::isfinite(y2)) return;
    // One leapfrog undoes at most about two heights of travel. A frame that carried the band further (a fast
    // scroll after a stall) first drops whole band lengths, which shows the same picture, so that the passes
    // below bring both strips back over the view instead of leaving a gap at its bottom for a frame.
    const float band = 2 * h;
    if (const float top = std::max(y1, y2); top >= h + band) {
        const float drop = std::floor((top - h) / band) * band;
        y1 -= drop;
        y2 -= drop;
    }
    // The strip a full height up goes directly below the other; the second is judged after the first moved.
    // A frame of ordinary length needs one pass; the strips' order after a long one may need a second.
    for (int pass = 0; pass < 3 && (y1 >= h || y2 >= h); ++pass) {
        if (y1 >= h) y1 = y2 - h;
        if (y2 >= h) y2 = y1 - h;
    }
}

void InfiniteScroll::fields(engine::serial::Fields& f) {
    f.field("runway1", runway1, {.required = true});
    f.field("runway2", runway2, {.required = true});
    f.field("speed", speed, {.tooltip = "canvas units per second of game time; positive moves up"});
    f.property("imageHeight", engine::serial::readOnly(engine::serial::makeRef(imageHeight)));
}

}  // namespace game
