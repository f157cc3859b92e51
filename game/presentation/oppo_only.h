// Keeps its node only on the OPPO store: on every other store the node (and everything below it) is
// switched off on its first frame. Without a live ad service the node stays as the scene has it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/serial/fields.h"

namespace game {

class plat : public engine::Component {
    MQ_COMPONENT(plat)

public:
    void Start() override;
    void fields(engine::serial::Fields& f) override;

private:
    engine::Ref<engine::Node> ownNode;
};

}  // namespace game
