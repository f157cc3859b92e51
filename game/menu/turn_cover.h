// A plain page over the menu while the screen has turned sideways for a game: the launcher turns the screen
// and waits for the turn to settle before the game replaces the menu, and in that moment the menu, laid out
// for an upright screen, would show cut and stretched. The cover also keeps a second tap from reaching a
// card while the first game is on its way.
#pragma once

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/serial/fields.h"

class TurnCover : public engine::Component {
    MQ_COMPONENT(TurnCover)

public:
    engine::Ref<engine::Node> cover;

    void LateUpdate() override;
    void fields(engine::serial::Fields& f) override;
};
