// The UI system plugs into the engine's frame: in the input phase it turns pointer events into clicks (the
// topmost raycast target under the pointer takes the press; a click is a press and a release over the same
// interactable button; a pointer that goes down on a scroll view and moves drags it instead, and the wheel
// turns the scroll view under the pointer), and in the draw phase it walks every canvas into the draw list.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/callback_list.h"
#include "engine/core/engine.h"
#include "engine/ui/controls.h"
#include "engine/ui/scroll_view.h"

namespace engine::ui {

struct CanvasSettings {
    Vec2 landscapeReference{1920, 1080};
    Vec2 portraitReference{1080, 1920};
    // The narrowest and the widest shape a portrait canvas takes (width over height; a landscape canvas
    // takes the same turned): a screen beyond them shows the canvas with bars.
    float narrowestPortrait = 9.0f / 21.0f;
    float widestPortrait = 3.0f / 4.0f;
};

// The canvas for a screen: the reference size kept in one dimension and grown in the other to the screen's
// shape (clamped to the settings' range), so that nothing laid out for the reference leaves the canvas and
// what is anchored to an edge goes to the screen's edge. No screen (or an empty one): the reference.
Vec2 canvasFor(const CanvasSettings& settings, bool portrait, std::optional<Vec2> screen);

// Where one graphic sits this frame, as the draw walk found it.
struct GraphicPlacement {
    Graphic* graphic = nullptr;
    Rect hitRect;                // canvas space, y up; scale applied, rotation not
    Vec2 center;                 // drawn centre, canvas space, y up
    Vec2 size;                   // drawn size (scaled)
    Vec2 scale{1, 1};            // accumulated scale magnitude (for text size)
    float rotation = 0;          // accumulated rotation, degrees counter-clockwise (y up)
    float alpha = 1;             // product of the enclosing CanvasGroup alphas
    bool blocksRaycasts = true;  // every enclosing CanvasGroup blocks raycasts
    bool clipped = false;        // below a RectMask: only the part inside `clip` shows and takes the pointer
    Rect clip;                   // canvas space, y up
};

class UiSystem {
public:
    // Installs the system into the engine's input and draw hooks (one per engine; installing again keeps the
    // same system and takes the new settings). The hooks own it, so it goes with the engine.
    static UiSystem& install(Engine& engine, CanvasSettings settings = {});
    static UiSystem* of(Engine& engine);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The canvas size in canvas units for the engine's current screen shape.
    Vec2 canvasSize() const;
    // The node's rectangle on the canvas (y up, lower-left origin) as the pointer meets it: laid out by
    // anchors, with the scale of the node and its ancestors applied about their pivots (rotation is not).
    Rect worldRect(const Node& node) const;
    // The same before any scale: the rectangle the anchors alone give.
    Rect layoutRect(const Node& node) const;
    // Centre of the node on screen, in draw-list coordinates (top-left origin, y down) — where a finger taps.
    Vec2 screenCenter(const Node& node) const;
    // The topmost raycast target at a draw-list point, or null.
    Node* hitTest(Vec2 screenPoint) const;
    // The button a press at that point would go to (null when covered or none).
    Button* buttonAt(Vec2 screenPoint) const;

    // Every drawable graphic of this frame in painting order (canvases by sorting order, then depth first).
    std::vector<GraphicPlacement> placements() const;

    void processInput(const InputFrame& input);
    void draw(render::DrawList& list);
    // Only the list's canvas size, as draw sets it (a frame nobody looks at).
    void sizeCanvas(render::DrawList& list) const;

    const CanvasSettings& settings() const { return settings_; }

    // Runs for every click a finger makes on a button, just before the button's own listeners (a scene's
    // tap sound listens here, so every press is heard without each button knowing of it).
    CallbackList clicked;

private:
    explicit UiSystem(Engine& engine, CanvasSettings s) : engine_(engine), settings_(s) {}
    void press(int pointer, Vec2 at);
    void release(int pointer, Vec2 at);
    void move(int pointer, Vec2 at);
    void wheel(Vec2 at, float notches);
    // Lets go of a pointer's press without a click (its drag became a scroll).
    void cancelPress(int pointer);
    Engine& engine_;
    mutable size_t lastPlacementCount_ = 0;  // sizes the next frame's list at once
    CanvasSettings settings_;
    struct Press {
        int pointer = 0;
        Ref<Button> button;
    };
    std::vector<Press> presses_;
    // A pointer that went down on a scroll view: once it has moved far enough it scrolls the view and its
    // press no longer clicks.
    struct Drag {
        int pointer = 0;
        Ref<ScrollView> view;
        Vec2 start, last;
        bool scrolling = false;
    };
    std::vector<Drag> drags_;
};

}  // namespace engine::ui
