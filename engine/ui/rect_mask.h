// Clips everything drawn on and below its node to the node's rectangle: outside it nothing shows and nothing
// can be pressed (a scrolled list's rows that have left the view stay out of reach). Nested masks clip to
// the overlap. The rectangle is taken with scale and without rotation, as hit testing does.
#pragma once

#include <cstdint>

#include "engine/ui/graphics.h"

namespace engine::ui {

class RectMask : public Component {
    MQ_COMPONENT(RectMask)
public:
    static constexpr uint8_t kRole = kRoleRectMask;
    RectMask() {
        role_ = kRole;
        frameEntries_ = false;
    }
};

}  // namespace engine::ui
