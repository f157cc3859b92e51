// The soak's legs: each leaves the menu and comes back to it, as a child plays. Into a game through whatever
// the menu offers, answers to an end, a restart, out by the end panel or in the middle by the back key; the
// chest, tapped open; the privacy lists. What goes wrong is collected as failures with the game time it
// happened at. The soak goes round these legs; the benchmarks time one game with them.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tests/soak/robot.h"

namespace soak {

struct Failure {
    double at;
    std::string what;
};

class Tour {
public:
    Tour(Robot& robot, bool verbose) : robot_(robot), verbose_(verbose) {}

    // Waits for the menu to come back from `from`; a failure when it does not.
    bool backInMenu(const std::string& from);
    // Into game 1 to 4 from the menu; false (and a failure) when the menu offers no way or it did not load.
    bool enterGame(int game);
    // Game `game` from its first screen: two rounds to the end (a restart between), then out to the menu by
    // the end panel; with `leaveEarly`, out in the middle of the first round instead.
    void playGame(int game, bool leaveEarly, int rounds = 2);
    // The chest (up on its own or from the menu's control) tapped open, its notice, closed.
    void openChest();
    // The privacy list, one text, and out by the back key.
    void readPrivacyLists();
    // The sound switch off and on, and the back key's card asking to leave, answered no.
    void touchMenuControls();
    // Deals with what came up over the menu by itself (the chest, a card).
    void settleMenu();
    // Every game of the menu locked (as a fresh install has them) or unlocked, in the store; a menu on
    // screen shows an unlock at once, a lock from its next visit on.
    void lockGames(bool locked);

    void fail(const std::string& what) {
        if (failures_.size() < 50) failures_.push_back({robot_.clock(), what});
    }
    void say(const std::string& what) const;

    const std::vector<Failure>& failures() const { return failures_; }
    // Games that offered no way out in the middle of a round (neither the back key nor a button).
    const std::set<std::string>& noWayOut() const { return noWayOut_; }
    size_t rounds = 0, answers = 0, chestsOpened = 0, chestsRefused = 0;

private:
    // The node of the first live component of that type that is on screen, or null.
    engine::Node* shownPanel(std::string_view type);
    bool leaveMidway(const std::string& type);
    void answer(const std::string& button, double quickest, double slowest, int& answered);
    void playQuiz(const std::string& type, bool leaveEarly, int rounds);
    void playDuel(const std::string& type, const std::vector<std::string>& buttons, bool leaveEarly, int rounds);

    Robot& robot_;
    bool verbose_;
    std::vector<Failure> failures_;
    std::set<std::string> noWayOut_;
};

}  // namespace soak
