// What the picture quiz and the name quiz do alike, written once: the question order (each character once,
// at random), the lives and their heart icons, the 60-second clock shown as "N S", the ending panel with its
// message and the interstitial, and the way back to the menu. Each game keeps its own fields (the scene sets
// them by the game's own names) and hands them in.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"

namespace game::quiz {

using ButtonRef = engine::Ref<engine::ui::Button>;
using Hearts = std::vector<engine::Ref<engine::ui::Image>>;

inline constexpr int kLives = 3;
inline constexpr float kFullTime = 60;
// Both games console a loss with the same words; a win names what was recognised.
inline constexpr const char* kLossMessage = "别灰心，再试试看吧!";

// --- questions ---------------------------------------------------------------------------------------------

// A uniform draw from [0, count) that is not in `used` yet; count must exceed used's size.
int drawUnused(int count, const std::vector<int>& used);
// The answer index of a pressed button: its place in the game's list, -1 when it is not there.
int indexOf(const std::vector<ButtonRef>& buttons, const ButtonRef& button);

// --- lives -------------------------------------------------------------------------------------------------

void showHearts(const Hearts& hearts);
// One life less; the icon of the life just lost goes (none once lives fall below zero).
void loseLife(int& lives, const Hearts& hearts);

// --- the clock ---------------------------------------------------------------------------------------------

// "60 S": the seconds left, rounded up.
std::string clockText(float secondsLeft);
void showClock(const engine::Ref<engine::ui::Text>& label, float secondsLeft);
// Shows the time left, waits a second of game time and takes it off, until none is left; then timeUp runs.
// The label is not set to 0: it still reads 1 S when the ending panel comes up.
engine::Routine runClock(float& secondsLeft, engine::Ref<engine::ui::Text> label, std::function<void()> timeUp);

// --- the end and the way back ------------------------------------------------------------------------------

struct EndingPanel {
    const engine::Ref<engine::Node>& panel;
    const engine::Ref<engine::ui::Text>& message;
};

// "Game Over": the clock stops, the panel consoles and an interstitial is asked for.
void lose(engine::Component& game, const EndingPanel& ending);
// "Game Success": the same with the game's own words of praise.
void win(engine::Component& game, const EndingPanel& ending, const char* praise);

}  // namespace game::quiz
