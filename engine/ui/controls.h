// Controls: buttons, sliders and scrollbars.
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/core/callback_list.h"
#include "engine/serial/bound_calls.h"
#include "engine/ui/graphics.h"

namespace engine::ui {

// A button's click listeners: those added in code (keyed by their owner, so a component can remove what it
// added) and those bound in the scene file. A click runs the scene-bound ones first, then the code ones,
// each in the order added.
class ButtonClickedEvent {
public:
    void addListener(Callback cb) { listeners_.add(std::move(cb)); }
    // A plain lambda, without spelling out the Callback.
    template <class F>
    requires(std::is_invocable_v<F&> && !std::is_convertible_v<F, Callback>) void addListener(F&& fn) {
        listeners_.add(Callback(std::function<void()>(std::forward<F>(fn))));
    }
    // Removes the last listener with the same identity.
    bool removeListener(const Callback& cb) { return listeners_.remove(cb); }
    void removeListenersOf(ObjectId owner) { listeners_.removeOwner(owner); }
    // Removes every listener added in code; the scene's bindings stay.
    void removeAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size() + bound.calls.size(); }
    // Exceptions from code listeners are logged naming the owner (the button), and the rest still run.
    void invoke() const;
    void setOwner(const Component* owner) { owner_ = owner ? owner->id() : ObjectId{}; }

    serial::BoundCalls bound;  // from the scene file ("onClick": [...])

private:
    CallbackList listeners_;
    ObjectId owner_;
};

enum class Transition { None, ColorTint, SpriteSwap };

struct SpriteState {
    SpriteRef highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
};

class Button : public Component {
    MQ_COMPONENT(Button)
public:
    static constexpr uint8_t kRole = kRoleButton;
    Button() {
        onClick.setOwner(this);
        role_ = kRole;
        frameEntries_ = false;
    }
    bool interactable = true;
    Ref<Image> targetGraphic;  // none: the Image on the same node
    Transition transition = Transition::SpriteSwap;
    SpriteState spriteState;
    ButtonClickedEvent onClick;

    void fields(serial::Fields& f) override;
    const char* mainField() const override { return "interactable"; }
    Image* image() const;
    // Whether the pointer is held down on this button right now (for the pressed sprite).
    bool pressed() const { return pressed_; }
    // Interactable, live, active and enabled, and no enclosing CanvasGroup switches interaction off.
    bool acceptsInput() const;
    // A button switched off while held loses its press, so the later release does not click.
    void OnDisable() override { pressed_ = false; }

private:
    friend class UiSystem;
    bool pressed_ = false;
};

class Slider : public Component {
    MQ_COMPONENT(Slider)
public:
    float minValue = 0, maxValue = 1;
    float value = 0;
    Ref<Node> fillRect;  // stretched from the left to the value's share of the slider's width
    bool interactable = true;
    // Clamps to [minValue, maxValue] and moves the fill at once.
    void setValue(float v);
    // The value's share of the range, 0..1 (0 when the range is empty).
    float normalizedValue() const;
    void LateUpdate() override;
    void fields(serial::Fields& f) override;
    const char* mainField() const override { return "value"; }

private:
    void updateFill();
};

enum class ScrollDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Component {
    MQ_COMPONENT(Scrollbar)
public:
    float value = 0;    // 0..1
    float size = 0.2f;  // 0..1, share of the handle
    Ref<Node> handleRect;
    ScrollDirection direction = ScrollDirection::LeftToRight;
    // Lays the handle out for the current value and size (every LateUpdate, and at once for who moves it).
    void placeHandle();
    void LateUpdate() override { placeHandle(); }
    void fields(serial::Fields& f) override;
    const char* mainField() const override { return "value"; }
};

}  // namespace engine::ui

namespace engine::serial {
template <>
struct EnumNames<engine::ui::Transition> {
    static constexpr std::array<const char*, 3> names{"None", "ColorTint", "SpriteSwap"};
};
template <>
struct EnumNames<engine::ui::ScrollDirection> {
    static constexpr std::array<const char*, 4> names{"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
};
}  // namespace engine::serial
