// The host bridge over JNI against a real VM and the test host activities of TestHosts.java: every method the
// game calls reaches its host by name with its text, the two fields read as the host has them (or not at all),
// whatever the host throws stays with the call, threads the VM does not know come and go, and no reference is
// left behind.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/log.h"
#include "game/ads/host_api.h"
#include "platform/android/jni_host.h"
#include "tests/android/jvm.h"

namespace {

using jvm_test::env;
using jvm_test::newObject;
using jvm_test::takeCalls;
using platform::android::JniHost;

constexpr const char* kOppo = "org/mythquiz/test/TestHosts$Oppo";
constexpr const char* kThrowing = "org/mythquiz/test/TestHosts$Throwing";
// Beyond the Basic Multilingual Plane too: the text goes to Java as UTF-16, not as the VM's own UTF-8.
constexpr const char* kRewardText = "宝箱激励 🎁";

std::vector<std::string> debugLines() {
    std::vector<std::string> out;
    for (const auto& e : engine::Log::ring())
        if (e.level == engine::LogLevel::Debug) out.push_back(e.text);
    return out;
}

class BridgeTest : public jvm_test::JvmTest {};

TEST_F(BridgeTest, EveryHostMethodIsReachedByNameWithItsText) {
    auto activity = newObject(kOppo);
    JniHost host(env(), activity.get());
    std::vector<std::string> seen;
    host.onCall = [&](const std::string& method, const std::string* arg) { seen.push_back(arg ? *arg : method); };
    std::string expected;
    for (const host_api::Method& m : host_api::kMethods) {
        SCOPED_TRACE(m.name);
        EXPECT_TRUE(m.takesText ? host.call(m.name, kRewardText) : host.call(m.name));
        expected += (expected.empty() ? "" : "\n") + std::string(m.name);
        if (m.takesText) expected += std::string("(") + kRewardText + ")";
    }
    EXPECT_EQ(takeCalls(), expected);
    EXPECT_EQ(seen.size(), host_api::kMethods.size());
}

// A call only reaches a method of its exact shape; anything else is no such method, and nothing is left
// pending for the next call.
TEST_F(BridgeTest, ACallOfAnotherShapeOrNameReachesNothing) {
    auto activity = newObject(kOppo);
    JniHost host(env(), activity.get());
    for (const host_api::Method& m : host_api::kMethods) {
        SCOPED_TRACE(m.name);
        EXPECT_FALSE(m.takesText ? host.call(m.name) : host.call(m.name, "Reward"));
        EXPECT_FALSE(env()->ExceptionCheck());
    }
    for (const char* name : {"ADShowKaiping", "", "ADShow KaiPing", "ADShowKaiPing()V", "开屏", "ADShow\xff"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(host.call(name));
        EXPECT_FALSE(env()->ExceptionCheck());
    }
    EXPECT_EQ(takeCalls(), "");
    EXPECT_TRUE(host.call(host_api::ADShowBanner.name));
    EXPECT_EQ(takeCalls(), "ADShowBanner");
}

struct FieldCase {
    const char* name;
    const char* hostClass;
    std::optional<std::string> platformName;
    std::optional<bool> enableAD;
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class HostFields : public jvm_test::JvmTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(HostFields, ReadAsTheHostHasThemOrNotAtAll) {
    const FieldCase& c = GetParam();
    auto activity = newObject(c.hostClass);
    JniHost host(env(), activity.get());
    EXPECT_EQ(host.staticString(host_api::kPlatformNameField), c.platformName);
    EXPECT_EQ(host.boolField(host_api::kEnableADField), c.enableAD);
    // Read again from the cached ids, a miss included.
    EXPECT_EQ(host.staticString(host_api::kPlatformNameField), c.platformName);
    EXPECT_EQ(host.boolField(host_api::kEnableADField), c.enableAD);
}

INSTANTIATE_TEST_SUITE_P(
    Bridge, HostFields,
    ::testing::Values(FieldCase{"Oppo", kOppo, "OPPO", true},
                      // The bridge reads the text as it stands; the game tells "oppo" from "OPPO".
                      FieldCase{"WrongCase", "org/mythquiz/test/TestHosts$LowerCase", "oppo", false},
                      FieldCase{"NullName", "org/mythquiz/test/TestHosts$NullName", std::nullopt, true},
                      FieldCase{"Absent", "org/mythquiz/test/TestHosts$Bare", std::nullopt, std::nullopt},
                      // static int platformName, String EnableAD
                      FieldCase{"WrongTypes", "org/mythquiz/test/TestHosts$WrongTypes", std::nullopt, std::nullopt},
                      // an instance platformName, a static EnableAD
                      FieldCase{"WrongKinds", "org/mythquiz/test/TestHosts$WrongKinds", std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BridgeTest, WithoutAnActivityEveryCallFails) {
    JniHost host(env(), nullptr);
    EXPECT_FALSE(host.call(host_api::ADShowChaPing.name));
    EXPECT_FALSE(host.call(host_api::ADShowReward.name, "Reward"));
    EXPECT_EQ(host.staticString(host_api::kPlatformNameField), std::nullopt);
    EXPECT_EQ(host.boolField(host_api::kEnableADField), std::nullopt);
}

// What the host throws is taken off the thread and ends that call only: the debug line says what it was and
// the next call goes through.
TEST_F(BridgeTest, AHostThatThrowsFailsTheOneCallAndTheNextWorks) {
    auto activity = newObject(kThrowing);
    JniHost host(env(), activity.get());
    int reached = 0;
    host.onCall = [&](const std::string&, const std::string*) { ++reached; };
    engine::Log::clearRing();

    EXPECT_FALSE(host.call(host_api::ADShowBanner.name));
    EXPECT_FALSE(env()->ExceptionCheck());
    EXPECT_FALSE(host.call(host_api::ADShowReward.name, "Reward"));
    EXPECT_FALSE(env()->ExceptionCheck());
    EXPECT_FALSE(host.call(host_api::ADShowNative.name));
    EXPECT_FALSE(env()->ExceptionCheck());
    EXPECT_TRUE(host.call(host_api::ADShowChaPing.name));

    EXPECT_EQ(reached, 4) << "a method that throws was still reached";
    EXPECT_EQ(takeCalls(), "ADShowBanner\nADShowReward(Reward)\nADShowNative\nADShowChaPing");
    EXPECT_EQ(debugLines(), (std::vector<std::string>{
                                "host call ADShowBanner: java.lang.IllegalStateException: no banner loaded",
                                "host call ADShowReward: java.lang.AssertionError: video player crashed",
                                "host call ADShowNative: the host threw",
                            }));
}

// A native thread that calls the bridge is attached for it, and detached again when it ends: the VM no
// longer counts its Java thread as running (and would otherwise wait for it when it shuts down).
TEST_F(BridgeTest, ANativeThreadIsAttachedForItsCallsAndDetachedWhenItEnds) {
    auto activity = newObject(kOppo);
    JniHost host(env(), activity.get());
    bool called = false, attachedDuringCall = false;
    std::thread worker([&] {
        called = host.call(host_api::ADShowKaiPing.name) && host.call(host_api::ADShowBanner.name);
        attachedDuringCall = jvm_test::testHostsBool("lastCallerAlive");
    });
    worker.join();
    EXPECT_TRUE(called);
    EXPECT_TRUE(attachedDuringCall);
    EXPECT_EQ(takeCalls(), "ADShowKaiPing\nADShowBanner");
    EXPECT_EQ(jvm_test::testHostsString("lastCallerName"), "mythquiz native");
    EXPECT_FALSE(jvm_test::testHostsBool("lastCallerAlive")) << "the thread ended but is still attached";
}

// A thread that its owner attached stays attached: only what the bridge attached is the bridge's to detach.
TEST_F(BridgeTest, AThreadAttachedByItsOwnerStaysAttached) {
    auto activity = newObject(kOppo);
    JniHost host(env(), activity.get());
    JavaVM* vm = platform::android::javaVM();
    bool called = false, stillAttached = false;
    std::thread worker([&] {
        JNIEnv* own = nullptr;
        JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("host-owned"), nullptr};
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&own), &args) != JNI_OK) return;
        called = host.call(host_api::ADShowQuit.name);
        JNIEnv* now = nullptr;
        stillAttached = vm->GetEnv(reinterpret_cast<void**>(&now), JNI_VERSION_1_6) == JNI_OK && now == own;
        vm->DetachCurrentThread();
    });
    worker.join();
    EXPECT_TRUE(called);
    EXPECT_TRUE(stillAttached);
    EXPECT_EQ(jvm_test::testHostsString("lastCallerName"), "host-owned");
    EXPECT_FALSE(jvm_test::testHostsBool("lastCallerAlive"));
    takeCalls();
}

// The game's thread is never inside a native method, so the VM frees none of its local references: each one
// a call kept would stay for good. The count comes from the VM's own walk of its roots.
TEST_F(BridgeTest, TenThousandCallsLeaveNoReferenceBehind) {
    auto oppo = newObject(kOppo);
    auto throwing = newObject(kThrowing);
    const jvm_test::RefCount before = jvm_test::countReferences();
    {
        // The probe sees this thread's references.
        jvm_test::LocalRef<jstring> a(env(), env()->NewStringUTF("a")), b(env(), env()->NewStringUTF("b"));
        EXPECT_EQ(jvm_test::countReferences().locals, before.locals + 2);
    }
    {
        JniHost host(env(), oppo.get());
        JniHost failing(env(), throwing.get());
        JniHost none(env(), nullptr);
        for (int i = 0; i < 10000; ++i) {
            const host_api::Method& m = host_api::kMethods[i % host_api::kMethods.size()];
            if (m.takesText)
                host.call(m.name, kRewardText);
            else
                host.call(m.name);
            switch (i % 6) {
                case 0:
                    failing.call(host_api::ADShowBanner.name);  // throws
                    break;
                case 1:
                    failing.call(host_api::ADShowReward.name, "Reward");  // throws an error
                    break;
                case 2:
                    host.call("NoSuchMethod");
                    break;
                case 3:
                    host.staticString(host_api::kPlatformNameField);
                    break;
                case 4:
                    host.boolField(host_api::kEnableADField);
                    break;
                case 5:
                    none.call(m.name);
                    break;
            }
            if (i % 500 == 0) takeCalls();
        }
        takeCalls();
        engine::Log::clearRing();
    }
    const jvm_test::RefCount after = jvm_test::countReferences();
    EXPECT_EQ(after.locals, before.locals);
    // The hosts' global references went with them.
    EXPECT_EQ(after.globals, before.globals);
}

}  // namespace
