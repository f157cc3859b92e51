/*
 * Holds the rules of a round as free functions over state that the caller owns. The lives and the
 * seconds left come in by reference and are changed in place, while drawUnused leaves it to the
 * caller to record the draw. lose and win differ only in their words and share end, which stops
 * the game's routines before the panel shows.
 */
#include "game/quiz/character_quiz.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/ui/ref_writes.h"
#include "game/ads/ad_service.h"

namespace game::quiz {

int drawUnused(int count, const std::vector<int>& used) {
    int drawn = 0;
    do {
        drawn = engine::Random::Range(0, count);
    } while (std::find(used.begin(), used.end(), drawn) != used.end());
    return drawn;
}

int indexOf(const std::vector<ButtonRef>& buttons, const ButtonRef& button) {
    const auto at = std::find(buttons.begin(), buttons.end(), button);
    return at == buttons.end() ? -1 : static_cast<int>(at - buttons.begin());
}

void showHearts(const Hearts& hearts) {
    for (auto& heart : hearts) engine::ui::setEnabled(heart, true);
}

void loseLife(int& lives, const Hearts& hearts) {
    --lives;
    if (lives >= 0 && lives < static_cast<int>(hearts.size())) engine::ui::setEnabled(hearts[lives], false);
}

std::string clockText(float secondsLeft) { return std::to_string(static_cast<int>(std::ceil(secondsLeft))) + " S"; }

void showClock(const engine::Ref<engine::ui::Text>& label, float secondsLeft) {
    engine::ui::setText(label, clockText(secondsLeft));
}

// The routine outlives the call that makes it. secondsLeft stays a reference, so the caller's
// variable must live as long as the clock runs; label and timeUp are kept as the routine's own
// copies.
engine::Routine runClock(float& secondsLeft, engine::Ref<engine::ui::Text> label, std::function<void()> timeUp) {
    while (secondsLeft > 0) {
        showClock(label, secondsLeft);
        co_await engine::Seconds{1};
        secondsLeft -= 1;
    }
    timeUp();
}

namespace {

void end(engine::Component& game, const EndingPanel& ending, const char* logLine, const char* message) {
    engine::Log::info(logLine);
    game.StopAllRoutines();
    // Set before the panel comes up, because QuizEndingLook reads the message then.
    engine::ui::setText(ending.message, message);
    engine::ui::setActive(ending.panel, true);
    if (AdEmpty::Instance) AdEmpty::Instance->ADShowChaPing();
}

}  // namespace

void lose(engine::Component& game, const EndingPanel& ending) { end(game, ending, "Game Over", kLossMessage); }

void win(engine::Component& game, const EndingPanel& ending, const char* praise) {
    end(game, ending, "Game Success", praise);
}

}  // namespace game::quiz
