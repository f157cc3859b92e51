// What a finger meets on a screen: the buttons a press on their centre would reach now, with their rectangles
// in canvas units, and how far apart two rectangles are. The menu's and every scene's layout tests hold them
// to the game's sizes: at least 140 units on the short side, at least 32 apart.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/ui/controls.h"
#include "engine/ui/ui_system.h"

namespace touchtest {

constexpr float kSmallest = 140;
constexpr float kApart = 32;

struct Target {
    std::string path;
    engine::Rect r;
};

inline std::vector<Target> pressable(engine::Engine& e) {
    auto* ui = engine::ui::UiSystem::of(e);
    std::vector<Target> out;
    e.forEachComponent([&](engine::Component& c) {
        auto* b = dynamic_cast<engine::ui::Button*>(&c);
        if (!b || !b->acceptsInput() || ui->buttonAt(ui->screenCenter(b->node())) != b) return;
        out.push_back({b->node().path(), ui->worldRect(b->node())});
    });
    return out;
}

// The larger of the gaps along the two axes (negative where they overlap).
inline float gap(const engine::Rect& a, const engine::Rect& b) {
    const float dx = std::max(b.x - (a.x + a.w), a.x - (b.x + b.w));
    const float dy = std::max(b.y - (a.y + a.h), a.y - (b.y + b.h));
    return std::max(dx, dy);
}

}  // namespace touchtest
