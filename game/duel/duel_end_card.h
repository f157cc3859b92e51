// The duel's end card: it repeats the final score where the child can see it, shows the picture of a win or
// of a loss, so the two ends never look alike, and puts the board away while it is up, so that nothing of
// the board peeks out half hidden behind the card.
// The right player has won exactly when its score is the higher one: the game ends as soon as a side has
// 5 after the right player's answer, and a tie at the end goes to the left, which is looked at first.
// When the card comes up it plays `wonSound` or `lostSound` once, on a voice of its own.
#pragma once

#include "engine/assets/sprite.h"
#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/serial/fields.h"
#include "engine/ui/graphics.h"

namespace game {

class DuelEndCard : public engine::Component {
    MQ_COMPONENT(DuelEndCard)

public:
    engine::Ref<engine::ui::Text> leftScore;
    engine::Ref<engine::ui::Text> rightScore;
    engine::Ref<engine::ui::Text> finalLeft;
    engine::Ref<engine::ui::Text> finalRight;
    engine::Ref<engine::Node> wonLook;
    engine::Ref<engine::Node> lostLook;
    engine::Ref<engine::Node> board;
    engine::AudioClipRef wonSound;
    engine::AudioClipRef lostSound;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // In the end-of-frame entry, so that it shows what the frame's answers made of the scores.
    void LateUpdate() override;
    void fields(engine::serial::Fields& f) override;

private:
    engine::Ref<engine::AudioSource> source_;
    bool soundDue_ = false;
};

}  // namespace game
