// What the true/false duel and the tug-of-war duel do alike, written once: who has won (the first side to
// five; the left side is looked at first), the end card with the winner's words, the end of a round (logged,
// counted, an interstitial asked for), pause and resume, the clock's label in its last three seconds, the
// simulated player's wait and the way back to the menu. Each duel keeps its own fields (the scene sets them
// by the duel's own names), its own rules and its own words, and hands them in.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/ui/graphics.h"

namespace game::duel {

inline constexpr int kWinningScore = 5;
inline constexpr int kFinalSeconds = 3;

enum class Side { None, Left, Right };

// The side that has reached the winning score; at 5 : 5 the left player has won.
Side winner(int32_t left, int32_t right);

// What the end card says for one winner, and the log line that names it.
struct Words {
    const char* title;
    const char* message;
    const char* logLine;
};

struct EndCard {
    const engine::Ref<engine::Node>& panel;
    const engine::Ref<engine::ui::Text>& title;
    const engine::Ref<engine::ui::Text>& message;
};

// Puts up the end card with the winner's words and logs who won; the duel then ends its round.
void showWinner(const EndCard& card, const Words& words);

// The end of a round: "游戏结束" is logged and the round counted (a simulated answer started in an earlier
// round gives nothing once its round is over), and an interstitial is asked for.
void endRound(uint32_t& endedRounds);

// The pause button and the end of a round stop game time and ask for a native ad; resume runs it again.
void pause(engine::Engine& engine);
void resume(engine::Engine& engine);

// The clock at `secondsLeft`: logged once as "Countdown: N", shown on every label, red in the last three
// seconds (else `normal`), with each animator's final-three flags set to match.
void showCountdown(int secondsLeft, std::initializer_list<engine::ui::Text*> labels,
                   std::initializer_list<const engine::Ref<engine::anim::Animator>*> animators,
                   const engine::Color& normal);

// How long the simulated player thinks: `delay` as given, or 1 to 3 seconds at random when it is negative.
float simulatedDelay(float delay);

}  // namespace game::duel
