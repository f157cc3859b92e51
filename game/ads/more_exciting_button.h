// A scene button that opens the host's "more exciting" page (the host method MoreExciting), a page out of the
// game: the tap opens the grown-up's gate, and only a right answer there asks the host. The click is wired in
// code to the live service: a scene binding would name the scene's own copy of the ad service, which removes
// itself whenever the scene is loaded again, and the button would fall silent.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/serial/fields.h"
#include "game/ads/parent_gate.h"

namespace game {

class MoreExcitingButton : public engine::Component {
    MQ_COMPONENT(MoreExcitingButton)

public:
    engine::Ref<ParentGate> gate;

    void Awake() override;
    void fields(engine::serial::Fields& f) override;
    std::string validate() const override;
};

}  // namespace game
