#include "tests/soak/tour.h"

#include <cstdio>

#include "engine/core/node.h"
#include "engine/core/scene_link.h"
#include "engine/store/store.h"
#include "engine/ui/back_key.h"
#include "game/menu/game_table.h"

namespace soak {

void Tour::say(const std::string& what) const {
    if (verbose_) std::printf("%9.1f  %s\n", robot_.clock(), what.c_str());
}

// Out of a game in the middle of a round, as a child would go: the device's back key, and when that does
// nothing, the screen's own way to the menu. Some boards have neither; the round is then played out.
bool Tour::leaveMidway(const std::string& type) {
    // A press while something covers the way back (an answer's feedback) does nothing; press again.
    for (int press = 0; press < 3; ++press) {
        robot_.back();
        if (robot_.waitFor([&] { return robot_.scene() == "Init"; }, 1)) return true;
    }
    if (engine::ui::Button* b = robot_.boundButton(type, "Menu")) {
        robot_.tap(&b->node());
        if (robot_.waitFor([&] { return robot_.scene() == "Init"; }, 1)) return true;
    }
    engine::ui::Button* target = engine::ui::backKeyTarget(robot_.engine());
    say(type + ": no way out mid-round; the back key finds " + (target ? target->node().path() : "nothing") +
        ", time scale " + robot_.value("time.scale"));
    noWayOut_.insert(type);
    return false;
}

bool Tour::backInMenu(const std::string& from) {
    if (robot_.waitFor([&] { return robot_.scene() == "Init"; }, 5)) return true;
    fail(from + ": the menu did not come back (the scene is " + robot_.scene() + ")");
    return false;
}

// Into game `game` through whatever the menu offers: the launcher's control for it, else a plain link to
// its scene. A locked game's cover asks for a video first; the host lets every video be watched.
bool Tour::enterGame(int game) {
    const game::GameEntry* entry = game::findGame(game);
    if (!entry) {
        fail("there is no game " + std::to_string(game));
        return false;
    }
    const std::string scene(entry->scene);
    for (int attempt = 0; attempt < 3; ++attempt) {
        settleMenu();
        engine::ui::Button* b = robot_.boundButton("gameInit", "loadGame", engine::serial::Json(game));
        if (!b)
            b = robot_.boundButton("SceneLink", "Load", std::nullopt, [&](engine::Component& t) {
                auto* link = dynamic_cast<engine::SceneLink*>(&t);
                return link && link->sceneName == scene;
            });
        if (!b) {
            fail("the menu offers no way into " + scene);
            return false;
        }
        robot_.tap(&b->node());
        if (robot_.waitFor([&] { return robot_.scene() == scene; }, 2)) return true;
        // The tap asked for a video instead (a locked card): watch it and try again.
        if (robot_.shown("/AdEmpty/CustomCanvas/Panel/RewardDialog")) {
            robot_.tap("/AdEmpty/CustomCanvas/Panel/RewardDialog/Button_Yes");
            robot_.wait(2);
        }
    }
    fail("the menu's way into " + scene + " did not load it");
    return false;
}

// Taps an answer when a finger can reach it, then thinks for a while; else waits a few frames.
void Tour::answer(const std::string& button, double quickest, double slowest, int& answered) {
    if (robot_.reachable(robot_.node(button)) && robot_.tap(button)) {
        ++answered, ++answers;
        robot_.wait(robot_.uniform(quickest, slowest));
    } else {
        robot_.frames(6);
    }
}

// The picture quiz and the name quiz: mostly right answers, some wrong, until the ending panel; a restart,
// then to the end again and out by the panel's menu button. Leaving early goes out by the back key.
void Tour::playQuiz(const std::string& type, bool leaveEarly, int roundsToPlay) {
    const std::string m = "@" + type;
    // The name quiz opens with its 3-2-1 over the board.
    if (!robot_.waitFor([&] { return robot_.reachable(robot_.node(m + ".optionButtons[0]")); }, 6))
        return fail(type + ": the board never took a tap");
    for (int round = 0; round < roundsToPlay; ++round) {
        const double began = robot_.clock();
        int answered = 0;
        while (!robot_.shown(m + ".endingPanel")) {
            if (robot_.clock() - began > 90) return fail(type + ": a round did not end in 90 s");
            if (leaveEarly && answered == 3) {
                if (leaveMidway(type)) return;
                leaveEarly = false;
            }
            const std::string button =
                m + ".optionButtons[" + m + ".currentQuestionIndex" + (robot_.chance(0.75) ? "" : "+1") + "]";
            answer(button, 0.2, 1.5, answered);
        }
        ++rounds;
        robot_.wait(robot_.uniform(0.5, 2));
        if (!robot_.tap(m + (round + 1 < roundsToPlay ? ".restarBtn" : ".menuBtn")))
            return fail(type + ": the ending panel's button is not on screen");
    }
}

// The two duels: the starter panel, answers at a child's pace against the simulated left player, now and
// then a pause, to the end card; a restart, then to the end again and out by the card's menu button.
void Tour::playDuel(const std::string& type, const std::vector<std::string>& buttons, bool leaveEarly,
                    int roundsToPlay) {
    const std::string m = "@" + type;
    robot_.frames(2);
    engine::ui::Button* start = robot_.boundButton(type, "initGame");
    if (!start || !robot_.tap(&start->node())) return fail(type + ": no start button on the starter panel");
    for (int round = 0; round < roundsToPlay; ++round) {
        const double began = robot_.clock();
        int answered = 0;
        while (!robot_.shown(m + ".gameOverPanel")) {
            if (robot_.clock() - began > 240) return fail(type + ": a round did not end in 240 s");
            if (leaveEarly && answered == 3) {
                if (leaveMidway(type)) return;
                leaveEarly = false;
            }
            if (robot_.chance(0.05)) {
                if (engine::ui::Button* p = robot_.boundButton(type, "pause")) {
                    robot_.tap(&p->node());
                    robot_.wait(robot_.uniform(0.5, 2));
                    // The game may have ended in the frame of the tap: its end card is up instead.
                    if (robot_.shown(m + ".gameOverPanel")) continue;
                    engine::ui::Button* r = robot_.boundButton(type, "resume");
                    if (!r || !robot_.tap(&r->node())) return fail(type + ": the pause panel has no way back");
                }
            }
            const std::string button = m + "." + buttons[static_cast<size_t>(robot_.pick(int(buttons.size())))];
            answer(button, 0.3, 3, answered);
        }
        ++rounds;
        robot_.wait(robot_.uniform(0.5, 2));
        engine::ui::Button* b = robot_.boundButton(type, round + 1 < roundsToPlay ? "RestartGame" : "Menu");
        if (!b || !robot_.tap(&b->node())) return fail(type + ": the end card's button is not on screen");
    }
}

engine::Node* Tour::shownPanel(std::string_view type) {
    engine::Node* found = nullptr;
    robot_.engine().forEachComponent([&](engine::Component& c) {
        if (!found && c.typeName() == type && c.node().activeInHierarchy()) found = &c.node();
    });
    return found;
}

// What came up over the menu by itself (the chest on the first start) is dealt with as a child would: the
// chest is opened, a card asking to leave is answered "no".
void Tour::settleMenu() {
    if (shownPanel("ChestPanel")) openChest();
    if (engine::Node* leave = robot_.node("@LeaveCard.card"); leave && leave->activeInHierarchy())
        robot_.tap("@LeaveCard.noButton");
}

void Tour::lockGames(bool locked) {
    robot_.engine().forEachComponent([&](engine::Component& c) {
        if (c.typeName() != std::string_view("ADButton")) return;
        const std::string key = robot_.value(c.node().path() + "#ADButton.key");
        if (!key.empty()) robot_.engine().store().setInt(key, locked ? 0 : 1);
    });
}

// The chest: up on its own or from the menu's control, tapped until it asks for its video, which the host
// lets be watched; it opens, shows its notice, and is closed.
void Tour::openChest() {
    if (!shownPanel("ChestPanel")) {
        engine::ui::Button* ask = robot_.boundButton("AdModuleManager", "ShowChestPanelForPlayer");
        if (!ask) ask = robot_.boundButton("AdModuleManager", "ShowChestPanel");
        if (!ask) return say("no chest on this menu");
        robot_.tap(&ask->node());
        robot_.frames(2);
    }
    engine::Node* panel = shownPanel("ChestPanel");
    if (!panel) {
        ++chestsRefused;
        return say("the chest stayed away");
    }
    const std::string p = panel->path() + "#ChestPanel";
    for (int taps = 0; taps < 120 && robot_.value(p + ".chestIsOpen") != "true"; ++taps) {
        robot_.tap(p + ".openChestButton");
        robot_.frames(6 + robot_.pick(6));
    }
    if (robot_.value(p + ".chestIsOpen") != "true") return fail("the chest did not open after 120 taps");
    ++chestsOpened;
    if (!robot_.waitFor([&] { return robot_.shown(p + ".TipRewardPanel"); }, 2))
        fail("the open chest showed no notice");
    robot_.wait(robot_.uniform(0.5, 1.5));
    robot_.tap(p + ".okButton");
    if (!robot_.waitFor([&] { return !robot_.shown(panel->path()); }, 1)) fail("the chest's panel did not close");
}

// The privacy lists: the list, one text, and out by the back key, pressed while a panel is up.
void Tour::readPrivacyLists() {
    engine::ui::Button* open = robot_.boundButton("ExtraInfoModule", "ShowExtraInfoPanel");
    if (!open) return;
    robot_.tap(&open->node());
    robot_.frames(2);
    static const char* const kLists[] = {"btnInfoList", "btnShareList", "btnPermissionList"};
    robot_.tap(std::string("@ExtraInfoModule.extraInfoPanel/") + kLists[robot_.pick(3)]);
    robot_.frames(2);
    for (int press = 0; press < 3 && (robot_.shown("@ExtraInfoModule.showInfoPanel") ||
                                      robot_.shown("@ExtraInfoModule.extraInfoPanel"));
         ++press) {
        robot_.back();
        robot_.frames(2);
    }
    if (robot_.shown("@ExtraInfoModule.extraInfoPanel") || robot_.shown("@ExtraInfoModule.showInfoPanel"))
        fail("the privacy lists did not close by the back key");
}

// The menu's own controls that stay on the menu: the sound switch off and on again, and the back key,
// which asks whether to leave; the answer is no.
void Tour::touchMenuControls() {
    if (engine::Node* sound = shownPanel("SoundButton")) {
        robot_.tap(sound);
        robot_.frames(robot_.pick(30) + 1);
        robot_.tap(sound);
    }
    engine::Node* leave = robot_.node("@LeaveCard.card");
    if (!leave) return;
    robot_.back();
    robot_.frames(2);
    if (!leave->activeInHierarchy()) return fail("the back key on the menu brought no card asking to leave");
    robot_.back();
    robot_.frames(2);
    if (leave->activeInHierarchy()) fail("the back key did not close the card asking to leave");
}

// How each game is played: the quizzes by their board, the duels by the player's own answer buttons.
void Tour::playGame(int game, bool leaveEarly, int roundsToPlay) {
    const game::GameEntry* entry = game::findGame(game);
    if (!entry) return fail("there is no game " + std::to_string(game));
    const std::string manager(entry->manager);
    switch (game) {
        case 1:
        case 2:
            return playQuiz(manager, leaveEarly, roundsToPlay);
        case 3:
            return playDuel(manager, {"Yes_R", "No_R"}, leaveEarly, roundsToPlay);
        case 4:
            return playDuel(manager, {"RA", "RB", "RC", "RD"}, leaveEarly, roundsToPlay);
        default:
            return fail("the soak does not know how to play " + std::string(entry->scene));
    }
}

}  // namespace soak
