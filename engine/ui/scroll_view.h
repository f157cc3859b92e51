// A view that shows a content taller than itself through its own rectangle and scrolls it up and down: a
// finger drags the content, the mouse wheel turns it, and a scrollbar, when one is linked, shows where the
// view stands (value 1 at the top, 0 at the end, its handle the visible share) and scrolls it when its value
// is set. The content is a node below the view, anchored to its top edge; it may not scroll past either end.
// A RectMask on the view keeps the content outside it from showing or being pressed; a raycast target on the
// view (an Image, a clear one will do) lets a finger between the lines still drag.
#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/controls.h"

namespace engine::ui {

class ScrollView : public Component {
    MQ_COMPONENT(ScrollView)
public:
    Ref<Node> content;
    Ref<Scrollbar> scrollbar;
    float wheelStep = 120;  // canvas units a wheel notch scrolls
    // The content's height is that of the Text on it, broken to the content's width, so a long text scrolls
    // to its last line whatever the screen's shape.
    bool fitToText = true;

    // Units the content has moved up from the top, 0 .. range().
    float offset() const;
    // How far the content can move: its height beyond the view's, 0 when it fits.
    float range() const;
    // Positive: towards the end. Clamped to both ends.
    void scrollBy(float units);
    // 1 at the top, 0 at the end; a content that fits is at the top.
    float position() const;
    void setPosition(float position);

    void LateUpdate() override;
    void fields(serial::Fields& f) override;
    std::string validate() const override;
    const char* mainField() const override { return "position"; }

private:
    void fit();
    void setOffset(float offset);
    // What this view last wrote into the scrollbar's value; any other value was set from outside and
    // scrolls the view. Negative until the first write.
    float barValue_ = -1;
    // What the content's height was last measured from: a text is measured once per change of the text, its
    // look or the width, not every frame: the label's shared copy of its text (Text::shown) is kept, and a
    // frame compares the copy, not the bytes, so that a privacy list of megabytes costs a frame what a short
    // one does.
    struct Measured {
        render::SharedText text;
        float fontSize = 0, outline = 0, width = -1;
        int alignment = -1;
        bool wrap = false;
        float height = 0;
    } measured_;
};

}  // namespace engine::ui
