// Asks for an interstitial every time its node is shown (also when the node is active as the scene starts):
// each showing is one request, and it keeps no count. Without a live ad service it only logs.
#pragma once

#include "engine/core/component.h"

namespace game {

class GameOver : public engine::Component {
    MQ_COMPONENT(GameOver)

public:
    void OnEnable() override;
};

}  // namespace game
