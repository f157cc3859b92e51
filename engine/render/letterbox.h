// How a backend fits the canvas into its output: one uniform scale, centred, with bars on the two sides that
// are left over. Input maps back through the same letterbox, so a press lands where the player saw it.
#pragma once

#include <algorithm>

#include "engine/core/math.h"

namespace engine::render {

struct Letterbox {
    float scale = 1, offsetX = 0, offsetY = 0;

    // The canvas (canvas units) in an output of outW x outH pixels; an empty output or canvas maps 1:1.
    static Letterbox fit(float outW, float outH, float canvasW, float canvasH) {
        if (outW <= 0 || outH <= 0 || canvasW <= 0 || canvasH <= 0) return {};
        const float s = std::min(outW / canvasW, outH / canvasH);
        return {s, (outW - canvasW * s) * 0.5f, (outH - canvasH * s) * 0.5f};
    }
    // Not clamped: a press in a bar lands outside the canvas and so misses every button, where a clamped one
    // would press whatever sits at the canvas edge.
    Vec2 toCanvas(float px, float py) const { return {(px - offsetX) / scale, (py - offsetY) / scale}; }
};

}  // namespace engine::render
