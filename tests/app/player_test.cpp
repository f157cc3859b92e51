// The player every target drives: a game played through its frame calls traces exactly what the scenario
// runner traces; the platform's pause holds the game, its sounds and its clocks and loses nothing in the
// store; quit tears it down, also when the game itself leaves; overlays see input from the top and are drawn
// from the bottom; the back key presses the screen's way back unless an overlay takes it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/address.h"
#include "app/player.h"
#include "app/runner.h"
#include "app/scenario.h"
#include "app/simulated_host.h"
#include "engine/audio/audio.h"
#include "engine/core/node.h"
#include "engine/host/host_bridge.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/serial/fields.h"
#include "engine/store/store.h"
#include "engine/ui/controls.h"
#include "engine/ui/ui_system.h"
#include "game/ads/host_activity.h"
#include "platform/headless/headless_platform.h"

namespace fs = std::filesystem;

namespace {

using engine::AppEvent;
using Sound = platform::headless::HeadlessPlatform::SoundEvent;

struct TempDir {
    fs::path path;
    TempDir() {
        char pattern[] = "/tmp/mythquiz-player-XXXXXX";
        path = ::mkdtemp(pattern);
    }
    ~TempDir() { fs::remove_all(path); }
};

// A player on the headless platform with the runner's scripted host, its clock moved on by hand at 60 fps,
// writing a trace in the runner's format.
class HeadlessPlayer {
public:
    explicit HeadlessPlayer(app::PlayerOptions options = {}) {
        engine::Random::reset();
        engine::Random::seed(7);
        sink_ = engine::Log::addSink(
            [this](engine::LogLevel level, const std::string& text) { emit(engine::logLevelName(level), text); });
        host.onCall = [this](const std::string& method, const std::string* arg) {
            emit("host", arg ? method + " " + *arg : method);
        };
        options.platform = &screen;
        options.host = &host;
        if (options.world.dataDir.empty()) options.world.dataDir = data.path.string();
        options.onEngine = [this](engine::Engine& e) {
            engine_ = &e;
            e.events().sceneActivated = [this](const std::string& name) { emit("scene", name); };
            e.events().orientationChanged = [this](engine::ScreenOrientation o) {
                emit("orientation", engine::orientationName(o));
            };
            e.events().timeScaleChanged = [this](float s) { emit("timescale", engine::serial::formatFloat(s)); };
            e.events().soundStarted = [this](const std::string& clip) { emit("sound", clip); };
        };
        std::string error;
        started = player.init(options, error);
        EXPECT_TRUE(started) << error;
    }
    ~HeadlessPlayer() {
        engine::Log::removeSink(sink_);
        player.shutdown();
        engine::Random::reset();
    }
    engine::Engine& engine() { return *player.engine(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            now += 1.0 / 60;
            screen.advance(1.0 / 60);
            player.frame(now);
        }
    }
    // A press and release at the centre of the node, through the platform, in the next frame.
    void click(const engine::Node& node) {
        screen.queueClick(engine::ui::UiSystem::of(engine())->screenCenter(node));
        frames(1);
    }
    // The node or component at a scenario address, as the runner reads it.
    void click(const std::string& address) {
        app::AddressEvaluator eval(engine());
        const app::AddressValue v = eval.evaluate(address);
        ASSERT_TRUE(v.found) << address << ": " << v.why;
        if (auto* n = dynamic_cast<engine::Node*>(v.object)) return click(*n);
        auto* c = dynamic_cast<engine::Component*>(v.object);
        ASSERT_NE(c, nullptr) << address;
        click(c->node());
    }
    double number(const std::string& address) {
        app::AddressEvaluator eval(engine());
        return eval.json(eval.evaluate(address)).get<double>();
    }

