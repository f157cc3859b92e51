// The game as its host activity runs it: every call goes through the natives of our Java class, as the
// activity and its game view make them, and the game plays from the packaged assets folder with its store
// in the activity's files folder. The frame times are the test's own, so every run is the same.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/android/android_entry.h"
#include "app/player.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/log/log.h"
#include "engine/render/letterbox.h"
#include "engine/serial/fields.h"
#include "engine/ui/ui_system.h"
#include "game/ads/ad_empty.h"
#include "game/ads/parent_gate.h"
#include "game/chest/ad_module_manager.h"
#include "platform/android/host_inbox.h"
#include "platform/android/jni_text.h"
#include "tests/android/jvm.h"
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
        ours = LocalRef<jclass>(env(), env()->FindClass(platform::android::kJavaClass));
        sink = engine::Log::addSink([this](engine::LogLevel level, const std::string& text) {
            log.push_back(std::string(engine::logLevelName(level)) + " " + text);
        });
    }
    void TearDown() override {
        call("onDestroy", "()V");
        engine::Log::removeSink(sink);
        jvm_test::JvmTest::TearDown();
    }

    template <class... A>
    void call(const char* name, const char* signature, A... args) {
        jmethodID m = env()->GetStaticMethodID(ours.get(), name, signature);
        ASSERT_NE(m, nullptr) << name;
        env()->CallStaticVoidMethod(ours.get(), m, args...);
        ASSERT_FALSE(env()->ExceptionCheck()) << name << " threw into the VM";
    }
    // Activity.onCreate: the activity, the assets (off the device, the packaged folder's path), the installed
    // package and the files folder.
    void create(const char* hostClass) {
        activity = jvm_test::newObject(hostClass);
        auto assets = javaString(env(), MYTHQUIZ_TEST_ASSETS);
        auto archive = javaString(env(), kArchive);
        auto folder = javaString(env(), files.path.string());
        call("onCreate", "(Ljava/lang/Object;Ljava/lang/Object;Ljava/lang/String;Ljava/lang/String;)V", activity.get(),
             static_cast<jobject>(assets.get()), archive.get(), folder.get());
    }
    void surface(int width, int height) {
        surfaceWidth = width;
        surfaceHeight = height;
        call("onSurface", "(II)V", static_cast<jint>(width), static_cast<jint>(height));
    }
    // One frame; what it answers: whether the game goes on.
    bool frame(double delta = kFrame) {
        now += delta;
        jmethodID m = env()->GetStaticMethodID(ours.get(), "onDrawFrame", "(J)Z");
        EXPECT_NE(m, nullptr);
        if (!m) return false;
        const jboolean running =
            env()->CallStaticBooleanMethod(ours.get(), m, static_cast<jlong>(std::llround(now * 1e9)));
        EXPECT_FALSE(env()->ExceptionCheck()) << "onDrawFrame threw into the VM";
        return running == JNI_TRUE;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Frames until the scene is up (a game's launcher turns the screen first); false after two seconds.
    bool framesUntilScene(const std::string& name) {
        for (int i = 0; i < 120; ++i) {
            frame();
            if (game().scenes().ActiveSceneName() == name) return true;
        }
        return false;
    }
    engine::Engine& game() { return *app::android::runningPlayer()->engine(); }
    // A finger on the node's centre, in the surface's pixels as the view reports them: the letterbox of the
    // canvas that was last drawn, run the other way.
    void tap(const std::string& path) {
        engine::Node* n = game().findNode(path);
        ASSERT_NE(n, nullptr) << path;
        const engine::Vec2 at = engine::ui::UiSystem::of(game())->screenCenter(*n);
        const auto& drawn = game().lastDrawList();
        const auto box = engine::render::Letterbox::fit(
            static_cast<float>(surfaceWidth), static_cast<float>(surfaceHeight), drawn.canvasWidth, drawn.canvasHeight);
        const float x = at.x * box.scale + box.offsetX, y = at.y * box.scale + box.offsetY;
        call("onTouch", "(IIFF)V", 0, 0, x, y);  // ACTION_DOWN
        call("onTouch", "(IIFF)V", 1, 0, x, y);  // ACTION_UP
        frame();
    }
    bool logged(const std::string& line) const {
        for (const std::string& l : log)
            if (l == line) return true;
        return false;
    }

    LocalRef<jclass> ours;
    LocalRef<jobject> activity;
    testing_support::TempDir files{"mythquiz-android"};
    int surfaceWidth = 0, surfaceHeight = 0;
    double now = 1000;  // System.nanoTime() starts anywhere
    std::vector<std::string> log;
    int sink = 0;
};

TEST_F(EntryTest, TheActivityPlaysTheGameFromItsPackageWithItsStoreInTheFilesFolder) {
    create("org/mythquiz/test/TestHosts$Oppo");
    EXPECT_EQ(app::android::runningPlayer(), nullptr) << "the world is built on the first frame";
    surface(540, 960);
    frames(3);
    ASSERT_NE(app::android::runningPlayer(), nullptr);
    EXPECT_TRUE(app::android::runningPlayer()->worldReady());
    EXPECT_EQ(game().scenes().ActiveSceneName(), "Init");
    EXPECT_EQ(AdEmpty::CurrentPlatform(), AdEmpty::OPPO);
    EXPECT_TRUE(std::filesystem::exists(files.path / "mythquiz" / "prefs.json.lock"));
    EXPECT_TRUE(logged("warn android: this build has no renderer; frames run but are not drawn"));
    // The menu turned the screen to portrait through the activity.
    EXPECT_NE(jvm_test::takeCalls().find("setRequestedOrientation(1)"), std::string::npos);

    // OPPO's own button, pressed with a finger, opens the grown-up's gate; its answer typed on the keypad
    // reaches the host by name.
    ASSERT_TRUE(game().findNode("/Canvas/MoreExciting")->activeInHierarchy());
    tap("/Canvas/MoreExciting");
    EXPECT_EQ(jvm_test::takeCalls(), "");
    auto* gate = game().findNode("/ParentGate")->getComponent<ParentGate>();
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(gate->isOpen());
    const std::string answer = engine::serial::reflect(*gate).find("answer")->ref.get().get<std::string>();
    for (char digit : answer) tap(std::string("/ParentGate/Gate/Card/Keys/Key") + digit);
    tap("/ParentGate/Gate/Card/Keys/OK");
    EXPECT_EQ(jvm_test::takeCalls(), "MoreExciting");
}

struct PlatformCase {
    const char* name;
    const char* hostClass;
    AdEmpty::platformName platform;
    const char* enableADLine;  // what the chest module says of the activity's EnableAD
};

void PrintTo(const PlatformCase& c, std::ostream* os) { *os << c.name; }

class EntryPlatform : public EntryTest, public ::testing::WithParamInterface<PlatformCase> {};

// The store platform as the ad service resolves it through the activity's static field, and the advertising
// switch as the menu's chest module reads it from the activity.
TEST_P(EntryPlatform, TheGameReadsTheActivitysFields) {
    create(GetParam().hostClass);
    surface(540, 960);
    frames(2);
    EXPECT_EQ(AdEmpty::CurrentPlatform(), GetParam().platform);
    EXPECT_EQ(game().findNode("/Canvas/MoreExciting")->activeInHierarchy(), GetParam().platform == AdEmpty::OPPO);
    EXPECT_TRUE(logged(GetParam().enableADLine)) << GetParam().enableADLine;
}

INSTANTIATE_TEST_SUITE_P(
    Android, EntryPlatform,
    ::testing::Values(
        PlatformCase{"Oppo", "org/mythquiz/test/TestHosts$Oppo", AdEmpty::OPPO, "info 获取 EnableAD:True"},
        PlatformCase{"WrongCase", "org/mythquiz/test/TestHosts$LowerCase", AdEmpty::VIVO, "info 获取 EnableAD:False"},
        PlatformCase{"Absent", "org/mythquiz/test/TestHosts$Bare", AdEmpty::VIVO,
                     "warn EnableAD: the host's field could not be read; it stays True"},
        PlatformCase{"WrongType", "org/mythquiz/test/TestHosts$WrongTypes", AdEmpty::VIVO,
                     "warn EnableAD: the host's field could not be read; it stays True"}),
    [](const auto& info) { return std::string(info.param.name); });

// onPause takes effect before it returns, although the paused view runs no frame; after onResume the game
// goes on from where it stood, the time away counting for nothing.
TEST_F(EntryTest, APauseHoldsTheGameAtOnceAndAResumeGoesOnAsIfNoTimeHadPassed) {
    create("org/mythquiz/test/TestHosts$Oppo");
    surface(540, 960);
    frames(5);
    const double before = game().time().time();
    call("onPause", "()V");
    EXPECT_TRUE(app::android::runningPlayer()->paused());
    for (int i = 0; i < 3; ++i) frame(30);  // a view that draws on while paused changes nothing
    EXPECT_EQ(game().time().time(), before);

    call("onResume", "()V");
    EXPECT_TRUE(app::android::runningPlayer()->paused()) << "the resume waits for the next frame";
    frame(600);
    EXPECT_FALSE(app::android::runningPlayer()->paused());
    frame();
    EXPECT_NEAR(game().time().time(), before + kFrame, 1e-4);
}

// A finger on a menu card starts its game; the back key, at the next frame, takes the game back to the menu.
TEST_F(EntryTest, TouchesAndTheBackKeyReachTheGame) {
    create("org/mythquiz/test/TestHosts$Oppo");
    surface(540, 960);
    frames(2);
    jvm_test::takeCalls();
    tap("/Canvas/Games/Game1");
    ASSERT_TRUE(framesUntilScene("Game1"));
    EXPECT_NE(jvm_test::takeCalls().find("setRequestedOrientation(0)"), std::string::npos) << "turned to landscape";
    surface(960, 540);  // the device has turned
    frames(2);

    call("onBack", "()V");
    EXPECT_EQ(game().scenes().ActiveSceneName(), "Game1") << "the key waits for the next frame";
    ASSERT_TRUE(framesUntilScene("Init"));
}

// The host answers from its own threads, also before the game's first frame: each answer runs on the game's
// thread at a frame.
TEST_F(EntryTest, TheHostsCallBacksReachTheGameFromItsThreads) {
    create("org/mythquiz/test/TestHosts$Oppo");
    LocalRef<jclass> hosts(env(), env()->FindClass("org/mythquiz/test/TestHosts"));
    jmethodID send = env()->GetStaticMethodID(hosts.get(), "sendFromThread",
                                              "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    const auto sendFromThread = [&](const char* node, const char* method, const char* arg) {
        auto n = javaString(env(), node), m = javaString(env(), method), a = javaString(env(), arg);
        env()->CallStaticVoidMethod(hosts.get(), send, n.get(), m.get(), a.get());
        ASSERT_FALSE(env()->ExceptionCheck());
    };
    sendFromThread("AdEmpty", "ReceiveRewardFromAndroid", "Reward");
    EXPECT_EQ(platform::android::HostInbox::waiting(), 1u);
    surface(540, 960);
    frames(2);
    EXPECT_TRUE(logged("info 激励视频播放结束回调"));

    // The host turns advertising off for the menu's chest.
    auto* chest = game().findComponent<VORN::AdModule::AdModuleManager>();
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(chest->EnableAD);
    sendFromThread("AdModuleManager", "SetEnableAD", "FALSE");
    EXPECT_TRUE(chest->EnableAD);
    frame();
    EXPECT_FALSE(chest->EnableAD);

    log.clear();
    sendFromThread("AdEmpty", "ADShowReward", "Reward");  // a method of the service, not a call-back
    frame();
    EXPECT_FALSE(logged("info ADShowReward:Reward"));
    EXPECT_TRUE(logged("warn call-back ADShowReward on node \"AdEmpty\": no component declares it; dropped"));
}

// onDestroy quits the game; what the view or the host still sends afterwards goes nowhere, and a new activity
// starts a new game.
TEST_F(EntryTest, AfterOnDestroyNothingRunsUntilANewActivityBegins) {
    create("org/mythquiz/test/TestHosts$Oppo");
    surface(540, 960);
    frames(2);
    call("onDestroy", "()V");
    EXPECT_EQ(app::android::runningPlayer(), nullptr);
    frame();
    call("onBack", "()V");
    call("onPause", "()V");
    call("onResume", "()V");
    call("onTouch", "(IIFF)V", 0, 0, 1.0f, 1.0f);
    EXPECT_EQ(app::android::runningPlayer(), nullptr);

    create("org/mythquiz/test/TestHosts$LowerCase");
    frames(2);
    ASSERT_NE(app::android::runningPlayer(), nullptr);
    EXPECT_EQ(game().scenes().ActiveSceneName(), "Init");
}

}  // namespace

