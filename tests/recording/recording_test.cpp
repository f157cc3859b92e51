// A session played in the SDL player (offscreen, its events pushed through SDL's own queue, on an uneven
// clock) with --record and --trace, replayed headless: the replay's trace is the session's, line for line.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "app/scenario.h"
#include "app/temp_folder.h"
#include "engine/log/log.h"
#include "tests/recording/window.h"

namespace {

using recording::linesOf;
using recording::readAll;
using recording::tapUntil;
using recording::Window;

// A duel from its starter panel: one answer tapped until the end card, then out by it to the menu.
void playDuel(Window& w, const char* starter, const char* answer, double between) {
    w.wait(0.5);
    w.tap(starter);
    w.wait(1.5);
    tapUntil(w, answer, "/Canvas/GameOverPanel", 40, between);
    w.tap("/Canvas/GameOverPanel/Card/MenuButton");
    w.wait(1);
}

struct Round {
    const char* name;
    const char* scene;
    std::function<void(Window&)> play;
};

void PrintTo(const Round& round, std::ostream* os) { *os << round.name; }

class RecordingTest : public ::testing::TestWithParam<Round> {};

TEST_P(RecordingTest, ARecordedRoundReplaysHeadlessToTheSameTrace) {
    const Round& round = GetParam();
    app::TempFolder dir("mythquiz-recording-");
    app::CommandLine cl;
    cl.content = MYTHQUIZ_SOURCE_DIR "/content";
    cl.dataDir = dir.path() + "/data";
    cl.scene = round.scene;
    cl.record = dir.path() + "/session.scn";
    cl.trace = dir.path() + "/session.trace";
    std::string played;
    {
        Window w(cl);
        std::string error;
        ASSERT_TRUE(w.start(error)) << error;
        round.play(w);
        w.finish();
        played = readAll(cl.trace);
    }
    const std::string recording = readAll(cl.record);
    app::Scenario s;
    std::string error;
    ASSERT_TRUE(app::parseScenario(cl.record, s, error)) << error;
    std::ostringstream replayed;
    app::RunnerOptions ro;
    ro.contentRoot = cl.content;
    EXPECT_EQ(app::runScenario(s, ro, replayed), 0);

    const auto want = linesOf(played), got = linesOf(replayed.str());
    ASSERT_GT(want.size(), 20u) << played;
    for (size_t i = 0; i < std::min(want.size(), got.size()); ++i)
        ASSERT_EQ(got[i], want[i]) << "line " << i + 1 << " of the trace";
    EXPECT_EQ(got.size(), want.size());
    // The last line says how long the trace is; input frames are in it as the language writes them.
    EXPECT_NE(recording.find("the trace has " + std::to_string(want.size()) + " lines"), std::string::npos);
    EXPECT_NE(recording.find("\npointer down "), std::string::npos);
    EXPECT_NE(recording.find("\npointer up "), std::string::npos);
    EXPECT_LT(recording.size(), 200u * 1024);
}

// A recording that cannot be written stops nothing: one warning, and the session plays and traces on.
TEST(RecordingFaults, AFileThatCannotBeWrittenIsOneWarning) {
    app::TempFolder dir("mythquiz-recording-");
    app::CommandLine cl;
    cl.content = MYTHQUIZ_SOURCE_DIR "/content";
    cl.dataDir = dir.path() + "/data";
    cl.record = dir.path() + "/no-such-folder/session.scn";
    cl.trace = dir.path() + "/session.trace";
    std::vector<std::string> warnings;
    const int sink = engine::Log::addSink([&](engine::LogLevel level, const std::string& text) {
        if (level == engine::LogLevel::Warning) warnings.push_back(text);
    });
    {
        Window w(cl);
        std::string error;
        ASSERT_TRUE(w.start(error)) << error;
        w.wait(1);
        w.tap("/Canvas/Sound");
        w.wait(0.5);
        EXPECT_TRUE(w.running());
        w.finish();
    }
    engine::Log::removeSink(sink);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no-such-folder/session.scn cannot be written"), std::string::npos) << warnings[0];
    EXPECT_NE(readAll(cl.trace).find("\tscene\tInit"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    EachGame, RecordingTest,
    ::testing::Values(Round{"PictureQuiz", "Game1",
                            [](Window& w) {
                                w.wait(1);
                                w.tap("@AIGameManager.optionButtons[@AIGameManager.currentQuestionIndex]");
                                w.wait(0.6);
                                // Wrong answers until the hearts run out, a turn of the window away and back, then out.
                                tapUntil(w, "@AIGameManager.optionButtons[@AIGameManager.currentQuestionIndex+1]",
                                         "@AIGameManager.endingPanel", 8, 0.4);
                                w.windowEvent(SDL_WINDOWEVENT_MINIMIZED);
                                w.wait(2);
                                w.windowEvent(SDL_WINDOWEVENT_RESTORED);
                                w.wait(0.5);
                                w.tap("@AIGameManager.backMenuBtn");
                                w.wait(1);
                            }},
                      Round{"NameQuiz", "Game2",
                            [](Window& w) {
                                w.wait(3);
                                tapUntil(w, "@AIGameManager2.optionButtons[@AIGameManager2.currentQuestionIndex]",
                                         "@AIGameManager2.endingPanel", 14, 0.3);
                                w.tap("@AIGameManager2.menuBtn");
                                w.wait(1);
                            }},
                      Round{"TrueFalseDuel", "Game3",
                            [](Window& w) { playDuel(w, "@QuizManager:initGame()", "/Canvas/Board/Right/Yes", 0.5); }},
                      Round{"TugOfWarDuel", "Game4",
                            [](Window& w) {
                                playDuel(w, "@QuizManager2:initGame()", "/Canvas/Board/Options/RowA/RA", 1.2);
                                // The device's back key on the menu asks before the game closes.
                                w.key(SDLK_ESCAPE);
                                w.wait(0.5);
                            }},
                      // The host's answers: the chest's video watched to its end, the tug-of-war card's video closed.
                      Round{"MenuVideos", "Init",
                            [](Window& w) {
                                w.wait(2.5);
                                tapUntil(w, "/ChestCanvas/ChestPanel_V/Chest/Body", "@ChestPanel.chestIsOpen", 14,
                                         0.15);
                                w.wait(6);
                                w.tap("/ChestCanvas/ChestPanel_V/Close");
                                w.wait(0.5);
                                w.tap("/Canvas/Games/Game4");
                                w.wait(0.3);
                                w.tap("/AdEmpty/CustomCanvas/Panel/RewardDialog/Button_Yes");
                                w.wait(1);
                                EXPECT_EQ(w.host().overlay(), app::SimulatedHost::Overlay::RewardVideo);
                                const engine::Vec2 size = w.canvasSize();
                                const engine::Rect close = app::SimulatedHost::closeRect(size.x, size.y);
                                w.tapAt(close.x + close.w / 2, close.y + close.h / 2);
                                w.wait(1);
                            }}),
    [](const ::testing::TestParamInfo<Round>& info) { return std::string(info.param.name); });

}  // namespace
