/*
 * Free functions that keep no state of their own: the round counter, the labels and the engine all
 * come in from the caller. Filling the card, counting the round and stopping time are separate
 * calls, so the caller decides their order. Ads are asked for only while AdEmpty::Instance is set.
 */
#include "game/duel/duel_kit.h"

#include <string>

#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/time/time.h"
#include "engine/ui/ref_writes.h"
#include "game/ads/ad_service.h"

namespace game::duel {

Side winner(int32_t left, int32_t right) {
    if (left >= kWinningScore) return Side::Left;
    if (right >= kWinningScore) return Side::Right;
    return Side::None;
}

void showWinner(const EndCard& card, const Words& words) {
    engine::ui::setActive(card.panel, true);
    engine::ui::setText(card.title, words.title);
    engine::ui::setText(card.message, words.message);
    engine::Log::info(words.logLine);
}

void endRound(uint32_t& endedRounds) {
    engine::Log::info("游戏结束");
    ++endedRounds;
    if (AdEmpty::Instance) AdEmpty::Instance->ADShowChaPing();
}

void pause(engine::Engine& engine) {
    engine.time().setTimeScale(0);
    if (AdEmpty::Instance) AdEmpty::Instance->ADShowNative(true);
}

void resume(engine::Engine& engine) { engine.time().setTimeScale(1); }

void showCountdown(int secondsLeft, std::initializer_list<engine::ui::Text*> labels,
                   std::initializer_list<const engine::Ref<engine::anim::Animator>*> animators,
                   const engine::Color& normal) {
    const std::string shown = std::to_string(secondsLeft);
    engine::Log::info("Countdown: " + shown);
    // At 4 the label still has its normal colour, at 3 it turns red, and zero or less counts as
    // final too.
    const bool finalThree = secondsLeft <= kFinalSeconds;
    for (engine::ui::Text* label : labels) {
        if (!label) continue;
        label->text = shown;
        label->color = finalThree ? engine::Color::red() : normal;
    }
    // The two flags are opposites in every call, so a clock set back above 3 also takes the
    // animators out of the final state.
    for (const auto* animator : animators) {
        engine::anim::setBool(*animator, "IsCountdownFinalThree", finalThree);
        engine::anim::setBool(*animator, "CountdownFinalThreeEnd", !finalThree);
    }
}

// A delay of 0 is kept as given and does not ask for the random wait.
float simulatedDelay(float delay) { return delay < 0 ? engine::Random::Range(1.0f, 3.0f) : delay; }

}  // namespace game::duel
