// The picture quiz played the way a child plays it: Game1 (or a small board beside the quiz scenarios) loaded
// into a headless world (tests/game/quiz_world.h), taps delivered through the UI system, time passing frame by
// frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/platform.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/serial/fields.h"
#include "engine/serial/scene_loader.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"
#include "engine/ui/ui_system.h"
#include "game/ads/ad_service.h"
#include "game/presentation/audio_manager.h"
#include "game/quiz/picture_quiz.h"
#include "tests/game/quiz_world.h"

namespace {

using engine::serial::Json;
using quiztest::kFrame;

const std::string kBoards = MYTHQUIZ_TEST_DIR "/scenarios/quiz/";

// Ties the shared quiz world to the picture quiz: its manager type, its scene and the directory of
// its small boards. It has the same name as the template it derives from, which is why the base is
// written with its namespace.
class QuizWorld : public quiztest::QuizWorld<game::AIGameManager> {
public:
    // The default seed is fixed, so the order of the questions is the same on each run. A test
    // that wants other draws passes a seed of its own.
    explicit QuizWorld(uint32_t seed = 7) : quiztest::QuizWorld<game::AIGameManager>(seed, "Game1", kBoards) {}
};

// --- the scene ----------------------------------------------------------------------------------------------

TEST(PictureQuizScene, PairsEveryCharacterWithItsOwnButtonAndStartsReady) {
    QuizWorld w;
    w.start();
    game::AIGameManager& m = *w.manager;
    // The order is part of the check: position i here must match entry i of the character list, of
    // the buttons and of both lists of plates.
    const std::vector<std::string> names{"九尾狐", "精卫", "应龙", "白泽", "烛龙",
                                         "毕方",   "鲲",   "夔",   "陆吾", "文鳐鱼"};
    const Json characters = w.field("characterList");
    // The sizes are asserted first because the loop below indexes the manager's lists by the
    // length of `names`.
    ASSERT_EQ(characters.size(), names.size());
    ASSERT_EQ(m.optionButtons.size(), names.size());
    // A button listed twice would go into the set once, so ten characters must leave ten entries
    // here.
    std::set<const engine::Node*> distinctButtons;
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(characters[i], names[i]);
        EXPECT_EQ(m.defaultAnswerBG[i]->name, "plate_" + names[i]);
        EXPECT_EQ(m.rightAnswerBG[i]->name, "plate_" + names[i] + "_right");
        // The plate a child sees on button i must be the name of character i.
        EXPECT_EQ(m.optionButtons[i]->image()->sprite, m.defaultAnswerBG[i]);
        EXPECT_TRUE(m.optionButtons[i]->interactable);
        distinctButtons.insert(&m.optionButtons[i]->node());
    }
    EXPECT_EQ(distinctButtons.size(), names.size());
    EXPECT_EQ(w.heartsShown(), (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(w.panelShown());
    EXPECT_EQ(w.label(), "60 S");
    EXPECT_EQ(w.lives(), 3);
    // The first question is drawn during the start, so the list of used characters already holds
    // exactly one entry, the one being asked.
    EXPECT_EQ(w.used(), std::vector<int>{w.question()});
    EXPECT_EQ(m.characterSprite->getComponent<engine::ui::Image>()->sprite->name, names[w.question()]);
    ASSERT_TRUE(game::AudioManager::Instance);
    ASSERT_TRUE(game::AdEmpty::Instance);
}

TEST(PictureQuizScene, ListsFieldsInDeclaredOrderWithTheirEditorHeadings) {
    QuizWorld w;
    w.start("one_character");
    engine::serial::Fields f = engine::serial::reflect(*w.manager);
    // The whole list is compared, so a field that is missing, added, renamed or moved fails here.
    // The names are those a scene file uses, odd spellings such as "restarBtn" included.
    EXPECT_EQ(quiztest::fieldNames(f),
              (std::vector<std::string>{"characterList", "characterSprite", "optionButtons", "defaultAnswerBG",
                                        "rightAnswerBG", "backMenuBtn", "hearts", "lives", "addHeart", "addTime",
                                        "rightAnswer", "countDown", "countdownTimer", "endingPanel", "restarBtn",
                                        "menuBtn", "endingContent", "usedIndexes", "currentQuestionIndex"}));
    // Each pair is a heading and the field it stands above. Fields that follow under the same
    // heading, such as "characterSprite" after "characterList", do not appear.
    EXPECT_EQ(quiztest::headings(f), (std::vector<std::pair<std::string, std::string>>{{"characterList", "角色图片"},
                                                                                       {"optionButtons", "选项按钮"},
                                                                                       {"hearts", "心"},
                                                                                       {"addHeart", "激励按钮"},
                                                                                       {"countDown", "倒计时"},
                                                                                       {"endingPanel", "结算面板"}}));
    // Every operation is private: a scene binding or a scenario call reaching one would answer, restart or leave
    // behind the board's back.
    const std::vector<std::string> methods = quiztest::methodNames(f);
    // front() on an empty list would be undefined, but the text after an expectation is evaluated
    // only when the expectation fails, and here that means there is at least one method.
    EXPECT_TRUE(methods.empty()) << methods.front();
}

struct BadBoard {
    const char* file;
    std::vector<const char*> named;  // what the refusal must point at
};

class BadBoards : public ::testing::TestWithParam<BadBoard> {};

// Runs once for each board in the list below. The load must return false, its message must contain
// each of the given names, and no manager may be left in the engine.
TEST_P(BadBoards, AreRefusedNamingTheFields) {
    QuizWorld w;
    std::string error;
    EXPECT_FALSE(w.loadBoard(GetParam().file, error));
    for (const char* name : GetParam().named) EXPECT_NE(error.find(name), std::string::npos) << error;
    EXPECT_EQ(w.engine.findComponent<game::AIGameManager>(), nullptr) << "nothing of a refused file stays";
}

INSTANTIATE_TEST_SUITE_P(Quiz, BadBoards,
                         ::testing::Values(BadBoard{"lists_differ.json",
                                                    {"AIGameManager", "rightAnswerBG", "characterList"}},
                                           BadBoard{"no_character.json", {"AIGameManager", "characterList"}}));

TEST(PictureQuizScene, ABoardBuiltWithoutCharactersNeverStarts) {
    QuizWorld w;
    // The manager is added by hand and not through a scene file, so the loader has no chance to
    // refuse it and the component has to cope with its empty lists itself. It must start no timer,
    // keep its lives and log an error that names the field.
    engine::Node* n = w.engine.createNode("Quiz");
    auto* m = n->addComponent<game::AIGameManager>();
    w.tick(120);
    EXPECT_EQ(w.engine.scheduler().count(), 0u) << "no clock for a quiz without characters";
    EXPECT_EQ(m->lives, 3);
    EXPECT_TRUE(std::any_of(engine::Log::ring().begin(), engine::Log::ring().end(), [](const engine::LogEntry& e) {
        return e.level == engine::LogLevel::Error && e.text.find("characterList") != std::string::npos;
    }));
}

// --- answering ------------------------------------------------------------------------------------------------

TEST(PictureQuiz, NamingEveryCharacterOnceWinsTheGame) {
    QuizWorld w;
    w.start();
    const size_t n = w.manager->optionButtons.size();
    for (size_t k = 0; k < n; ++k) {
        // The question and its button are taken before the tap, because a right answer moves on to
        // the next character at once and both would then mean something else.
        const int asked = w.question();
        const auto button = w.rightButton();
        // Cleared in each round so that entries 0 and 1 belong to this tap. After the last round
        // the log still holds everything that tap set off, which the checks on the end of the game
        // read from the back.
        w.log.clear();
        w.tap(button);
        EXPECT_EQ(w.log.at(0), "现在的选项是" + std::to_string(asked));
        EXPECT_EQ(w.log.at(1), "对了");
        EXPECT_EQ(button->image()->sprite, w.manager->rightAnswerBG[asked]);
        EXPECT_FALSE(button->interactable) << "an answered name can no longer be pressed";
        if (k + 1 < n) {
            EXPECT_FALSE(w.panelShown());
        }
    }
    // With ten characters the sorted list must be 0 to 9. A character asked twice or left out
    // would make it differ.
    std::vector<int> order = w.used();
    std::sort(order.begin(), order.end());
    std::vector<int> all(n);
    for (size_t i = 0; i < n; ++i) all[i] = static_cast<int>(i);
    EXPECT_EQ(order, all) << "every character asked exactly once";
    EXPECT_EQ(w.answerSounds(), std::vector<std::string>(n, "right"));
    EXPECT_EQ(w.count(w.soundsPlayed(), "tap"), static_cast<int>(n)) << "every press is heard";
    EXPECT_EQ(w.soundsPlayed().back(), "win") << "the end card's jingle";
    // Sizes are unsigned, so without this check size() - 2 on a shorter log would wrap round to a
    // huge index.
    ASSERT_GE(w.log.size(), 2u);
    EXPECT_EQ(w.log[w.log.size() - 2], "Game Success");
    EXPECT_EQ(w.log.back(), "ADShowChaPing");
    EXPECT_TRUE(w.panelShown());
    EXPECT_EQ(w.manager->endingContent->text, "恭喜你认出了所有山海经人物!");
    EXPECT_EQ(w.count(w.calls, "ADShowChaPing"), 1);
    EXPECT_EQ(w.lives(), 3);

    // Seventy seconds is more than the full sixty of the clock, so a countdown still running after
    // the win would reach its end and log a loss in this time.
    w.runUntil(w.engine.time().time() + 70);
    EXPECT_EQ(w.count(w.log, "Game Over"), 0) << "the clock stopped with the win";
    EXPECT_EQ(w.count(w.calls, "ADShowChaPing"), 1);
}

TEST(PictureQuiz, ThreeWrongAnswersTakeTheHeartsFromTheRightAndEndTheGame) {
    QuizWorld w;
    w.start();
    const int asked = w.question();
    // Row k is the state after k + 1 wrong answers. The list runs from left to right, so the last
    // heart goes out first, in step with lives of 2, 1 and 0.
    const std::vector<std::vector<bool>> heartsAfter{{true, true, false}, {true, false, false}, {false, false, false}};
    for (int k = 0; k < 3; ++k) {
        w.tap(w.wrongButton());
        EXPECT_EQ(w.lives(), 2 - k);
        EXPECT_EQ(w.heartsShown(), heartsAfter[k]) << "after wrong answer " << k + 1;
        EXPECT_EQ(w.question(), asked) << "the question stays";
        EXPECT_EQ(w.panelShown(), k == 2);
    }
    EXPECT_EQ(w.count(w.log, "错了"), 3);
    EXPECT_EQ(w.count(w.log, "Game Over"), 1);
    EXPECT_EQ(w.answerSounds(), std::vector<std::string>(3, "wrong"));
    EXPECT_EQ(w.soundsPlayed().back(), "end") << "the gentle end of a game not won";
    EXPECT_EQ(w.manager->endingContent->text, "别灰心，再试试看吧!");
    EXPECT_EQ(w.count(w.calls, "ADShowChaPing"), 1);
    EXPECT_TRUE(w.wrongButton()->interactable) << "a wrong button stays pressable";

    // runUntil takes a point in engine time, not a duration. The countdown would have run out at
    // about 60, so going on to 70 would show a second loss if it had not been stopped.
    w.runUntil(70);
    EXPECT_EQ(w.count(w.log, "Game Over"), 1) << "the clock stopped with the loss";
}

TEST(PictureQuiz, TheHelpAnswerActsLikeTappingTheRightName) {
    QuizWorld w;
    w.start("one_character");
    w.log.clear();
    w.tap(w.manager->rightAnswer);
    // The board has a single character, so the one answer also wins. The exact list fixes the
    // order: first the option and the verdict, then the end of the game, then the ad.
    EXPECT_EQ(w.log, (std::vector<std::string>{"现在的选项是0", "对了", "Game Success", "ADShowChaPing"}));
    // On this small board only the answer's own sound is expected, unlike in Game1, where the
    // press and the end card are heard too.
    EXPECT_EQ(w.soundsPlayed(), std::vector<std::string>{"right"});
    EXPECT_EQ(w.manager->optionButtons[0]->image()->sprite->name, "plate_白泽_right");
    EXPECT_EQ(w.manager->characterSprite->getComponent<engine::ui::Image>()->sprite->name, "白泽")
        << "the last picture stays on screen";
}

TEST(PictureQuiz, AWrongTapAfterLosingTheLastLifeGoesBelowZeroAndEndsAgain) {
    QuizWorld w;
    w.start();
    for (int k = 0; k < 3; ++k) w.tap(w.wrongButton());
    // A panel that leaves the board reachable: the game itself does not lock the buttons.
    w.manager->endingPanel->setActive(false);
    w.tap(w.wrongButton());
    // The lives are not held at zero: the fourth wrong answer takes them from 0 to -1. The hearts
    // simply stay dark, and the ending runs a second time with its own ad.
    EXPECT_EQ(w.lives(), -1);
    EXPECT_EQ(w.heartsShown(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(w.count(w.log, "Game Over"), 2);
    EXPECT_EQ(w.count(w.calls, "ADShowChaPing"), 2);
}

TEST(PictureQuiz, AnswerFeedbackIsOverWithinAThirdOfASecondAndLeavesThePlateAtRest) {
    QuizWorld w;
    w.start();
    struct Plate {
        engine::Ref<engine::ui::Button> button;
        bool right;
    };
    // The wrong plate goes first because a wrong answer leaves the question as it is, so the right
    // button picked here is still right when its turn comes. The other way round, the next
    // question might turn the chosen wrong plate into the right one.
    const std::vector<Plate> plates{{w.wrongButton(), false}, {w.rightButton(), true}};
    for (const Plate& p : plates) {
        SCOPED_TRACE(p.right ? "right" : "wrong");
        engine::RectTransform& rect = p.button->node().rect();
        // A copy, while `rect` refers to the live transform. It has to be taken before the tap to
        // have a resting place to compare with.
        const engine::Vec2 at = rect.anchoredPosition;
        const double tapped = w.engine.time().time();
        w.tap(p.button);
        // These start at the values of a plate at rest, scale 1 and rotation 0, and keep the
        // largest seen in any frame. The feedback must be caught in motion, since at the end of
        // the loop there is nothing left of it to see.
        float mostScale = 1, mostTurn = 0;
        while (w.engine.time().time() < tapped + 0.3) {
            mostScale = std::max(mostScale, rect.scale.x);
            mostTurn = std::max(mostTurn, std::abs(rect.rotation));
            w.tick();
        }
        if (p.right)
            EXPECT_GT(mostScale, 1.05f) << "a right answer bounces";
        else
            EXPECT_GT(mostTurn, 2.0f) << "a wrong answer shakes";
        // Compared exactly and not within a tolerance: the feedback has to end on the resting
        // values themselves, or small remainders could add up over many taps.
        EXPECT_EQ(rect.scale.x, 1.0f);
        EXPECT_EQ(rect.scale.y, 1.0f);
        EXPECT_EQ(rect.rotation, 0.0f);
        EXPECT_EQ(rect.anchoredPosition.x, at.x) << "a plate never wanders off its place in the grid";
        EXPECT_EQ(rect.anchoredPosition.y, at.y);
        const engine::Color c = p.button->image()->color;
        EXPECT_EQ((std::vector<float>{c.r, c.g, c.b, c.a}), (std::vector<float>{1, 1, 1, 1}));
    }
    // The two rounds take about 0.3 seconds each, so less than one second of the countdown has
    // passed and the label has not changed yet.
    EXPECT_EQ(w.label(), "60 S") << "feedback holds up nothing";
    // The first question and the one drawn after the right answer. The wrong answer added none.
    EXPECT_EQ(w.used().size(), 2u);
}

// --- the clock -------------------------------------------------------------------------------------------------

TEST(PictureQuizClock, CountsFrom60To1AndLosesOneSecondLater) {
    QuizWorld w;
    w.start();
    // Gets a new entry whenever the text changes, so a skipped second, a repeated one or a step
    // back shows up in the comparison with the expected list.
    std::vector<std::string> labels{w.label()};
    double oneShownAt = -1;
    // The limit of 65 seconds ends the loop even if the game never does. The assertion on "Game
    // Over" further down then reports it.
    while (w.count(w.log, "Game Over") == 0 && w.engine.time().time() < 65) {
        w.tick();
        if (w.label() != labels.back()) {
            labels.push_back(w.label());
            if (w.label() == "1 S") oneShownAt = w.engine.time().time();
        }
    }
    std::vector<std::string> expected;
    for (int s = 60; s >= 1; --s) expected.push_back(std::to_string(s) + " S");
    EXPECT_EQ(labels, expected);
    ASSERT_EQ(w.count(w.log, "Game Over"), 1);
    EXPECT_NEAR(w.engine.time().time() - oneShownAt, 1.0, 2 * kFrame);
    // The label shows "60 S" at 0 seconds, "59 S" at 1 and "1 S" at 59, and the loss follows at
    // 60. Two frames are allowed for the steps falling between frames.
    EXPECT_NEAR(w.engine.time().time(), 60.0, 2 * kFrame);
    EXPECT_EQ(w.label(), "1 S") << "the label is not set to 0";
    EXPECT_EQ(w.manager->endingContent->text, "别灰心，再试试看吧!");
    EXPECT_TRUE(w.panelShown());
    EXPECT_EQ(w.count(w.calls, "ADShowChaPing"), 1);
}

TEST(PictureQuizClock, StandsStillWhileTheTimeScaleIsZero) {
    QuizWorld w;
    w.start();
    w.engine.time().setTimeScale(0);
    // 7200 frames at a time scale of zero, none of which may move the countdown.
    for (int i = 0; i < 120 * 60; ++i) w.tick();
    EXPECT_EQ(w.label(), "60 S");
    EXPECT_EQ(w.count(w.log, "Game Over"), 0);
    w.engine.time().setTimeScale(1);
    // One and a half seconds lies midway between two steps of the clock, so exactly one second has
    // been counted and a frame more or less makes no difference.
    w.runUntil(w.engine.time().time() + 1.5);
    EXPECT_EQ(w.label(), "59 S");
}

struct AddTimeCase {
    int pressedAt;  // seconds left when the help is pressed
    int expected;
};

class PictureQuizAddTime : public ::testing::TestWithParam<AddTimeCase> {};

TEST_P(PictureQuizAddTime, AddsTenSecondsUpTo60ShownAtOnceAndKeepsThePace) {
    QuizWorld w;
    w.start();
    const std::string pressedLabel = std::to_string(GetParam().pressedAt) + " S";
    while (w.label() != pressedLabel) w.tick();
    w.tap(w.manager->addTime);
    // The value and the label are checked separately, because the help must update the text itself
    // and not leave it to the next step of the clock.
    EXPECT_EQ(w.timeLeft(), GetParam().expected);
    EXPECT_EQ(w.label(), std::to_string(GetParam().expected) + " S") << "shown in the same frame";
    // Both measurements below start from this moment. With 30 seconds left at the press, the label
    // must go from 40 to 39 one second later and the game must end 40 seconds later.
    const double pressed = w.engine.time().time();

    // One second per second afterwards, and the game ends exactly when the new time is used up.
    double changed = -1;
    while (w.label() == std::to_string(GetParam().expected) + " S") {
        w.tick();
        changed = w.engine.time().time();
    }
    EXPECT_EQ(w.label(), std::to_string(GetParam().expected - 1) + " S");
    EXPECT_NEAR(changed - pressed, 1.0, 2 * kFrame);
    while (w.count(w.log, "Game Over") == 0) w.tick();
    EXPECT_NEAR(w.engine.time().time() - pressed, GetParam().expected, 2 * kFrame);
    // Once the time is used up, no timer may be left behind in the scheduler.
    EXPECT_EQ(w.engine.scheduler().count(), 0u);
}

// 55 + 10 would be 65 and is cut to 60, while 30 + 10 stays below the limit and gives 40.
INSTANTIATE_TEST_SUITE_P(Quiz, PictureQuizAddTime, ::testing::Values(AddTimeCase{55, 60}, AddTimeCase{30, 40}));

TEST(PictureQuizClock, ManyAddTimePressesStillLeaveOneClock) {
    QuizWorld w;
    w.start();
    w.runUntil(20.5);
    // At 20.5 seconds the label stands at 40, so the first two presses bring it to 60 and the
    // other three meet the limit. Each press is still a chance to start another clock by mistake.
    for (int k = 0; k < 5; ++k) w.tap(w.manager->addTime);
    EXPECT_EQ(w.label(), "60 S");
    const double pressed = w.engine.time().time();
    // Ten steps of a single clock lead from 60 to 50. A second clock beside it would have brought
    // the label to about 40.
    w.runUntil(pressed + 10.5);
    EXPECT_EQ(w.label(), "50 S") << "two clocks would have counted twice as fast";
}

TEST(PictureQuizClock, AddTimeAfterALossOnTimeRestartsTheClockFromTen) {
    QuizWorld w;
    w.start();
    while (w.count(w.log, "Game Over") == 0) w.tick();
    w.tap(w.manager->addTime);
    EXPECT_EQ(w.label(), "1 S") << "the ending panel covers the help button";
    // A panel that leaves the board reachable: the help itself has no rule against a finished game.
    w.manager->endingPanel->setActive(false);
    w.tap(w.manager->addTime);
    // The label still said 1 but no time was left, so the result is 0 + 10. Had the help counted
    // from the label, it would show 11.
    EXPECT_EQ(w.label(), "10 S");
    const double pressed = w.engine.time().time();
    while (w.count(w.log, "Game Over") == 1) w.tick();
    EXPECT_NEAR(w.engine.time().time() - pressed, 10.0, 2 * kFrame);
    EXPECT_EQ(w.count(w.calls, "ADShowChaPing"), 2);
}

// --- help: a life back ------------------------------------------------------------------------------------------

TEST(PictureQuizHelp, AddHeartDoesNothingWithThreeLivesAndGivesBackALostOne) {
    QuizWorld w;
    w.start();
    // With all three lives left the press must change nothing, so it is made before any heart is
    // lost.
    w.tap(w.manager->addHeart);
    EXPECT_EQ(w.lives(), 3);
    EXPECT_EQ(w.heartsShown(), (std::vector<bool>{true, true, true}));

    w.tap(w.wrongButton());
    ASSERT_EQ(w.heartsShown(), (std::vector<bool>{true, true, false}));
    w.tap(w.manager->addHeart);
    EXPECT_EQ(w.lives(), 3);
    EXPECT_EQ(w.heartsShown(), (std::vector<bool>{true, true, true}));
    w.tap(w.manager->addHeart);
    EXPECT_EQ(w.lives(), 3) << "never above the number of hearts";
}

// --- the ending panel -------------------------------------------------------------------------------------------

TEST(PictureQuizEnding, ThePanelCoversEveryButtonOfTheBoard) {
    QuizWorld w;
    w.start();
    for (int k = 0; k < 3; ++k) w.tap(w.wrongButton());
    ASSERT_TRUE(w.panelShown());
    auto* ui = engine::ui::UiSystem::of(w.engine);
    // A copy, so adding the help and back buttons below does not alter the manager's own list.
    std::vector<engine::Ref<engine::ui::Button>> board = w.manager->optionButtons;
    board.insert(board.end(),
                 {w.manager->addHeart, w.manager->addTime, w.manager->rightAnswer, w.manager->backMenuBtn});
    for (auto& b : board) {
        SCOPED_TRACE(b->node().path());
        // Asks the UI which button a tap at the centre of this one would reach. Any answer but the
        // button itself will do, including none at all.
        EXPECT_NE(ui->buttonAt(ui->screenCenter(b->node())), b.get());
    }
    w.log.clear();
    w.tap(w.rightButton());
    w.tap(w.manager->rightAnswer);
    // As with the list of methods above, front() is reached only if the log is not empty.
    EXPECT_TRUE(w.log.empty()) << "a tap through the panel reached the board: " << w.log.front();
    EXPECT_EQ(w.lives(), 0);
    // The panel must not cover its own two buttons, or the player could neither restart nor leave.
    EXPECT_EQ(ui->buttonAt(ui->screenCenter(w.manager->restarBtn->node())), w.manager->restarBtn.get());
    EXPECT_EQ(ui->buttonAt(ui->screenCenter(w.manager->menuBtn->node())), w.manager->menuBtn.get());
}

TEST(PictureQuizEnding, RestartStartsAFreshGameInTheSameScene) {
    QuizWorld w;
    w.start();
    const auto first = w.rightButton();
    // Two right answers and then a loss leave traces in everything a restart has to reset: two
    // buttons disabled and showing their green plates, three questions used, no hearts and the
    // panel open.
    w.tap(first);
    w.tap(w.rightButton());
    for (int k = 0; k < 3; ++k) w.tap(w.wrongButton());
    ASSERT_TRUE(w.panelShown());
    w.runUntil(w.engine.time().time() + 3);
    // Forgets the calls of the first game, so the exact list below holds only what the restart
    // asks for: one native ad and no second ADShowChaPing.
    w.calls.clear();

    w.tap(w.manager->restarBtn);
    EXPECT_FALSE(w.panelShown());
    EXPECT_EQ(w.heartsShown(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(w.lives(), 3);
    for (size_t i = 0; i < w.manager->optionButtons.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(w.manager->optionButtons[i]->interactable);
        EXPECT_EQ(w.manager->optionButtons[i]->image()->sprite, w.manager->defaultAnswerBG[i]);
    }
    EXPECT_EQ(w.label(), "60 S");
    EXPECT_EQ(w.used(), std::vector<int>{w.question()});
    EXPECT_EQ(w.calls, std::vector<std::string>{"ADShowNative"});

    const double restarted = w.engine.time().time();
    w.runUntil(restarted + 1.5);
    EXPECT_EQ(w.label(), "59 S") << "the clock runs again";
    // A right answer must bring up a second question, which shows that the restarted game can be
    // played and does not just look fresh.
    w.tap(w.rightButton());
    EXPECT_EQ(w.used().size(), 2u);
    EXPECT_FALSE(w.panelShown());
}

TEST(PictureQuizEnding, RestartDrawsAFreshFirstCharacter) {
    // Over a handful of restarts the first character must not always be the same one.
    QuizWorld w(3);
    w.start();
    // Collects the first question of the initial game and of twelve restarts. A set keeps each
    // number once, so more than one entry means the draw has varied.
    std::set<int> firsts{w.question()};
    for (int k = 0; k < 12; ++k) {
        for (int j = 0; j < 3; ++j) w.tap(w.wrongButton());
        w.tap(w.manager->restarBtn);
        firsts.insert(w.question());
    }
    EXPECT_GT(firsts.size(), 1u);
}

struct LeaveCase {
    const char* why;
    bool fromEndingPanel;
};

class PictureQuizLeave : public ::testing::TestWithParam<LeaveCase> {};

// Runs once for each way out of the quiz, the back button during play and the menu button after a
// loss.
TEST_P(PictureQuizLeave, TurnsToPortraitAndAsksForANativeAdBeforeTheMenuReplacesTheQuiz) {
    QuizWorld w;
    w.start();
    if (GetParam().fromEndingPanel) {
        // The menu button belongs to the ending panel, so the game has to be lost before it can be
        // tapped.
        for (int k = 0; k < 3; ++k) w.tap(w.wrongButton());
        ASSERT_TRUE(w.panelShown());
    }
    w.leaveThrough(GetParam().fromEndingPanel ? w.manager->menuBtn : w.manager->backMenuBtn);
    EXPECT_FALSE(game::AudioManager::Instance) << "the quiz's sounds went with its scene";
}

INSTANTIATE_TEST_SUITE_P(Quiz, PictureQuizLeave,
                         ::testing::Values(LeaveCase{"back button while playing", false},
                                           LeaveCase{"menu button of the ending panel", true}));

}  // namespace