    TempDir data;
    platform::headless::HeadlessPlatform screen;
    engine::ScriptedHost host{game::hostActivity()};
    app::Player player;
    bool started = false;
    double now = 0;
    std::ostringstream trace;

private:
    void emit(const std::string& kind, const std::string& text) {
        char when[32];
        std::snprintf(when, sizeof when, "%.3f", now);
        trace << (engine_ && player.engine() ? engine_->time().frameCount() : 0) << '\t' << when << '\t' << kind << '\t'
              << text << '\n';
    }
    engine::Engine* engine_ = nullptr;
    int sink_ = -1;
};

app::PlayerOptions startIn(const std::string& scene) {
    app::PlayerOptions o;
    o.scene = scene;
    return o;
}

TEST(PlayerTest, FramesPlayAsTheScenarioRunnerPlays) {
    const std::string script =
        "seed 7\n"
        "start Init\n"
        "frames 3\n"
        "click /Canvas/Games/Game1\n"
        "frames 30\n"
        "click @AIGameManager.optionButtons[@AIGameManager.currentQuestionIndex]\n"
        "wait 0.5\n"
        "click @AIGameManager.optionButtons[@AIGameManager.currentQuestionIndex+1]\n"
        "wait 1\n"
        "click @AIGameManager.backMenuBtn\n"
        "frames 10\n";
    app::Scenario s;
    std::string error;
    ASSERT_TRUE(app::parseScenarioText(script, MYTHQUIZ_TEST_DIR "/scenarios/runner/inline.scn", s, error)) << error;
    std::ostringstream runner;
    ASSERT_EQ(app::runScenario(s, {}, runner), 0);

    std::string played;
    {
        HeadlessPlayer p(startIn("Init"));
        p.frames(3);
        p.click("/Canvas/Games/Game1");
        p.frames(30);
        p.click("@AIGameManager.optionButtons[@AIGameManager.currentQuestionIndex]");
        p.frames(30);
        p.click("@AIGameManager.optionButtons[@AIGameManager.currentQuestionIndex+1]");
        p.frames(60);
        p.click("@AIGameManager.backMenuBtn");
        p.frames(10);
        played = p.trace.str();
    }
    EXPECT_EQ(played, runner.str());
    // The same game, not the same nothing: both went to the picture quiz, answered, heard it and came back.
    for (const char* line : {"\tscene\tGame1\n", "\tsound\t", "\thost\tADShowNative\n", "\tscene\tInit\n"})
        EXPECT_NE(played.find(line), std::string::npos) << line;
}

TEST(PlayerTest, APauseHoldsTheGameItsSoundsAndItsClocks) {
    HeadlessPlayer p(startIn("Game1"));
    p.frames(30);
    const double clockBefore = p.number("@AIGameManager.countdownTimer");
    const uint64_t frameBefore = p.engine().time().frameCount();
    const double realBefore = p.engine().time().realtimeSinceStartup();
    const long drawnBefore = p.screen.presentedFrames();

    p.screen.queueLifecycle(AppEvent::Pause);
    p.screen.queueClick({960, 540});  // a tap that reached a screen nobody sees
    p.frames(600);                    // ten seconds away
    EXPECT_TRUE(p.player.paused());
    EXPECT_EQ(p.engine().time().frameCount(), frameBefore) << "no frame runs while paused";
    EXPECT_EQ(p.screen.presentedFrames(), drawnBefore);
    ASSERT_FALSE(p.screen.sounds().empty());
    EXPECT_EQ(p.screen.sounds().back().kind, Sound::Kind::Pause);

    p.screen.queueLifecycle(AppEvent::Resume);
    p.frames(1);
    EXPECT_FALSE(p.player.paused());
    EXPECT_EQ(p.screen.sounds().back().kind, Sound::Kind::Resume);
    EXPECT_EQ(p.engine().time().frameCount(), frameBefore + 1);
    EXPECT_DOUBLE_EQ(p.engine().time().realtimeSinceStartup(), realBefore) << "the time away is no time at all";
    EXPECT_DOUBLE_EQ(p.number("@AIGameManager.countdownTimer"), clockBefore);
    EXPECT_NEAR(p.player.playTime(p.now), realBefore, 1e-9) << "nor for the host";
    p.frames(60);
    EXPECT_NEAR(p.number("@AIGameManager.countdownTimer"), clockBefore - 1, 0.05) << "and then the clock goes on";
}

TEST(PlayerTest, PauseAndQuitWriteWhatAFailedStoreWriteLeftInMemory) {
    // While a file stands where the store's folder should be, no write can succeed; then it is mended.
    TempDir parent;
    const fs::path folder = parent.path / "data";
    auto block = [&] {
        fs::remove_all(folder);
        std::ofstream(folder.string()) << "not a folder";
    };
    auto mend = [&] {
        fs::remove_all(folder);
        fs::create_directories(folder);
    };
    auto onDisk = [&] {
        std::ifstream in(folder / "prefs.json", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::map<std::string, int> values;
        std::string error;
        if (!engine::Store::parse(bytes, values, error)) return -1;
        return values.count("Chest") ? values["Chest"] : -1;
    };
    app::PlayerOptions o = startIn("Init");
    o.world.dataDir = folder.string();
    HeadlessPlayer p(o);
    p.frames(2);
    block();
    p.engine().store().setInt("Chest", 4);
    ASSERT_TRUE(p.engine().store().unsaved());
    mend();
    EXPECT_EQ(onDisk(), -1);
    p.screen.queueLifecycle(AppEvent::Pause);
    p.frames(1);
    EXPECT_EQ(onDisk(), 4) << "written at the pause";

    p.screen.queueLifecycle(AppEvent::Resume);
    p.frames(1);
    block();
    p.engine().store().setInt("Chest", 5);
    mend();
    p.screen.queueLifecycle(AppEvent::Quit);
    p.frames(1);
    EXPECT_FALSE(p.player.running());
    EXPECT_FALSE(p.player.quitByGame());
    EXPECT_EQ(p.player.engine(), nullptr) << "quit tears the world down";
    EXPECT_EQ(onDisk(), 5) << "written at the quit";
    p.frames(3);  // frames after a quit do nothing
}

// Records when it was asked to consume and draw, and takes the back key if told to.
class Probe : public app::Overlay {
public:
    Probe(std::string name, std::vector<std::string>& log, bool takesBack = false)
        : name_(std::move(name)), log_(log), takesBack_(takesBack) {}
    bool consume(engine::InputFrame& input) override {
        log_.push_back(name_ + ".consume");
        if (!takesBack_) return false;
        return std::erase(input.keys, engine::KeyAction::Back) > 0;
    }
    void draw(engine::render::DrawList& list) override {
        log_.push_back(name_ + ".draw");
        engine::render::DrawCommand c;
        c.text = name_;
        c.kind = engine::render::DrawKind::Text;
        list.commands.push_back(c);
    }

private:
    std::string name_;
    std::vector<std::string>& log_;
    bool takesBack_;
};

TEST(PlayerTest, OverlaysTakeInputFromTheTopAndDrawFromTheBottom) {
    HeadlessPlayer p(startIn("Game1"));
    p.screen.keepDrawLists(true);
    std::vector<std::string> log;
    Probe below("host", log, true), above("debug", log);
    p.player.addOverlay(below);
    p.player.addOverlay(above);
    p.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"debug.consume", "host.consume", "host.draw", "debug.draw"}));
    const auto& commands = p.engine().lastDrawList().commands;
    ASSERT_GE(commands.size(), 3u);
    EXPECT_EQ(commands[commands.size() - 2].text, "host");
    EXPECT_EQ(commands.back().text, "debug") << "over the game's own commands";

    // The host's overlay takes the back key: the game never sees it.
    p.screen.queueKey(engine::KeyAction::Back);
    p.frames(30);
    EXPECT_EQ(p.engine().scenes().ActiveSceneName(), "Game1");
}

