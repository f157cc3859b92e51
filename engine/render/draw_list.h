// The draw list: everything the UI tree shows in one frame, in painting order. The engine fills it; a
// backend only consumes it. Coordinates are canvas units (the reference resolution, 1920x1080 landscape or
// 1080x1920 portrait) with the origin at the top-left corner and y growing downward, so that backends can
// scale the whole list uniformly into their window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/math.h"
#include "engine/render/shared_text.h"

namespace engine::render {

enum class TextAlign : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class DrawKind : uint8_t {
    Sprite,  // an image; a missing sprite draws as a solid rectangle of the colour
    Text,    // a text label
};

struct DrawCommand {
    DrawKind kind = DrawKind::Sprite;
    float x = 0, y = 0, w = 0, h = 0;  // destination rectangle, top-left origin, canvas units
    float rotation = 0;                // degrees, clockwise on screen, about the rectangle's centre
    Color color;                       // tint; alpha already multiplied by every enclosing CanvasGroup
    // Sprite
    SpriteRef sprite;  // may be null: then a solid rectangle
    float fill = 1;    // horizontal fill from the left edge, 0..1 (progress bars)
    // Text
    SharedText text;  // UTF-8; a label's is the copy it keeps (Text::shown)
    float fontSize = 48;
    TextAlign align = TextAlign::MiddleCenter;
    bool wrap = true;
    float outline = 0;  // outline width in canvas units, 0 for none
    Color outlineColor = Color::white();
    uint64_t node = 0;  // id of the node that produced the command (stable across frames; debug overlay)

    // Below a RectMask only the part inside this rectangle (same space as x, y) shows.
    bool clipped = false;
    float clipX = 0, clipY = 0, clipW = 0, clipH = 0;

    // A new field joins the comparisons: this one, and the SDL backend's samePixels (sdl_platform.cpp).
    friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

struct DrawList {
    float canvasWidth = 1920, canvasHeight = 1080;
    Color background = Color::rgb255(0xFF, 0xF4, 0xDC);
    std::vector<DrawCommand> commands;
    void clear() { commands.clear(); }

    // Equal lists draw the same picture: a backend may keep the last one on screen instead.
    friend bool operator==(const DrawList&, const DrawList&) = default;
};

// What a frame draws over the UI (the host's ad cards, a debug panel): the engine calls it after the UI tree
// has filled the list and before the backend presents it.
class DrawLayer {
public:
    virtual ~DrawLayer() = default;
    virtual void draw(DrawList& list) = 0;
};

}  // namespace engine::render