TEST_F(EntryTest, LeavingTheGameTellsTheActivityToFinish) {
    create("org/mythquiz/test/TestHosts$Oppo");
    surface(540, 960);
    frames(3);
    ASSERT_TRUE(framesUntilScene("Init"));
    jvm_test::takeCalls();
    call("onBack", "()V");  // the phone's back key on the menu asks first
    frame();
    ASSERT_TRUE(game().findNode("/LeaveCanvas/LeaveCard")->activeInHierarchy());
    EXPECT_TRUE(frame()) << "the leave card alone does not end the game";
    const double at = now;
    const engine::Vec2 yes =
        engine::ui::UiSystem::of(game())->screenCenter(*game().findNode("/LeaveCanvas/LeaveCard/Yes"));
    const auto& drawn = game().lastDrawList();
    const auto box = engine::render::Letterbox::fit(540, 960, drawn.canvasWidth, drawn.canvasHeight);
    call("onTouch", "(IIFF)V", 0, 0, yes.x * box.scale + box.offsetX, yes.y * box.scale + box.offsetY);
    call("onTouch", "(IIFF)V", 1, 0, yes.x * box.scale + box.offsetX, yes.y * box.scale + box.offsetY);
    EXPECT_FALSE(frame()) << "the frame the player chose to leave in answers false";
    EXPECT_GT(now, at);
    EXPECT_NE(jvm_test::takeCalls().find("ADShowQuit"), std::string::npos);
}
