// An endless background: two strips of the same height, one directly below the other, scrolled upward by
// game time. Whichever strip has gone a full height above its start moves to the bottom of the other, so the
// pair always covers the view. A downward (negative) speed is never wrapped: the strips slide out of view.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/serial/fields.h"

namespace game {

class InfiniteScroll : public engine::Component {
    MQ_COMPONENT(InfiniteScroll)

public:
    engine::Ref<engine::RectTransform> runway1;
    engine::Ref<engine::RectTransform> runway2;
    // Canvas units per second of game time; positive moves up.
    float speed = 100;

    void Start() override;
    void Update() override;
    void fields(engine::serial::Fields& f) override;

private:
    // Measured from runway1 on the first frame; a later change of the strips' size is not noticed.
    float imageHeight = 0;

    void leapfrog(engine::RectTransform& first, engine::RectTransform& second) const;
};

}  // namespace game
