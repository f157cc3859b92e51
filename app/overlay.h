// What the player puts over the game: the host's ad cards and pretend video, the debug panel. Overlays form
// one ordered list, from the bottom up: each is drawn over the ones before it and meets the frame's input
// before them, taking what belongs to it (a modal card takes every tap) and leaving the rest to the layers
// below and then the game.
#pragma once

#include "engine/core/platform.h"
#include "engine/render/draw_list.h"

namespace app {

class Overlay {
public:
    virtual ~Overlay() = default;
    // Removes from the frame's input what is its own; true when it took anything.
    virtual bool consume(engine::InputFrame& input) = 0;
    // Appends its commands to the frame's draw list, after the game's and the overlays' below it.
    virtual void draw(engine::render::DrawList& list) = 0;
    // True while it covers the game the way a full-screen ad covers an Android activity, which is paused
    // beneath it: the player then runs no frame of the game (no game time, no clock, no routine), only
    // draws it, so the overlay over it still moves and takes its input.
    virtual bool holdsGame() const { return false; }
};

}  // namespace app
