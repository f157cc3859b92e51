#include "game/menu/turn_cover.h"

#include "engine/core/engine.h"
#include "engine/ui/ref_writes.h"

namespace game {

// After the frame's clicks, before it is drawn: the frame that turns the screen is already covered.
void TurnCover::LateUpdate() { engine::ui::setActive(cover, engine().portraitShape() != upright); }

void TurnCover::fields(engine::serial::Fields& f) {
    f.field("cover", cover, {.tooltip = "shown while the screen has the other shape", .required = true});
    f.field("upright", upright, {.tooltip = "the shape the scene is laid out for: true upright, false sideways"});
}

}  // namespace game
