// A scene control that loads another scene, turning the screen first: small test scenes load one another
// with it.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/platform.h"

namespace engine {

class SceneLink : public Component {
    MQ_COMPONENT(SceneLink)
public:
    std::string sceneName;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    void fields(serial::Fields& f) override;
    const char* mainField() const override { return "sceneName"; }
    void Load();
};

}  // namespace engine
