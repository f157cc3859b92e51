// Colours the image on its own node by the store platform, once, on its first frame: hideColor on MI,
// showColor on every other store. Without a live ad service the image keeps its colour.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/serial/fields.h"

namespace game {

class HideLoadingImage : public engine::Component {
    MQ_COMPONENT(HideLoadingImage)

public:
    void Start() override;
    void fields(engine::serial::Fields& f) override;
    std::string validate() const override;

private:
    engine::Color hideColor = engine::Color::black();
    engine::Color showColor = engine::Color::white();
};

}  // namespace game
