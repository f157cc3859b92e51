// The name quiz played the way a child plays it: Game2 (or a small board beside the name-quiz scenarios)
// loaded into a headless world (tests/game/quiz_world.h): the intro, taps on the pictures, the clock, the
// ending panel and the way back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/serial/fields.h"
#include "engine/serial/scene_loader.h"
#include "engine/ui/back_key.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"
#include "engine/ui/ui_system.h"
#include "game/ads/ad_service.h"
#include "game/presentation/audio_manager.h"
#include "game/quiz/name_quiz.h"
#include "tests/game/quiz_world.h"

namespace {

using engine::serial::Json;
using quiztest::kFrame;
using ButtonRef = engine::Ref<engine::ui::Button>;

// The adjacent literals are joined at compile time, so the macro has to expand to a string
// literal. The trailing slash matters because board names are given to the world without one.
const std::string kBoards = MYTHQUIZ_TEST_DIR "/scenarios/namequiz/";
// The order is that of optionButtons, and tests compare the two index by index: 0 is 九尾狐 and 2 is
// 应龙, which the swap test relies on. Reordering the pictures in the scene means reordering this
// list.
const std::vector<std::string> kNames{"九尾狐", "精卫", "应龙", "白泽", "烛龙", "毕方", "鲲", "夔", "陆吾", "文鳐鱼"};
// In seconds of game time. The scene test compares it with the animator's own state length, and
// the logged text "动画的时间是3" repeats the number, so a change of the clip touches all three.
constexpr double kIntro = 3;  // the length of Game2's "CountdownAnimation"

// Adds what is special to the name quiz to the shared quiz world: the name on show, the list of
// names read from the sprites, the intro node and the buttons of the ending panel.
class NameWorld : public quiztest::QuizWorld<game::AIGameManager2> {
public:
    explicit NameWorld(uint32_t seed = 7) : quiztest::QuizWorld<game::AIGameManager2>(seed, "Game2", kBoards) {}

