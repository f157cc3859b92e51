// A plain page over a scene while the screen has the other shape than the one the scene is laid out for. The
// launcher turns the screen and waits for the turn to settle before the game replaces the menu, and in that
// moment the menu, laid out for an upright screen, would show cut and stretched; the cover also keeps a
// second tap from reaching a card while the first game is on its way. A sideways game turns the screen
// upright in the frame it leaves for the menu, which is drawn before the menu replaces it: its own cover
// (upright false) hides it in that frame.
#pragma once

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/serial/fields.h"

namespace game {

class TurnCover : public engine::Component {
    MQ_COMPONENT(TurnCover)

public:
    engine::Ref<engine::Node> cover;
    // The shape the scene is laid out for: true upright (the menu), false sideways.
    bool upright = true;

    void LateUpdate() override;
    void fields(engine::serial::Fields& f) override;
};

}  // namespace game