// Headless, nothing draws the UI's commands: a frame builds them only when the platform keeps its lists,
// and the game plays the same either way. The overlays still get the canvas their input maps through.
TEST(PlayerTest, AHeadlessFrameBuildsTheUIsCommandsOnlyWhenTheyAreKept) {
    std::string traces[2];
    size_t commands[2] = {0, 0};
    float canvas[2][2] = {};
    for (int kept = 0; kept < 2; ++kept) {
        HeadlessPlayer p(startIn("Game1"));
        p.screen.keepDrawLists(kept == 1);
        std::vector<std::string> log;
        Probe probe("probe", log);
        p.player.addOverlay(probe);
        p.frames(30);
        p.click("@AIGameManager.optionButtons[@AIGameManager.currentQuestionIndex]");
        p.frames(90);
        const auto& list = p.screen.lastDrawList();
        ASSERT_FALSE(list.commands.empty());
        EXPECT_EQ(list.commands.back().text, "probe") << "the overlays draw in every frame";
        commands[kept] = list.commands.size();
        canvas[kept][0] = list.canvasWidth;
        canvas[kept][1] = list.canvasHeight;
        traces[kept] = p.trace.str();
    }
    EXPECT_EQ(commands[0], 1u) << "no command of the UI tree when nobody looks";
    EXPECT_GT(commands[1], 20u);
    EXPECT_EQ(canvas[0][0], canvas[1][0]);
    EXPECT_EQ(canvas[0][1], canvas[1][1]);
    EXPECT_NE(traces[0].find("\tsound\t"), std::string::npos);
    EXPECT_EQ(traces[0], traces[1]);
}

