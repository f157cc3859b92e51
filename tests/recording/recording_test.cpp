// A session played in the SDL player (offscreen, its events pushed through SDL's own queue, on an uneven
// clock) with --record and --trace, replayed headless: the replay's trace is the session's, line for line.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/address.h"
#include "app/desktop_session.h"
#include "app/runner.h"
#include "app/scenario.h"
#include "app/simulated_host.h"
#include "app/temp_folder.h"
#include "engine/core/node.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/render/letterbox.h"
#include "engine/ui/ui_system.h"
#include "platform/sdl/sdl_platform.h"

namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Plays the desktop session the way a child at the window does, a frame at a time.
class Window {
public:
    Window(const app::CommandLine& cl) {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        platform::sdl::SdlOptions o;
        o.offscreen = true;
        o.vsync = false;
        o.orientation = engine::ScreenOrientation::Portrait;
        o.fontPath = cl.content + "/fonts/mythquiz.ttf";
        sdl_ = std::make_unique<platform::sdl::SdlPlatform>(o);
        session_ = std::make_unique<app::DesktopSession>(cl, *sdl_, now_);
    }
    ~Window() {
        session_.reset();
        sdl_.reset();
        engine::Random::reset();
    }
    bool start(std::string& error) {
        if (!session_->init(error)) return false;
        addresses_ = std::make_unique<app::AddressEvaluator>(*session_->desktop().player().engine());
        return true;
    }

    // Frames on a clock as uneven as a real one: now and then a slow frame.
    void frames(int n) {
        for (int i = 0; i < n && session_->running(); ++i) {
            ++count_;
            now_ += count_ % 97 == 0 ? 0.09 : 1.0 / 60 + 0.0007 * ((count_ * 7) % 5 - 2);
            session_->frame(now_);
        }
    }
    void wait(double seconds) { frames(int(std::ceil(seconds * 60))); }

    bool shown(const std::string& address) {
        if (!session_->running()) return false;
        app::AddressValue v = addresses_->evaluate(address);
        return v.found && addresses_->format(v) == "true";
    }

    // A press, a small move and a release with the mouse over the node's centre, as SDL hands them to the
    // window.
    bool tap(const std::string& address) {
        if (!session_->running()) return false;
        engine::Engine& e = *session_->desktop().player().engine();
        app::AddressValue v = addresses_->evaluate(address);
        engine::Node* node = dynamic_cast<engine::Node*>(v.object);
        if (auto* c = dynamic_cast<engine::Component*>(v.object)) node = &c->node();
        auto* ui = engine::ui::UiSystem::of(e);
        if (!v.found || !node || !ui || !node->activeInHierarchy()) return false;
        const engine::Vec2 at = ui->screenCenter(*node);
        tapAt(at.x, at.y);
        return true;
    }
    // The same at a point of the canvas (canvas units, top-left origin): what the host draws over the game.
    void tapAt(float cx, float cy) {
        const engine::Vec2 canvas = engine::ui::UiSystem::of(*session_->desktop().player().engine())->canvasSize();
        int w = 0, h = 0;
        sdl_->outputSize(w, h);
        const auto box = engine::render::Letterbox::fit(float(w), float(h), canvas.x, canvas.y);
        const int x = int(std::lround(cx * box.scale + box.offsetX)),
                  y = int(std::lround(cy * box.scale + box.offsetY));
        mouse(SDL_MOUSEBUTTONDOWN, x, y);
        mouse(SDL_MOUSEMOTION, x + 1, y);
        frames(2);
        mouse(SDL_MOUSEBUTTONUP, x + 1, y);
        frames(1);
    }
    engine::Vec2 canvasSize() { return engine::ui::UiSystem::of(*session_->desktop().player().engine())->canvasSize(); }
    app::SimulatedHost& host() { return session_->desktop().host(); }
    void key(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.state = SDL_PRESSED;
        SDL_PushEvent(&e);
    }
    void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    }
    void finish() { session_->finish(); }
    bool running() { return session_->running(); }

private:
    static void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y;
        } else {
            e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        SDL_PushEvent(&e);
    }

    double now_ = 1000;  // the platform's clock need not start at 0
    int count_ = 0;
    std::unique_ptr<platform::sdl::SdlPlatform> sdl_;
    std::unique_ptr<app::DesktopSession> session_;
    std::unique_ptr<app::AddressEvaluator> addresses_;
};

// Taps `address` until `done` shows (at most `tries` taps, `between` seconds apart).
void tapUntil(Window& w, const std::string& address, const std::string& done, int tries, double between) {
    for (int i = 0; i < tries && !w.shown(done) && w.running(); ++i) {
        w.tap(address);
        w.wait(between);
    }
}

struct Round {
    const char* name;
    const char* scene;
    std::function<void(Window&)> play;
};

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
                            [](Window& w) {
                                w.wait(0.5);
                                w.tap("@QuizManager:initGame()");
                                w.wait(1.5);
                                tapUntil(w, "/Canvas/Board/Right/Yes", "/Canvas/GameOverPanel", 40, 0.5);
                                w.tap("/Canvas/GameOverPanel/Card/MenuButton");
                                w.wait(1);
                            }},
                      Round{"TugOfWarDuel", "Game4",
                            [](Window& w) {
                                w.wait(0.5);
                                w.tap("@QuizManager2:initGame()");
                                w.wait(1.5);
                                tapUntil(w, "/Canvas/Board/Options/RowA/RA", "/Canvas/GameOverPanel", 40, 1.2);
                                // The device's back key on the menu asks before the game closes.
                                w.tap("/Canvas/GameOverPanel/Card/MenuButton");
                                w.wait(1);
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
