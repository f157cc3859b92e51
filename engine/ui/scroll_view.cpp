/*
 * Scrolls a content node vertically by moving its anchoredPosition.y, the one place where the
 * scroll state is kept; offset and position are worked out from it. Drags, wheel steps and
 * position writes that use these methods end in setOffset, which clamps to the range. Each
 * LateUpdate first sizes the content to its text, then takes a value set on the scrollbar from
 * outside, clamps again, and last writes the resulting position and visible share back to the bar.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/serial/fields.h"
#include "engine/ui/text_metrics.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

namespace {

// Without a UiSystem both heights come out 0, so range() is 0 and setOffset puts the content at
// the top.
float layoutHeight(Engine& engine, const Node& n) {
    UiSystem* ui = UiSystem::of(engine);
    return ui ? ui->layoutRect(n).h : 0;
}

}  // namespace

float ScrollView::offset() const {
    const Node* c = content.get();
    return c ? c->rect().anchoredPosition.y : 0;
}

float ScrollView::range() const {
    const Node* c = content.get();
    if (!c) return 0;
    return std::max(0.0f, layoutHeight(engine(), *c) - layoutHeight(engine(), node()));
}

void ScrollView::setOffset(float offset) {
    if (Node* c = content.get()) c->rect().anchoredPosition.y = std::clamp(offset, 0.0f, range());
}

void ScrollView::scrollBy(float units) { setOffset(offset() + units); }

float ScrollView::position() const {
    const float r = range();
    // Content 1000 high in a view of 400 has a range of 600, so an offset of 150 gives 1 - 0.25 =
    // 0.75. A zero range is answered apart, which avoids dividing by it.
    return r > 0 ? 1 - std::clamp(offset() / r, 0.0f, 1.0f) : 1;
}

void ScrollView::setPosition(float position) { setOffset((1 - std::clamp(position, 0.0f, 1.0f)) * range()); }

void ScrollView::fit() {
    Node* c = content.get();
    if (!fitToText || !c) return;
    const Text* text = c->getComponent<Text>();
    UiSystem* ui = UiSystem::of(engine());
    if (!text || !text->enabled() || !ui) return;
    const Rect box = ui->layoutRect(*c);
    Measured& m = measured_;
    const int alignment = static_cast<int>(text->alignment);
    const render::SharedText& shown = text->shown();
    if (!m.text.sameCopy(shown) || m.width != box.w || m.fontSize != text->fontSize || m.wrap != text->wrap ||
        m.outline != text->outline || m.alignment != alignment) {
        m.height = textHeight(engine(), *text, box.w);
        m.text = shown;
        m.width = box.w;
        m.fontSize = text->fontSize;
        m.wrap = text->wrap;
        m.outline = text->outline;
        m.alignment = alignment;
    }
    // The anchors are at the top edge (validate), so the height is the size delta alone.
    c->rect().sizeDelta.y = m.height;
}

void ScrollView::LateUpdate() {
    fit();
    Scrollbar* bar = scrollbar.get();
    // On the first frame barValue_ is still -1, so the bar's initial value is ignored and
    // overwritten below. Later the exact comparison holds, because barValue_ is a plain copy of
    // what was written.
    if (bar && barValue_ >= 0 && bar->value != barValue_) setPosition(bar->value);
    setOffset(offset());  // the content may have shrunk under the view
    if (!bar) return;
    const float contentHeight = content ? layoutHeight(engine(), *content) : 0;
    const float viewHeight = layoutHeight(engine(), node());
    bar->value = position();
    // A view of 400 over content of 1000 gives a handle of 0.4; content that fits fills the bar.
    bar->size = contentHeight > viewHeight && contentHeight > 0 ? viewHeight / contentHeight : 1;
    barValue_ = bar->value;
    // The bar may come before or after the view in the tree; its handle follows this frame either way.
    bar->placeHandle();
}

std::string ScrollView::validate() const {
    const Node* c = content.get();
    if (!c) return {};
    const RectTransform& r = c->rect();
    // With the top edge fixed, a positive anchored y is the distance scrolled, and fit() can write
    // the height straight into sizeDelta.y.
    if (r.anchorMin.y != 1 || r.anchorMax.y != 1 || r.pivot.y != 1)
        return "content: must be anchored to the view's top edge (anchorMin.y, anchorMax.y and pivot.y 1)";
    return {};
}

void ScrollView::fields(serial::Fields& f) {
    f.field("content", content, {.required = true});
    f.field("scrollbar", scrollbar);
    f.field("wheelStep", wheelStep);
    f.field("fitToText", fitToText);
    serial::FieldRef pos =
        serial::readOnlyValue(serial::FieldKind::Float, "float", [this] { return serial::Json(position()); });
    // A value that is not a number leaves the scroll where it was and reports through error.
    pos.set = [this](const serial::Json& j, serial::Resolver*, std::string& error) {
        double v = 0;
        if (!serial::detail::jsonToDouble(j, v)) return error = "expects a number", false;
        setPosition(static_cast<float>(v));
        return true;
    };
    f.property("position", std::move(pos));
    f.property("offset",
               serial::readOnlyValue(serial::FieldKind::Float, "float", [this] { return serial::Json(offset()); }));
    f.property("range",
               serial::readOnlyValue(serial::FieldKind::Float, "float", [this] { return serial::Json(range()); }));
    f.method("scrollBy", this, &ScrollView::scrollBy);
}

}  // namespace engine::ui
