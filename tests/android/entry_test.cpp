// The game as SDL's Android port runs it (app/android/android_game.h): the host activity over JNI, the
// packaged assets folder read through SDL's file streams, the store in the app's folder, and the phone's
// events pushed into SDL's own queue the way the port sends them (fingers with their mouse copies, AC_BACK,
// the background and foreground, the end of the app, a lost render device). SDL draws offscreen; the frame
// times are the test's own, so every run is the same.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/android/android_game.h"
#include "engine/assets/assets.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/log/log.h"
#include "engine/render/letterbox.h"
#include "engine/serial/fields.h"
#include "engine/ui/ui_system.h"
#include "game/ads/ad_service.h"
#include "game/ads/parent_gate.h"
#include "game/chest/ad_module_manager.h"
#include "platform/android/host_inbox.h"
#include "platform/android/jni_text.h"
#include "platform/sdl/sdl_files.h"
#include "platform/sdl/sdl_platform.h"
#include "tests/android/jvm.h"
#include "tests/support/shot_compare.h"
#include "tests/support/temp_dir.h"

namespace {

using jvm_test::env;
using platform::android::javaString;
using platform::android::LocalRef;

constexpr const char* kArchive = "/data/app/~~x1/org.mythquiz-2/base.apk";
constexpr double kFrame = 1.0 / 60;

class EntryTest : public jvm_test::JvmTest {
protected:
    void SetUp() override {
        jvm_test::JvmTest::SetUp();
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        sink = engine::Log::addSink([this](engine::LogLevel level, const std::string& text) {
            log.push_back(std::string(engine::logLevelName(level)) + " " + text);
        });
    }
    void TearDown() override {
        game.shutdown();
        activity.reset();
        engine::Log::removeSink(sink);
        jvm_test::JvmTest::TearDown();
    }

