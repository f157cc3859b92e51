// A scene button that opens the host's "more exciting" page (the host method MoreExciting). The click is
// wired in code to the live service: a scene binding would name the scene's own copy of the ad service,
// which removes itself whenever the scene is loaded again, and the button would fall silent.
#pragma once

#include <string>

#include "engine/core/component.h"

class MoreExcitingButton : public engine::Component {
    MQ_COMPONENT(MoreExcitingButton)

public:
    void Awake() override;
    std::string validate() const override;
};
