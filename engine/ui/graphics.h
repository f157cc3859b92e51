// The visible widgets: images, text labels and the group fader. Each draws itself into the frame's draw
// list in hierarchy order (later siblings on top) while its node is active in the hierarchy.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/assets/sprite.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine::ui {

// Component::role() values of the UI family.
enum Role : uint8_t { kRoleNone = 0, kRoleCanvas, kRoleImage, kRoleText, kRoleCanvasGroup, kRoleButton, kRoleRectMask };

// The component as T when its role says it is one (T::kRole), else null; cheap enough for every frame.
template <class T>
T* roleCast(Component* c) {
    return c && c->role() == T::kRole ? static_cast<T*>(c) : nullptr;
}
template <class T>
const T* roleCast(const Component* c) {
    return c && c->role() == T::kRole ? static_cast<const T*>(c) : nullptr;
}
inline bool isGraphic(const Component* c) { return c && (c->role() == kRoleImage || c->role() == kRoleText); }

// The root of a UI tree. Its rectangle is the screen in canvas units: the reference resolution of the
// current screen shape (1920x1080 landscape, 1080x1920 portrait), scaled uniformly to the window.
class Canvas : public Component {
    MQ_COMPONENT(Canvas)
public:
    static constexpr uint8_t kRole = kRoleCanvas;
    Canvas() {
        role_ = kRole;
        frameEntries_ = false;
    }
    int sortingOrder = 0;  // canvases draw in ascending order; ties in hierarchy order
    void fields(serial::Fields& f) override;
};

// Something drawn that may also catch the pointer (raycastTarget).
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    void fields(serial::Fields& f) override;
};

enum class ImageType { Simple, Sliced, Filled };

class Image : public Graphic {
    MQ_COMPONENT(Image)
public:
    static constexpr uint8_t kRole = kRoleImage;
    Image() {
        role_ = kRole;
        frameEntries_ = false;
    }
    SpriteRef sprite;
    ImageType type = ImageType::Simple;
    float fillAmount = 1;  // 0..1, horizontal from the left, when type is Filled
    bool preserveAspect = false;
    // The picture keeps its shape and grows until it covers the whole rectangle, centred, what lies past the
    // rectangle cut off at the canvas's edge (a full-screen ground on a screen of any shape). Its taps are
    // still the rectangle's.
    bool cover = false;
    void fields(serial::Fields& f) override;
    const char* mainField() const override { return "sprite"; }
};

class Text : public Graphic {
    MQ_COMPONENT(Text)
public:
    static constexpr uint8_t kRole = kRoleText;
    Text() {
        raycastTarget = false;
        role_ = kRole;
        frameEntries_ = false;
    }
    std::string text;
    float fontSize = 48;
    render::TextAlign alignment = render::TextAlign::MiddleCenter;
    bool wrap = true;
    float outline = 0;  // width in canvas units; text over pictures gets a light outline
    Color outlineColor = Color::white();
    void fields(serial::Fields& f) override;
    const char* mainField() const override { return "text"; }

    // The text as a draw command carries it: one shared copy, made anew only when the text has changed, so
    // the same copy (sameCopy) means the same text. A text over 16 KB is not compared whole every call: only
    // when it has moved or changed length, else 64 windows of it and the next 16 KB slice in turn, so an edit
    // in place is seen within size / 16 KB calls and a privacy list of megabytes costs a frame about what a
    // short one does.
    const render::SharedText& shown() const;

private:
    struct Shown {
        render::SharedText text;
        const char* data = nullptr;  // where the text was
        size_t slice = 0;            // where the next slice compared begins
    };
    mutable Shown shown_;
};

// Multiplies the alpha of everything below it; a group that does not block raycasts lets the pointer through.
class CanvasGroup : public Component {
    MQ_COMPONENT(CanvasGroup)
public:
    static constexpr uint8_t kRole = kRoleCanvasGroup;
    CanvasGroup() {
        role_ = kRole;
        frameEntries_ = false;
    }
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    void fields(serial::Fields& f) override;
    const char* mainField() const override { return "alpha"; }
};

}  // namespace engine::ui

namespace engine::serial {
template <class E>
struct EnumNames;
template <>
struct EnumNames<engine::ui::ImageType> {
    static constexpr std::array<const char*, 3> names{"Simple", "Sliced", "Filled"};
};
template <>
struct EnumNames<engine::render::TextAlign> {
    static constexpr std::array<const char*, 9> names{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                      "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                      "LowerLeft",  "LowerCenter",  "LowerRight"};
};
}  // namespace engine::serial
