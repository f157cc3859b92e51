// The tick of a clock's last seconds: it watches the label a game writes its seconds into and plays its clip
// each time the label turns to a number from `lastSeconds` down to 1. It reads only the label ("5 S", "3"),
// so a clock that stands still (a pause, an end panel) is silent, and one set back up (more time, a new
// question) ticks again only when it comes down once more.
#pragma once

#include <optional>

#include "engine/assets/sprite.h"
#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/serial/fields.h"
#include "engine/ui/graphics.h"

namespace game {

class ClockTick : public engine::Component {
    MQ_COMPONENT(ClockTick)

public:
    engine::Ref<engine::ui::Text> clock;
    engine::AudioClipRef clip;
    int lastSeconds = 5;

    void Awake() override;
    // After the games' routines and clicks: the label shows this frame's second.
    void LateUpdate() override;
    void fields(engine::serial::Fields& f) override;

private:
    engine::Ref<engine::AudioSource> source_;
    std::optional<int> shown_;
    bool seen_ = false;
};

}  // namespace game