    // Through the intro to the first name.
    void play(const std::string& board = "") {
        // An empty board name stands for the default set up in the constructor. The world's clock
        // starts with the load, so the time on the next line is absolute; the extra frame carries
        // it past the end of the intro.
        start(board);
        runUntil(kIntro + kFrame);
        // One used index means that the first question has been drawn. A failed ASSERT returns
        // from this helper and not from the test that called it, so the test's later checks still
        // run.
        ASSERT_EQ(used().size(), 1u) << "the game began";
    }
    // Reads the text whether or not it is being drawn. A name can be set while its component is
    // disabled, so visibility is asked separately through nameVisible.
    std::string shownName() const { return manager->characterName->getComponent<engine::ui::Text>()->text; }
    bool nameVisible() const { return manager->characterName->getComponent<engine::ui::Text>()->enabled(); }
    std::vector<std::string> names() const {
        // The field is null, not an empty array, until the names are read. Null becomes an empty
        // vector here, so callers can compare the result without a special case.
        const Json list = field("nameList");
        return list.is_null() ? std::vector<std::string>{} : list.get<std::vector<std::string>>();
    }
    std::string spriteOf(const ButtonRef& button) const { return button->image()->sprite->name; }
    engine::Node* intro() const { return &manager->countDownAnimator->node(); }
    void restart() { tap(manager->restarBtn); }
    void loseByLives() {
        // Counts on three full lives: 3, 2, 1, 0. Called after an earlier mistake, its last tap
        // would come when the game had already ended. A wrong answer keeps the question, so a
        // wrong button stays wrong throughout.
        for (int k = 0; k < 3; ++k) tap(wrongButton());
        ASSERT_TRUE(panelShown());
    }
    // Every control this game could bind: the pictures, the back button and the panel's two buttons.
    std::vector<ButtonRef> controls() const {
        // A copy, so adding the other three buttons leaves the manager's own list as it was.
        std::vector<ButtonRef> all = manager->optionButtons;
        all.insert(all.end(), {manager->backMenuBtn, manager->restarBtn, manager->menuBtn});
        return all;
    }
    // Returns null when the back key has nothing to press, which the intro test expects.
    engine::ui::Button* backKey() { return engine::ui::backKeyTarget(engine); }
};

// --- the scene ----------------------------------------------------------------------------------------------

TEST(NameQuizScene, ShowsTenPicturesWhoseSpritesAreTheNamesAndStartsInTheIntro) {
    NameWorld w;
    w.start();
    game::AIGameManager2& m = *w.manager;
    ASSERT_EQ(m.optionButtons.size(), kNames.size());
    // Node addresses, to show that the ten entries are ten different buttons: one button listed
    // twice would leave nine in the set.
    std::set<const engine::Node*> distinct;
    for (size_t i = 0; i < kNames.size(); ++i) {
        SCOPED_TRACE(kNames[i]);
        EXPECT_EQ(w.spriteOf(m.optionButtons[i]), kNames[i]);
        EXPECT_TRUE(m.optionButtons[i]->interactable);
        const engine::Vec2 size = m.optionButtons[i]->node().rect().sizeDelta;
        EXPECT_GE(std::min(size.x, size.y), 140.0f) << "large enough for a finger";
        distinct.insert(&m.optionButtons[i]->node());
    }
    EXPECT_EQ(distinct.size(), kNames.size());
    EXPECT_FALSE(w.nameVisible()) << "the name shows when the intro ends";
    EXPECT_TRUE(w.intro()->activeInHierarchy());
    EXPECT_TRUE(m.soundImage->activeInHierarchy());
    EXPECT_EQ(m.countDownAnimator->currentStateName(), "CountdownAnimation");
    // Ties the constant used for timing throughout these tests to the clip that the scene really
    // plays.
    EXPECT_FLOAT_EQ(m.countDownAnimator->currentStateLength(), kIntro);
    EXPECT_FALSE(w.panelShown());
    EXPECT_EQ(w.heartsShown(), (std::vector<bool>{true, true, true}));
    // Null tells "not read yet" from "read and empty", so this is stricter than checking for no
    // names.
    EXPECT_TRUE(w.field("nameList").is_null()) << "no names before the intro ends";
    EXPECT_TRUE(w.used().empty());
    EXPECT_FALSE(m.addHeart) << "the name quiz gives no help";
    ASSERT_TRUE(game::AudioManager::Instance);
    ASSERT_TRUE(game::AdEmpty::Instance);
}

TEST(NameQuizScene, ListsFieldsInDeclaredOrderWithTheirEditorHeadings) {
    NameWorld w;
    w.start("twins");
    engine::serial::Fields f = engine::serial::reflect(*w.manager);
    // Compared as a whole list, so an added, removed or moved field fails here as well as a
    // renamed one. The odd spelling restarBtn is part of the expected names.
    EXPECT_EQ(quiztest::fieldNames(f), (std::vector<std::string>{"nameList",
                                                                 "characterName",
                                                                 "optionButtons",
                                                                 "idleAnswerBG",
                                                                 "rightAnswerBG",
                                                                 "wrongAnswerBG",
                                                                 "backMenuBtn",
                                                                 "hearts",
                                                                 "lives",
                                                                 "addHeart",
                                                                 "addTime",
                                                                 "rightAnswer",
                                                                 "countDown",
                                                                 "countdownTimer",
                                                                 "endingPanel",
                                                                 "restarBtn",
                                                                 "menuBtn",
                                                                 "endingContent",
                                                                 "countDownAnimator",
                                                                 "soundImage",
                                                                 "usedIndexes",
                                                                 "currentQuestionIndex"}));
    // Each pair holds the first field under a heading and the heading itself. Moving a field to
    // the front of its group therefore changes the expected pair.
    EXPECT_EQ(quiztest::headings(f),
              (std::vector<std::pair<std::string, std::string>>{{"optionButtons", "选项按钮"},
                                                                {"hearts", "心"},
                                                                {"addHeart", "激励按钮"},
                                                                {"countDown", "倒计时"},
                                                                {"endingPanel", "结算面板"},
                                                                {"countDownAnimator", "倒计时动画"}}));
    // nameGet is public and countDownPlay is there for the scene; a binding to anything else would answer,
    // restart or leave behind the board's back.
    EXPECT_EQ(quiztest::methodNames(f), (std::vector<std::string>{"nameGet", "countDownPlay"}));
    // Reflection lists the field so that it can be read, as field("nameList") does, but writing
    // through the same reference must fail.
    std::string error;
    EXPECT_FALSE(f.find("nameList")->ref.set(Json::array({"x"}), nullptr, error)) << "the names are never set";
}

// A scenario whose load must fail, with a piece of text that the error has to contain.
struct BadBoard {
    const char* file;
    const char* named;  // what the refusal must point at
};

class NameQuizBadBoards : public ::testing::TestWithParam<BadBoard> {};

TEST_P(NameQuizBadBoards, AreRefusedNamingWhatIsWrong) {
    NameWorld w;
    std::string error;
    // The message must name both the component and the offending field, so that someone editing a
    // scene can find the place from the text alone.
    EXPECT_FALSE(w.loadBoard(GetParam().file, error));
    EXPECT_NE(error.find("AIGameManager2"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().named), std::string::npos) << error;
    // A refused board must not leave a half-built manager behind in the engine.
    EXPECT_EQ(w.engine.findComponent<game::AIGameManager2>(), nullptr);
}

// The index in the message counts from zero: optionButtons[1] is the second picture.
INSTANTIATE_TEST_SUITE_P(NameQuiz, NameQuizBadBoards,
                         ::testing::Values(BadBoard{"no_buttons.json", "optionButtons"},
                                           BadBoard{"no_picture.json", "optionButtons[1] shows no picture"},
                                           BadBoard{"two_hearts.json", "hearts"}));

// --- the intro ------------------------------------------------------------------------------------------------

TEST(NameQuizIntro, LogsItsLengthThenTheFirstQuestionThenTheReset) {
    NameWorld w;
    w.start();
    EXPECT_EQ(w.log.back(), "动画的时间是3");
    // Drops the line about the length, so that the next check sees just what is logged while the
    // intro runs.
    w.log.clear();
    w.runUntil(kIntro - kFrame);
    // The streamed part is evaluated only when the check fails, that is when the log has an entry,
    // so front() is never called on an empty log. Other checks for emptiness below rely on the
    // same.
    EXPECT_TRUE(w.log.empty()) << w.log.front();
    EXPECT_TRUE(w.intro()->activeInHierarchy());
    w.runUntil(kIntro + kFrame);
    // The number is how many names were drawn before this one, so the first question logs 0. The
    // order shows that the question is drawn before the reset reports the lives.
    EXPECT_EQ(w.log, (std::vector<std::string>{"0", "游戏重置，生命值为3"}));
    EXPECT_FALSE(w.intro()->activeInHierarchy());
    EXPECT_FALSE(w.manager->soundImage->activeInHierarchy());
    EXPECT_TRUE(w.nameVisible());
    EXPECT_EQ(w.names(), kNames);
    EXPECT_EQ(w.label(), "60 S");
}

TEST(NameQuizIntro, WaitsInGameTime) {
    NameWorld w;
    w.start();
    w.runUntil(1);
    // At scale 0 frames still pass but game time stands still, so the loop counts frames, 10 * 60
    // = 600, and does not wait for a time. An intro timed by frames or by the wall clock would end
    // in here.
    w.engine.time().setTimeScale(0);
    for (int i = 0; i < 10 * 60; ++i) w.tick();
    EXPECT_TRUE(w.intro()->activeInHierarchy()) << "ten seconds of a paused game are no time";
    EXPECT_TRUE(w.used().empty());
    w.engine.time().setTimeScale(1);
    w.runUntil(kIntro + kFrame);
    EXPECT_FALSE(w.intro()->activeInHierarchy());
    EXPECT_EQ(w.used().size(), 1u);
}

TEST(NameQuizIntro, NothingPressedBeforeItEndsDoesAnything) {
    NameWorld w;
    w.start();
    // Kept to prove at the end that one single frame passed. The presses below are made between
    // frames, so whatever they set off had that one tick to show itself.
    const uint64_t frame = w.engine.time().frameCount();
    auto* ui = engine::ui::UiSystem::of(w.engine);
    w.log.clear();
    for (const ButtonRef& b : w.controls()) {
        SCOPED_TRACE(b->node().path());
        // The two buttons of the ending panel are hidden during the intro and have no place on
        // screen to ask about, but their listeners are still tried below.
        if (b->node().activeInHierarchy()) {
            EXPECT_EQ(ui->buttonAt(ui->screenCenter(b->node())), nullptr) << "the intro covers the board";
        }
        // Even a press that got through would find no listener of the game's.
        b->onClick.invoke();
    }
    EXPECT_EQ(w.backKey(), nullptr) << "the back key has nothing to press during the intro";
    w.tick();
    EXPECT_TRUE(w.log.empty()) << w.log.front();
    EXPECT_TRUE(w.calls.empty()) << w.calls.front();
    EXPECT_TRUE(w.soundsPlayed().empty());
    EXPECT_EQ(w.lives(), 3);
    EXPECT_EQ(w.engine.scenes().ActiveSceneName(), "Game2");
    EXPECT_EQ(w.engine.time().frameCount(), frame + 1);

    w.runUntil(kIntro + kFrame);
    // The counterpart of the null above: without it, a back key that never worked would pass the
    // first half of this test.
    EXPECT_EQ(w.backKey(), w.manager->backMenuBtn.get()) << "once the game runs, the back key leaves";
}

TEST(NameQuizIntro, PlayedAgainFromTheSceneStillLeavesOneClock) {
    NameWorld w;
    w.play();
    // The first clock has been running for about 7.5 seconds here, so it is well under way when
    // the intro is played a second time.
    w.runUntil(10.5);
    const engine::serial::Fields f = engine::serial::reflect(*w.manager);
    std::string error;
    // Called by name through reflection, the way a binding in the scene would reach it, and not as
    // a direct call on the manager.
    ASSERT_TRUE(f.findMethod("countDownPlay")->invoke({}, nullptr, error)) << error;
    const double replayed = w.engine.time().time();
    w.runUntil(replayed + kIntro + kFrame);
    EXPECT_EQ(w.label(), "60 S") << "the second intro began a new game";
    // Ten whole seconds have been counted at 10.5, and the half second keeps the check away from
    // the moment when the label changes. A leftover first clock would have taken the label far
    // below 50.
    w.runUntil(replayed + kIntro + 10.5);
    EXPECT_EQ(w.label(), "50 S") << "two clocks would have counted twice as fast";
}

// --- names ----------------------------------------------------------------------------------------------------

TEST(NameQuizNames, ARenamedPictureRenamesItsCharacterUntilTheNamesAreRead) {
    NameWorld w;
    w.start();
    game::AIGameManager2& m = *w.manager;
    // Swapped before the intro ends: the names follow the pictures, and so does every right answer.
    auto& first = m.optionButtons[0]->image()->sprite;
    // Both are references to the buttons' own sprite fields, so swapping them changes the pictures
    // on the board. A second swap puts the pictures back.
    auto& third = m.optionButtons[2]->image()->sprite;
    std::swap(first, third);
    w.runUntil(kIntro + kFrame);
    EXPECT_EQ(w.names()[0], "应龙");
    EXPECT_EQ(w.names()[2], "九尾狐");
    // A right answer is decided by index and the name is read from the picture at that index, so
    // the two must still agree after the swap.
    EXPECT_EQ(w.shownName(), w.spriteOf(w.rightButton()));

    // After the intro the names are kept, also across a restart.
    std::swap(first, third);
    w.loseByLives();
    w.restart();
    // The pictures are back in their first order by now, so a list read again at the restart would
    // start with 九尾狐.
    EXPECT_EQ(w.names()[0], "应龙");
}

TEST(NameQuizNames, TwoPicturesOfOneNameReadAlikeButOnlyTheDrawnOneIsRight) {
    NameWorld w;
    w.play("twins");
    EXPECT_EQ(w.names(), (std::vector<std::string>{"白泽", "白泽", "鲲"}));
    // Index 2 is 鲲, the picture without a twin. If it is drawn first, answering it moves on to a
    // twin, and since a used index is not drawn again the loop body runs at most once.
    while (w.question() == 2) {
        w.tap(w.rightButton());
        ASSERT_FALSE(w.panelShown());
    }
    const int asked = w.question();
    EXPECT_EQ(w.shownName(), "白泽");
    // The question is 0 or 1 here, so 1 - asked is the other twin: 1 for 0, and 0 for 1.
    w.tap(w.manager->optionButtons[1 - asked]);
    EXPECT_EQ(w.lives(), 2) << "the other 白泽 counts as wrong";
    // The wrong twin must not use up the question, or the tap below would answer a different one.
    EXPECT_EQ(w.question(), asked);
    w.tap(w.manager->optionButtons[asked]);
    EXPECT_FALSE(w.manager->optionButtons[asked]->interactable);
}

TEST(NameQuizNames, ReadingAgainNeverShortensTheListAndKeepsWhatAPictureLacks) {
    NameWorld w;
    w.play();
    game::AIGameManager2& m = *w.manager;
    // Index 4 loses its sprite and indexes 8 and 9 lose their buttons, so the second reading meets
    // a picture without a name and a board shorter than the list.
    m.optionButtons[4]->image()->sprite = nullptr;
    m.optionButtons.resize(8);
    m.nameGet();
    EXPECT_EQ(w.names(), kNames) << "ten names stay, and the fifth keeps its old one";
}

// --- answering --------------------------------------------------------------------------------------------------

TEST(NameQuiz, FindingEveryPictureOnceWinsTheGame) {
    NameWorld w;
    w.play();
    const size_t n = w.manager->optionButtons.size();
    std::set<std::string> asked;
    for (size_t k = 0; k < n; ++k) {
        // Taken before the tap, because a right answer draws the next question and rightButton()
        // would then give another picture.
        const auto button = w.rightButton();
        EXPECT_EQ(w.shownName(), w.spriteOf(button)) << "the name shown is the right picture's sprite name";
        asked.insert(w.shownName());
        const auto sprite = button->image()->sprite;
        // Cleared in each round, so the log checked after the loop holds the output of the last
        // tap alone.
        w.log.clear();
        w.tap(button);
        EXPECT_FALSE(button->interactable) << "a found picture can no longer be pressed";
        EXPECT_EQ(button->image()->sprite, sprite) << "the game changes no button sprite";
        // With ten pictures the first nine taps log "1" to "9". The tenth has no next question to
        // count and logs the win instead, which is checked below the loop.
        if (k + 1 < n) {
            EXPECT_EQ(w.log, std::vector<std::string>{std::to_string(k + 1)}) << "nothing logged but the count";
            EXPECT_FALSE(w.panelShown());
        }
    }
    // A name asked twice would leave the set smaller than the number of rounds.
    EXPECT_EQ(asked.size(), n) << "every name asked exactly once";
    EXPECT_EQ(w.answerSounds(), std::vector<std::string>(n, "right"));
    EXPECT_EQ(w.count(w.soundsPlayed(), "tap"), static_cast<int>(n)) << "every press is heard";
    EXPECT_EQ(w.soundsPlayed().back(), "win") << "the end card's jingle";
    EXPECT_EQ(w.log, (std::vector<std::string>{"Game Success", "ADShowChaPing"}));
    EXPECT_TRUE(w.panelShown());
    EXPECT_EQ(w.manager->endingContent->text, "恭喜你认出了所有山海经神兽!");
    EXPECT_EQ(w.count(w.calls, "ADShowChaPing"), 1);
    EXPECT_EQ(w.lives(), 3);
    EXPECT_FALSE(w.shownName().empty()) << "the last name stays on screen";

    // Seventy seconds are longer than a full clock of sixty, so a clock still running would have
    // ended the game by then.
    w.runUntil(w.engine.time().time() + 70);
    EXPECT_EQ(w.count(w.log, "Game Over"), 0) << "the clock stopped with the win";
}

TEST(NameQuiz, ThreeWrongAnswersTakeTheHeartsFromTheRightAndEndTheGame) {
    NameWorld w;
    w.play();
    const int asked = w.question();
    const std::string name = w.shownName();
    // Row k is the board after k + 1 mistakes, when 2 - k lives are left: after the first mistake
    // two lives and the two left hearts remain.
    const std::vector<std::vector<bool>> heartsAfter{{true, true, false}, {true, false, false}, {false, false, false}};
    w.log.clear();
    for (int k = 0; k < 3; ++k) {
        w.tap(w.wrongButton());
        EXPECT_EQ(w.lives(), 2 - k);
        EXPECT_EQ(w.heartsShown(), heartsAfter[k]) << "after wrong answer " << k + 1;
        EXPECT_EQ(w.question(), asked);
        EXPECT_EQ(w.shownName(), name) << "the name stays";
        // The panel has to come with the third mistake itself, neither earlier nor a frame later.
        EXPECT_EQ(w.panelShown(), k == 2);
    }
    EXPECT_EQ(w.log, (std::vector<std::string>{"Game Over", "ADShowChaPing"})) << "a judgement logs nothing";
    EXPECT_EQ(w.answerSounds(), std::vector<std::string>(3, "wrong"));
    EXPECT_EQ(w.soundsPlayed().back(), "end") << "the gentle end of a game not won";
    EXPECT_EQ(w.manager->endingContent->text, "别灰心，再试试看吧!");
    EXPECT_TRUE(w.wrongButton()->interactable) << "a wrong picture stays pressable";
    // An absolute time: the clock started at about 3 and would run out at about 63, so a second
    // "Game Over" would be in the log by 70.
    w.runUntil(70);
    EXPECT_EQ(w.count(w.log, "Game Over"), 1) << "the clock stopped with the loss";
}

TEST(NameQuiz, AWrongPressAfterLosingTheLastLifeGoesBelowZeroAndEndsAgain) {
    NameWorld w;
    w.play();
    w.loseByLives();
    // A panel that leaves the board reachable: the game itself does not lock the pictures.
    w.manager->endingPanel->setActive(false);
    w.tap(w.wrongButton());
    // The life count has no floor, while the hearts have nothing left to hide. Code that turns
    // lives into a heart index has to cope with a negative number.
    EXPECT_EQ(w.lives(), -1);
    EXPECT_EQ(w.heartsShown(), (std::vector<bool>{false, false, false}));
    // The ending runs once more in full, including its request for an ad, because nothing
    // remembers that the game is already over.
    EXPECT_EQ(w.count(w.log, "Game Over"), 2);
    EXPECT_EQ(w.count(w.calls, "ADShowChaPing"), 2);
}

TEST(NameQuiz, EachPictureShowsItsVerdictWithinAThirdOfASecondAndComesToRest) {
    NameWorld w;
    w.play();
    struct Pick {
        ButtonRef button;
        bool right;
    };
    // Both are chosen while the same question is up. The wrong one has to be tapped first: it
    // leaves the question alone, so the second button is still the right one.
    const std::vector<Pick> picks{{w.wrongButton(), false}, {w.rightButton(), true}};
    for (const Pick& p : picks) {
        SCOPED_TRACE(p.right ? "right" : "wrong");
        engine::Node& n = p.button->node();
        const engine::ui::Image* glow = n.find("Glow")->getComponent<engine::ui::Image>();
        const engine::ui::Image* miss = n.find("Miss")->getComponent<engine::ui::Image>();
        // Read before the tap, which itself runs a frame, so that frame counts towards the 0.3
        // seconds.
        const double tapped = w.engine.time().time();
        w.tap(p.button);
        EXPECT_EQ(n.getComponent<engine::anim::Animator>()->currentStateName(), p.right ? "Right" : "Wrong")
            << "shown in the frame of the tap";
        // The start values are those of a picture at rest, so an animation that does not play
        // leaves them unchanged and fails the checks below.
        float mostScale = 1, mostTurn = 0, mostGreen = 0, mostRed = 0;
        while (w.engine.time().time() < tapped + 0.3) {
            mostScale = std::max(mostScale, n.rect().scale.x);
            // A shake turns both ways, so the size of the turn is compared and not its sign.
            mostTurn = std::max(mostTurn, std::abs(n.rect().rotation));
            mostGreen = std::max(mostGreen, glow->color.a);
            mostRed = std::max(mostRed, miss->color.a);
            w.tick();
        }
        if (p.right) {
            EXPECT_GT(mostScale, 1.05f) << "a right pick bounces";
            EXPECT_GT(mostGreen, 0.9f) << "and flashes green";
            EXPECT_EQ(mostRed, 0.0f);
        } else {
            EXPECT_GT(mostTurn, 2.0f) << "a wrong pick shakes";
            EXPECT_GT(mostRed, 0.9f) << "and flashes red";
            EXPECT_EQ(mostGreen, 0.0f);
        }
        // By 0.3 seconds the animator must be back in its resting state with the values exactly
        // restored. A small remainder would stay on the picture and add up over a game.
        EXPECT_EQ(n.getComponent<engine::anim::Animator>()->currentStateName(), "Idle");
        EXPECT_EQ(n.rect().scale.x, 1.0f);
        EXPECT_EQ(n.rect().rotation, 0.0f);
        EXPECT_EQ(glow->color.a, 0.0f);
        EXPECT_EQ(miss->color.a, 0.0f);
        EXPECT_EQ(n.find("Done")->activeSelf(), p.right) << "a found picture keeps its badge";
    }
    // The two picks take about 0.6 seconds together, less than the first second of the clock, so
    // the label has had no reason to change.
    EXPECT_EQ(w.label(), "60 S") << "feedback holds up nothing";
}

// --- the clock -------------------------------------------------------------------------------------------------

TEST(NameQuizClock, StartsWithTheGameCountsFrom60To1AndLosesOneSecondLater) {
    NameWorld w;
    w.start();
    w.runUntil(2);
    EXPECT_EQ(w.label(), "60 S") << "no clock during the intro";
    w.runUntil(kIntro + kFrame);
    const double began = w.engine.time().time();
    std::vector<std::string> labels{w.label()};
    // The limit of 65 seconds ends the loop when the game never does, so a broken clock fails the
    // checks instead of hanging the test.
    while (w.count(w.log, "Game Over") == 0 && w.engine.time().time() < began + 65) {
        w.tick();
        // Records changes only, so a label shown for sixty frames appears once, and a skipped or
        // repeated number shows up in the comparison.
        if (w.label() != labels.back()) labels.push_back(w.label());
    }
    std::vector<std::string> expected;
    for (int s = 60; s >= 1; --s) expected.push_back(std::to_string(s) + " S");
    EXPECT_EQ(labels, expected);
    // The label reads "59 S" after one second and "1 S" after 59, and the loss follows a second
    // later, at 60. Two frames are allowed because both ends are measured on whole frames.
    EXPECT_NEAR(w.engine.time().time() - began, 60.0, 2 * kFrame);
    EXPECT_EQ(w.label(), "1 S") << "the label is not set to 0";
    EXPECT_TRUE(w.panelShown());
    EXPECT_EQ(w.manager->endingContent->text, "别灰心，再试试看吧!");
}

// --- the ending -------------------------------------------------------------------------------------------------

TEST(NameQuizEnding, ThePanelCoversTheBoardAndTheBackKeyPressesItsMenuButton) {
    NameWorld w;
    w.play();
    w.loseByLives();
    auto* ui = engine::ui::UiSystem::of(w.engine);
    std::vector<ButtonRef> board = w.manager->optionButtons;
    board.push_back(w.manager->backMenuBtn);
    for (auto& b : board) {
        SCOPED_TRACE(b->node().path());
        // Where the card's own buttons lie over a picture, a tap there is theirs.
        const engine::ui::Button* hit = ui->buttonAt(ui->screenCenter(b->node()));
        EXPECT_TRUE(hit == nullptr || hit == w.manager->restarBtn.get() || hit == w.manager->menuBtn.get());
    }
    EXPECT_EQ(ui->buttonAt(ui->screenCenter(w.manager->restarBtn->node())), w.manager->restarBtn.get());
    EXPECT_EQ(ui->buttonAt(ui->screenCenter(w.manager->menuBtn->node())), w.manager->menuBtn.get());
    // The board's back button was the target while the game ran; the panel on top now takes the
    // key over.
    EXPECT_EQ(w.backKey(), w.manager->menuBtn.get());
}

struct EndingCase {
    const char* how;
    const char* shown;  // the one picture of the outcome that the card shows
};

class NameQuizEndingLook : public ::testing::TestWithParam<EndingCase> {};

TEST_P(NameQuizEndingLook, TellsAWinFromLivesAndFromTimeRunningOut) {
    NameWorld w;
    w.play();
    // A std::string, because comparing two const char* with == would compare addresses and not
    // letters.
    const std::string how = GetParam().how;
    if (how == "won")
        while (!w.panelShown()) w.tap(w.rightButton());
    else if (how == "lives")
        w.loseByLives();
    else
        w.runUntil(kIntro + 61);
    // All three ways must have reached the ending. The clock case runs to 3 + 61 = 64 seconds, one
    // past the moment when time runs out.
    ASSERT_TRUE(w.panelShown());
    engine::Node* look = w.manager->endingPanel->find("Card/Look");
    ASSERT_NE(look, nullptr);
    for (const char* part : {"Won", "OutOfLives", "OutOfTime"})
        EXPECT_EQ(look->find(part)->activeInHierarchy(), std::string(part) == GetParam().shown) << part;
    EXPECT_FALSE(w.manager->optionButtons[0]->node().activeInHierarchy()) << "nothing half under the card";
    EXPECT_TRUE(w.manager->characterName->activeInHierarchy()) << "the last name stays in sight";

    // A fresh ending after a restart shows its own outcome, not the last one's.
    w.restart();
    // This second ending is by lives in all three cases, so after a win or a timeout the card has
    // to change its picture.
    w.loseByLives();
    EXPECT_TRUE(look->find("OutOfLives")->activeInHierarchy());
    EXPECT_EQ(look->find("Won")->activeInHierarchy(), false);
}

INSTANTIATE_TEST_SUITE_P(NameQuiz, NameQuizEndingLook,
                         ::testing::Values(EndingCase{"won", "Won"}, EndingCase{"lives", "OutOfLives"},
                                           EndingCase{"time", "OutOfTime"}));

TEST(NameQuizEnding, RestartBeginsAFreshGameWithoutTheIntro) {
    NameWorld w;
    w.play();
    // Kept from before the tap, since the question moves on and the badge of this very picture is
    // checked after the restart.
    const auto found = w.rightButton();
    w.tap(found);
    w.loseByLives();
    w.runUntil(w.engine.time().time() + 3);
    w.calls.clear();
    w.log.clear();

    w.restart();
    // The count starts at 0 again although a name had been found, so the used names were cleared
    // before the new draw.
    EXPECT_EQ(w.log, (std::vector<std::string>{"0", "游戏重置，生命值为3"})) << "no intro, no second reading";
    EXPECT_TRUE(w.calls.empty()) << "no ad on a restart: " << w.calls.front();
    EXPECT_FALSE(w.panelShown());
    EXPECT_FALSE(w.intro()->activeInHierarchy());
    EXPECT_EQ(w.heartsShown(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(w.lives(), 3);
    for (const auto& b : w.manager->optionButtons) {
        EXPECT_TRUE(b->interactable) << b->node().path();
        EXPECT_TRUE(b->node().activeInHierarchy()) << b->node().path();
    }
    EXPECT_FALSE(found->node().find("Done")->activeSelf()) << "the badge goes with the lock";
    EXPECT_EQ(w.label(), "60 S");
    // Just the newly drawn index is used: nothing is left over from the last game, and the first
    // question is already counted.
    EXPECT_EQ(w.used(), std::vector<int>{w.question()});
    EXPECT_EQ(w.shownName(), w.spriteOf(w.rightButton()));
    const double restarted = w.engine.time().time();
    // One and a half seconds in, one second has been counted, 60 to 59. A clock left from the game
    // before would have taken off more.
    w.runUntil(restarted + 1.5);
    EXPECT_EQ(w.label(), "59 S");
    w.runUntil(restarted + 10.5);
    EXPECT_EQ(w.label(), "50 S") << "one clock, one second per second";
}

TEST(NameQuizEnding, RestartDrawsAFreshFirstName) {
    // The draw is random, so the test looks at 13 first names, one from play and twelve from
    // restarts, and asks for at least two different ones.
    NameWorld w(3);
    w.play();
    std::set<int> firsts{w.question()};
    for (int k = 0; k < 12; ++k) {
        w.loseByLives();
        w.restart();
        firsts.insert(w.question());
    }
    EXPECT_GT(firsts.size(), 1u);
}

TEST(NameQuizEnding, AfterManyRestartsEveryButtonStillAnswersOnce) {
    NameWorld w;
    w.play();
    for (int k = 0; k < 5; ++k) {
        w.loseByLives();
        w.restart();
    }
    w.log.clear();
    w.tap(w.wrongButton());
    // If restarts added listeners, one tap would be judged several times: with just two, the lives
    // would go from 3 to 1.
    EXPECT_EQ(w.lives(), 2) << "one listener per picture";
    w.tap(w.rightButton());
    // The name found and the one drawn after it. A right answer judged twice would have drawn
    // further.
    EXPECT_EQ(w.used().size(), 2u);
    EXPECT_EQ(w.lives(), 2);
    // Two lives are left, so these two mistakes end the game and bring up the panel that the
    // restart button sits on.
    w.tap(w.wrongButton());
    w.tap(w.wrongButton());
    w.log.clear();
    w.restart();
    EXPECT_EQ(w.count(w.log, "游戏重置，生命值为3"), 1) << "one listener on the restart button";

    w.leaveThrough(w.manager->backMenuBtn);
}

struct LeaveCase {
    const char* why;
    bool fromEndingPanel;
};

class NameQuizLeave : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(NameQuizLeave, TurnsToPortraitAndAsksForANativeAdBeforeTheMenuReplacesTheQuiz) {
    NameWorld w;
    w.play();
    // The panel is brought up twice with a restart between, so the menu button is tried after the
    // game has been set up again and not just on its first showing.
    if (GetParam().fromEndingPanel) {
        w.loseByLives();
        w.restart();
        w.loseByLives();
    }
    w.leaveThrough(GetParam().fromEndingPanel ? w.manager->menuBtn : w.manager->backMenuBtn);
}

INSTANTIATE_TEST_SUITE_P(NameQuiz, NameQuizLeave,
                         ::testing::Values(LeaveCase{"back button while playing", false},
                                           LeaveCase{"menu button of the ending panel after a restart", true}));

}  // namespace