    void create(const char* hostClass) {
        activity = jvm_test::newObject(hostClass);
        app::android::AndroidGameOptions o;
        o.env = env();
        o.activity = activity.get();
        o.assetsFolder = MYTHQUIZ_TEST_ASSETS;
        o.archivePath = kArchive;
        o.storeFolder = files.path.string();
        o.offscreen = true;
        std::string error;
        ASSERT_TRUE(game.start(o, error)) << error;
    }
    // One frame; what it answers: whether the game goes on.
    bool frame(double delta = kFrame) { return game.frameAt(now += delta); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Frames until the scene is up (a game's launcher turns the screen first); false after two seconds.
    bool framesUntilScene(const std::string& name) {
        for (int i = 0; i < 120; ++i) {
            frame();
            if (engine().scenes().ActiveSceneName() == name) return true;
        }
        return false;
    }
    engine::Engine& engine() { return *game.player().engine(); }
    // The phone turned as the activity was asked: SDL reports the surface's new size.
    void turned(int width, int height) { game.screen()->resizeWindow(width, height); }

    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void pushType(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        push(e);
    }
    // A finger on the node's centre as SDL's port sends it: the finger's events in the surface's [0, 1]
    // coordinates, each followed by its mouse copy.
    void tap(const std::string& path) {
        engine::Node* n = engine().findNode(path);
        ASSERT_NE(n, nullptr) << path;
        const engine::Vec2 at = engine::ui::UiSystem::of(engine())->screenCenter(*n);
        int w = 0, h = 0;
        game.screen()->outputSize(w, h);
        const auto& drawn = engine().lastDrawList();
        const auto box = engine::render::Letterbox::fit(static_cast<float>(w), static_cast<float>(h), drawn.canvasWidth,
                                                        drawn.canvasHeight);
        const float x = at.x * box.scale + box.offsetX, y = at.y * box.scale + box.offsetY;
        for (Uint32 type : {static_cast<Uint32>(SDL_FINGERDOWN), static_cast<Uint32>(SDL_FINGERUP)}) {
            SDL_Event f{};
            f.type = type;
            f.tfinger.touchId = 1;
            f.tfinger.fingerId = 7;
            f.tfinger.x = x / static_cast<float>(w);
            f.tfinger.y = y / static_cast<float>(h);
            f.tfinger.pressure = 1;
            push(f);
            SDL_Event m{};
            m.type = type == SDL_FINGERDOWN ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            m.button.which = SDL_TOUCH_MOUSEID;
            m.button.button = SDL_BUTTON_LEFT;
            m.button.x = static_cast<int>(x);
            m.button.y = static_cast<int>(y);
            push(m);
        }
        frame();
    }
    void backKey() {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_AC_BACK;
        e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        push(e);
        e.type = SDL_KEYUP;
        push(e);
    }
    static double differingPixels(const std::string& a, const std::string& b) {
        testing_support::Picture p, q;
        return p.read(a) && q.read(b) ? testing_support::differingShare(p, q) : 1;
    }
    // Whether the store file on disk holds the key.
    bool stored(const std::string& key) const {
        std::string bytes, error;
        return platform::sdl::readWithSdl((files.path / "mythquiz" / "prefs.json").string(), bytes, error) &&
               bytes.find("\"" + key + "\"") != std::string::npos;
    }
    bool logged(const std::string& line) const {
        for (const std::string& l : log)
            if (l == line) return true;
        return false;
    }
    LocalRef<jobject> activity;
    testing_support::TempDir files{"mythquiz-android"};
    app::android::AndroidGame game;
    double now = 1000;
    std::vector<std::string> log;
    int sink = 0;
};

TEST_F(EntryTest, TheActivityPlaysTheGameFromItsPackageWithItsStoreInItsFolder) {
    create("org/mythquiz/test/TestHosts$Oppo");
    frames(3);
    ASSERT_TRUE(game.player().worldReady());
    EXPECT_EQ(engine().scenes().ActiveSceneName(), "Init");
    EXPECT_EQ(game::AdEmpty::CurrentPlatform(), game::AdEmpty::OPPO);
    EXPECT_TRUE(std::filesystem::exists(files.path / "mythquiz" / "prefs.json.lock"));
    EXPECT_GT(game.screen()->presentedFrames(), 0u) << "SDL draws";
    // The menu turned the screen to portrait through the activity.
    EXPECT_NE(jvm_test::takeCalls().find("setRequestedOrientation(1)"), std::string::npos);

    // OPPO's own button, pressed with a finger whose mouse copies come along too, opens the grown-up's gate
    // and asks nothing yet; the answer typed on the keypad reaches the host once, by name.
    ASSERT_TRUE(engine().findNode("/Canvas/MoreExciting")->activeInHierarchy());
    tap("/Canvas/MoreExciting");
    frames(2);
    EXPECT_EQ(jvm_test::takeCalls(), "");
    auto* gate = engine().findNode("/ParentGate")->getComponent<game::ParentGate>();
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(gate->isOpen());
    const std::string answer = engine::serial::reflect(*gate).find("answer")->ref.get().get<std::string>();
    for (char digit : answer) {
        tap(std::string("/ParentGate/Gate/Card/Keys/Key") + digit);
        frames(2);
    }
    tap("/ParentGate/Gate/Card/Keys/OK");
    frames(2);
    EXPECT_EQ(jvm_test::takeCalls(), "MoreExciting");
}

struct PlatformCase {
    const char* name;
    const char* hostClass;
    game::AdEmpty::platformName platform;
    const char* enableADLine;  // what the chest module says of the activity's EnableAD
};

void PrintTo(const PlatformCase& c, std::ostream* os) { *os << c.name; }

class EntryPlatform : public EntryTest, public ::testing::WithParamInterface<PlatformCase> {};

// The store platform as the ad service resolves it through the activity's static field, and the advertising
// switch as the menu's chest module reads it from the activity; the game's own activity class as it ships.
TEST_P(EntryPlatform, TheGameReadsTheActivitysFields) {
    create(GetParam().hostClass);
    frames(2);
    EXPECT_EQ(game::AdEmpty::CurrentPlatform(), GetParam().platform);
    EXPECT_EQ(engine().findNode("/Canvas/MoreExciting")->activeInHierarchy(),
              GetParam().platform == game::AdEmpty::OPPO);
    EXPECT_TRUE(logged(GetParam().enableADLine)) << GetParam().enableADLine;
}

INSTANTIATE_TEST_SUITE_P(
    Android, EntryPlatform,
    ::testing::Values(PlatformCase{"Oppo", "org/mythquiz/test/TestHosts$Oppo", game::AdEmpty::OPPO,
                                   "info 获取 EnableAD:True"},
                      PlatformCase{"WrongCase", "org/mythquiz/test/TestHosts$LowerCase", game::AdEmpty::VIVO,
                                   "info 获取 EnableAD:False"},
                      PlatformCase{"Absent", "org/mythquiz/test/TestHosts$Bare", game::AdEmpty::VIVO,
                                   "warn EnableAD: the host's field could not be read; it stays True"},
                      PlatformCase{"WrongType", "org/mythquiz/test/TestHosts$WrongTypes", game::AdEmpty::VIVO,
                                   "warn EnableAD: the host's field could not be read; it stays True"},
                      PlatformCase{"ShippedActivity", "org/mythquiz/MythQuizActivity", game::AdEmpty::VIVO,
                                   "info 获取 EnableAD:True"}),
    [](const auto& info) { return std::string(info.param.name); });

// The background holds the game: no frame runs (game time stands), and the store is on disk before the app
// may be killed there; back in the foreground the game goes on as if no time had passed.
TEST_F(EntryTest, TheBackgroundPausesAndTheForegroundResumes) {
    create("org/mythquiz/test/TestHosts$Oppo");
    frames(5);
    const double before = engine().time().time();
    engine().store().setInt("probe", 5);
    pushType(SDL_APP_WILLENTERBACKGROUND);
    pushType(SDL_APP_DIDENTERBACKGROUND);
    frame();
    EXPECT_TRUE(game.player().paused());
    EXPECT_TRUE(stored("probe")) << "the store is on disk";
    const uint64_t drawn = game.screen()->presentedFrames();
    for (int i = 0; i < 3; ++i) frame(30);
    EXPECT_EQ(engine().time().time(), before);
    EXPECT_EQ(game.screen()->presentedFrames(), drawn) << "nothing is drawn in the background";

    pushType(SDL_APP_WILLENTERFOREGROUND);
    pushType(SDL_APP_DIDENTERFOREGROUND);
    frame(600);
    EXPECT_FALSE(game.player().paused());
    frame();
    EXPECT_NEAR(engine().time().time(), before + kFrame, 1e-4);
}

// A finger on a menu card starts its game, sideways through the activity; AC_BACK, at the next frame, takes
// the game back to the menu, upright again.
TEST_F(EntryTest, TouchesTurnTheScreenAndTheBackKeyGoesBack) {
    create("org/mythquiz/test/TestHosts$Oppo");
    frames(2);
    jvm_test::takeCalls();
    tap("/Canvas/Games/Game1");
    ASSERT_TRUE(framesUntilScene("Game1"));
    EXPECT_NE(jvm_test::takeCalls().find("setRequestedOrientation(0)"), std::string::npos) << "turned to landscape";
    turned(960, 540);
    frames(2);
    int w = 0, h = 0;
    game.screen()->outputSize(w, h);
    EXPECT_GT(w, h);

    backKey();
    EXPECT_EQ(engine().scenes().ActiveSceneName(), "Game1") << "the key waits for the next frame";
    ASSERT_TRUE(framesUntilScene("Init"));
    EXPECT_NE(jvm_test::takeCalls().find("setRequestedOrientation(1)"), std::string::npos) << "upright again";
}

// How the phone stands comes back from SDL's report of the display's rotation: the game asked for landscape
// and the phone, following its sensor, may lie either way round.
TEST_F(EntryTest, TheEngineReadsBackHowThePhoneStands) {
    create("org/mythquiz/test/TestHosts$Oppo");
    frames(2);
    std::vector<std::string> traced;
    engine().events().orientationChanged = [&](engine::ScreenOrientation o) {
        traced.push_back(engine::orientationName(o));
    };
    auto rotated = [](SDL_DisplayOrientation o) {
        SDL_Event e{};
        e.type = SDL_DISPLAYEVENT;
        e.display.event = SDL_DISPLAYEVENT_ORIENTATION;
        e.display.data1 = o;
        push(e);
    };
    using O = engine::ScreenOrientation;
    struct Case {
        SDL_DisplayOrientation reported;
        O stands;
    };
    const Case cases[] = {{SDL_ORIENTATION_LANDSCAPE, O::LandscapeLeft},
                          {SDL_ORIENTATION_LANDSCAPE_FLIPPED, O::LandscapeRight},
                          {SDL_ORIENTATION_PORTRAIT_FLIPPED, O::PortraitUpsideDown},
                          {SDL_ORIENTATION_UNKNOWN, O::PortraitUpsideDown},
                          {SDL_ORIENTATION_PORTRAIT, O::Portrait}};
    jvm_test::takeCalls();
    for (const Case& c : cases) {
        rotated(c.reported);
        frame();
        EXPECT_EQ(engine().orientation(), c.stands) << c.reported;
    }
    EXPECT_EQ(traced,
              (std::vector<std::string>{"landscape-left", "landscape-right", "portrait-upside-down", "portrait"}))
        << "one change each, none for a rotation SDL does not know";
    EXPECT_EQ(jvm_test::takeCalls().find("setRequestedOrientation"), std::string::npos)
        << "what the phone did is not asked of it again";

    // Reported while the game is away, it still counts when the game comes back.
    pushType(SDL_APP_WILLENTERBACKGROUND);
    rotated(SDL_ORIENTATION_LANDSCAPE);
    frame();
    pushType(SDL_APP_DIDENTERFOREGROUND);
    frame();
    EXPECT_EQ(engine().orientation(), O::LandscapeLeft);
}

// The call-backs of the game's own activity reach the game from the host's threads, at the next frame; a
// rewarded video that the shipped activity cannot show is answered "not watched" at once.
TEST_F(EntryTest, TheShippedActivitysCallBacksReachTheGame) {
    create("org/mythquiz/MythQuizActivity");
    frames(2);
    auto* chest = engine().findComponent<game::VORN::AdModule::AdModuleManager>();
    ASSERT_NE(chest, nullptr);
    ASSERT_TRUE(chest->EnableAD);
    LocalRef<jclass> type(env(), env()->GetObjectClass(activity.get()));
    jmethodID set = env()->GetMethodID(type.get(), "SetEnableAD", "(Ljava/lang/String;)V");
    ASSERT_NE(set, nullptr);
    auto no = javaString(env(), "false");
    env()->CallVoidMethod(activity.get(), set, no.get());
    ASSERT_FALSE(env()->ExceptionCheck());
    EXPECT_TRUE(chest->EnableAD) << "delivered at the next frame";
    frame();
    EXPECT_FALSE(chest->EnableAD);

    // Game time stands from a video's request until its answer: the answer came, time runs on.
    ASSERT_TRUE(game.player().engine()->host()->call("ADShowReward", std::string("Reward")));
    frames(2);
    const double asked = engine().time().time();
    frames(2);
    EXPECT_GT(engine().time().time(), asked);
}

// A call-back sent before SDL starts the game waits for its first frame; one that a game never ran is
// dropped when it ends.
TEST_F(EntryTest, EarlyCallBacksWaitForTheGame) {
    platform::android::HostInbox::send("AdEmpty", "ReceiveRewardFromAndroid", "Reward");
    create("org/mythquiz/test/TestHosts$Oppo");
    frames(2);
    EXPECT_TRUE(logged("info 激励视频播放结束回调"));
    EXPECT_EQ(platform::android::HostInbox::waiting(), 0u);
    game.shutdown();
    platform::android::HostInbox::send("AdEmpty", "ReceiveRewardFromAndroid", "Reward");
    EXPECT_EQ(platform::android::HostInbox::waiting(), 1u) << "waits for the next game";
    platform::android::HostInbox::reset();
}

// The system ends the app: the game quits cleanly, its store on disk, and no frame runs after.
TEST_F(EntryTest, TerminatingQuitsCleanly) {
    create("org/mythquiz/test/TestHosts$Oppo");
    frames(3);
    engine().store().setInt("probe", 5);
    pushType(SDL_APP_TERMINATING);
    EXPECT_FALSE(frame());
    EXPECT_FALSE(game.player().running());
    EXPECT_TRUE(stored("probe"));
    EXPECT_FALSE(frame());
}

// A lost GL context: every texture is made again, and the next frame is drawn complete.
TEST_F(EntryTest, ALostRenderDeviceDrawsTheNextFrameComplete) {
    create("org/mythquiz/test/TestHosts$Oppo");
    frames(60);
    const std::string before = (files.path / "before.png").string(), after = (files.path / "after.png").string();
    ASSERT_TRUE(game.screen()->saveScreenshot(before));
    for (Uint32 reset : {static_cast<Uint32>(SDL_RENDER_DEVICE_RESET), static_cast<Uint32>(SDL_RENDER_TARGETS_RESET)}) {
        const uint64_t drawn = game.screen()->presentedFrames();
        pushType(reset);
        frame(0);
        EXPECT_EQ(game.screen()->presentedFrames(), drawn + 1);
        ASSERT_TRUE(game.screen()->saveScreenshot(after));
        // Drawn complete: the same picture, but for a picture drawn once straight from its file where the
        // frame before drew its scaled copy (a few edge pixels).
        EXPECT_LT(differingPixels(before, after), 0.001) << "the frame after the reset is the frame before it";
    }
}

// The leave card's "离开" ends the game: the frame answers false (SDL_main returns, and SDL's activity
// finishes), after the quit ad was asked for.
TEST_F(EntryTest, LeavingTheGameEndsIt) {
    create("org/mythquiz/test/TestHosts$Oppo");
    ASSERT_TRUE(framesUntilScene("Init"));
    frames(3);
    jvm_test::takeCalls();
    backKey();
    frame();
    ASSERT_TRUE(engine().findNode("/LeaveCanvas/LeaveCard")->activeInHierarchy());
    EXPECT_TRUE(frame()) << "the leave card alone does not end the game";
    tap("/LeaveCanvas/LeaveCard/Yes");
    EXPECT_FALSE(game.player().running());
    EXPECT_NE(jvm_test::takeCalls().find("ADShowQuit"), std::string::npos);
}

// A missing asset is named in one error, and the game goes on.
TEST_F(EntryTest, AMissingAssetIsNamedAndTheGameGoesOn) {
    create("org/mythquiz/test/TestHosts$Oppo");
    frames(2);
    std::string bytes, error;
    ASSERT_NE(engine().assets().content(), nullptr);
    EXPECT_FALSE(engine().assets().content()->read("sprites/none.png", bytes, error));
    EXPECT_NE(error.find("sprites/none.png"), std::string::npos) << error;
    EXPECT_TRUE(frame());
}

}  // namespace
