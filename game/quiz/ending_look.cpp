/*
 * Works out how a round ended from the message and the heart icons, each time its node is enabled.
 * Exactly one of the three result nodes is then switched on. Awake makes the audio source that
 * OnEnable plays, and OnDisable brings back what OnEnable hid.
 */
#include "game/quiz/ending_look.h"

#include <algorithm>

#include "engine/ui/ref_writes.h"
#include "game/presentation/sound_setting.h"
#include "game/quiz/character_quiz.h"

namespace game {

void QuizEndingLook::Awake() {
    auto* source = node().addComponent<engine::AudioSource>();
    source->loop = false;
    source_ = source;
}

void QuizEndingLook::OnEnable() {
    // Both games console every loss with the same words; anything else on the card is praise.
    const bool lost = message && message->text == quiz::kLossMessage;
    // A loss with one icon still lit means the clock ran out; with none lit, the lives did. An
    // unset ref counts as gone, and an empty list as no hearts left.
    const bool heartsGone =
        std::none_of(hearts.begin(), hearts.end(), [](const auto& heart) { return heart && heart->enabled(); });
    engine::ui::setActive(won, !lost);
    engine::ui::setActive(outOfLives, lost && heartsGone);
    engine::ui::setActive(outOfTime, lost && !heartsGone);
    for (auto& node : hiddenBehind) engine::ui::setActive(node, false);
    const engine::AudioClipRef& clip = lost ? lostSound : wonSound;
    if (auto* source = source_.get(); source && clip) {
        source->clip = clip;
        SoundSetting::play(*source);
    }
}

void QuizEndingLook::OnDisable() {
    for (auto& node : hiddenBehind) engine::ui::setActive(node, true);
}

void QuizEndingLook::fields(engine::serial::Fields& f) {
    f.field("message", message, {.required = true});
    f.field("hearts", hearts, {.required = true});
    f.field("won", won, {.required = true});
    f.field("outOfLives", outOfLives, {.required = true});
    f.field("outOfTime", outOfTime, {.required = true});
    f.field("hiddenBehind", hiddenBehind);
    f.field("wonSound", wonSound);
    f.field("lostSound", lostSound);
}

}  // namespace game
