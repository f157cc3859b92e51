// The ending panel's picture of how a character quiz went, beside the message the game writes: `won` on a
// win, `outOfLives` when the last heart went, `outOfTime` when the clock ran out. It reads what the game left
// behind when the panel comes up (the message and the heart icons), so the game needs to know nothing of it.
// While the panel is up, `hiddenBehind` (the parts of the board the card would half cover) stays hidden.
// As it comes up it plays `wonSound` or `lostSound` once, on a voice of its own.
#pragma once

#include <vector>

#include "engine/assets/sprite.h"
#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/serial/fields.h"
#include "engine/ui/graphics.h"

namespace game {

class QuizEndingLook : public engine::Component {
    MQ_COMPONENT(QuizEndingLook)

public:
    engine::Ref<engine::ui::Text> message;
    std::vector<engine::Ref<engine::ui::Image>> hearts;
    engine::Ref<engine::Node> won;
    engine::Ref<engine::Node> outOfLives;
    engine::Ref<engine::Node> outOfTime;
    std::vector<engine::Ref<engine::Node>> hiddenBehind;
    engine::AudioClipRef wonSound;
    engine::AudioClipRef lostSound;

    QuizEndingLook() { frameEntries_ = false; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void fields(engine::serial::Fields& f) override;

private:
    engine::Ref<engine::AudioSource> source_;
};

}  // namespace game