TEST(PlayerTest, TheBackKeyPressesTheScreensWayBack) {
    HeadlessPlayer p(startIn("Game1"));
    p.frames(30);
    p.screen.queueKey(engine::KeyAction::Back);
    p.frames(30);
    EXPECT_EQ(p.engine().scenes().ActiveSceneName(), "Init") << "the quiz's back button leads to the menu";
    auto cardShown = [&] { return p.engine().findNode("/LeaveCanvas/LeaveCard")->activeInHierarchy(); };
    EXPECT_FALSE(cardShown());
    p.screen.queueKey(engine::KeyAction::Back);
    p.frames(5);
    EXPECT_TRUE(cardShown()) << "on the menu the back key asks before leaving";
    EXPECT_TRUE(p.player.running());
    p.screen.queueKey(engine::KeyAction::Back);
    p.frames(5);
    EXPECT_FALSE(cardShown()) << "and pressed again it says no";
    EXPECT_TRUE(p.player.running());
    EXPECT_EQ(p.trace.str().find("\thost\tADShowQuit"), std::string::npos);
}

TEST(PlayerTest, LeavingFromTheMenuQuitsAsThePlatformsQuitDoes) {
    TempDir data;
    app::PlayerOptions o = startIn("Init");
    o.world.dataDir = data.path.string();
    HeadlessPlayer p(o);
    p.frames(2);
    p.click("/Canvas/Sound");  // a change the store must still hold after the game has gone
    p.screen.queueKey(engine::KeyAction::Back);
    p.frames(2);
    p.click("/LeaveCanvas/LeaveCard/Yes");
    EXPECT_FALSE(p.player.running());
    EXPECT_TRUE(p.player.quitByGame());
    EXPECT_EQ(p.player.engine(), nullptr) << "the world is torn down";
    EXPECT_NE(p.trace.str().find("\thost\tADShowQuit\n"), std::string::npos) << "the host's leaving placement";
    p.frames(3);  // frames after the game has left do nothing

    std::ifstream in(data.path / "prefs.json", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::map<std::string, int> values;
    std::string error;
    ASSERT_TRUE(engine::Store::parse(bytes, values, error)) << error;
    EXPECT_EQ(values["SoundOn"], 0);
}

}  // namespace

namespace {

// The desktop's way: the simulated host on screen (its cards asked for, as --show-ads does) over a game.
TEST(PlayerTest, AHostCardHoldsTheGameWhileItselfMovesAndTakesTheTap) {
    TempDir data;
    platform::headless::HeadlessPlatform screen;
    app::SimulatedHost host(game::hostActivity());
    host.setShowAds(true);
    app::Player player;
    app::PlayerOptions o;
    o.platform = &screen;
    o.host = &host;
    o.world.dataDir = data.path.string();
    o.scene = "Game1";
    std::string error;
    ASSERT_TRUE(player.init(o, error)) << error;
    player.addOverlay(host);
    double now = 0;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            now += 1.0 / 60;
            screen.advance(1.0 / 60);
            player.frame(now);
        }
    };
    engine::Engine& e = *player.engine();
    auto clock = [&] {
        return e.findNode("/Canvas/Board/TimerPlate/CountDown")->getComponent<engine::ui::Text>()->text;
    };
    frames(90);
    ASSERT_EQ(clock(), "59 S");

    host.call("ADShowNative");  // as a restart asks for one
    const double gameTime = e.time().time(), realTime = e.time().realtimeSinceStartup();
    const auto frameCount = e.time().frameCount();
    const long drawn = screen.presentedFrames();
    frames(60);
    EXPECT_TRUE(player.held());
    EXPECT_EQ(e.time().time(), gameTime) << "no game time under the card";
    EXPECT_EQ(e.time().realtimeSinceStartup(), realTime) << "nor real time the game could count";
    EXPECT_EQ(e.time().frameCount(), frameCount) << "no frame of the game ran";
    EXPECT_EQ(clock(), "59 S");
    EXPECT_EQ(screen.presentedFrames(), drawn + 60) << "but every frame was drawn, with the card on it";
    EXPECT_TRUE(e.audio().paused()) << "the game's sounds hold with it";

    // The card counts its own time: after its two seconds it goes and the game goes on from where it stood.
    frames(61);
    EXPECT_FALSE(player.held());
    EXPECT_FALSE(e.audio().paused());
    frames(60);
    EXPECT_EQ(clock(), "58 S");

    // A tap on a card closes it and reaches nothing beneath.
    host.call("ADShowChaPing");
    frames(1);
    screen.queueClick(engine::ui::UiSystem::of(e)->screenCenter(*e.findNode("/Canvas/Board/BackButton")));
    frames(1);
    EXPECT_EQ(host.overlay(), app::SimulatedHost::Overlay::None);
    frames(5);
    EXPECT_EQ(e.scenes().ActiveSceneName(), "Game1") << "the back button under the card was not pressed";
    player.shutdown();
}

}  // namespace
