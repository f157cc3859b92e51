// The host's call-backs through our Java class's native sendMessage: sent from any Java thread, they run on
// the game's thread at its next frame, and only a handler that a component declares is reached.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/host/message_router.h"
#include "engine/log/log.h"
#include "engine/serial/fields.h"
#include "platform/android/host_inbox.h"
#include "platform/android/jni_host.h"
#include "platform/android/jni_text.h"
#include "tests/android/jvm.h"

namespace {

using jvm_test::env;
using platform::android::HostInbox;
using platform::android::JniHost;

class Receiver : public engine::Component {
    MQ_COMPONENT(Receiver)
public:
    struct Got {
        std::string arg;
        std::thread::id thread;
        long frame;
    };
    std::vector<Got> got;
    long frame = 0;
    void Take(const std::string& arg) { got.push_back({arg, std::this_thread::get_id(), frame}); }
    // Bindable from a scene, but not declared for the host.
    void Steal(const std::string& arg) { got.push_back({"stolen " + arg, std::this_thread::get_id(), frame}); }
    void Update() override { ++frame; }
    void fields(engine::serial::Fields& f) override {
        f.handler("Take", this, &Receiver::Take);
        f.method("Steal", this, &Receiver::Steal);
    }
};

// Where the host's answer to a rewarded video goes.
class RewardAnswers : public engine::Component {
    MQ_COMPONENT(RewardAnswers)
public:
    std::vector<std::string> got;
    void ReceiveRewardFromAndroid(const std::string& arg) { got.push_back(arg); }
    void fields(engine::serial::Fields& f) override {
        f.handler("ReceiveRewardFromAndroid", this, &RewardAnswers::ReceiveRewardFromAndroid);
    }
};

class CallbackTest : public jvm_test::JvmTest {
protected:
    void SetUp() override {
        jvm_test::JvmTest::SetUp();
        HostInbox::reset();
        receiver = engine.createNode("Receiver")->addComponent<Receiver>();
        sink = engine::Log::addSink([this](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Warning) warnings.push_back(text);
        });
    }
    void TearDown() override {
        engine::Log::removeSink(sink);
        host.setRouter(nullptr);
        jvm_test::JvmTest::TearDown();
    }
    void frame() { engine.tick(1.0 / 60); }
    // As an ad network's thread would: TestHosts.sendFromThread starts a Java thread and waits for it.
    void sendFromJavaThread(const std::string& node, const std::string& method, const std::string& arg) {
        LocalRef<jclass> hosts(env(), env()->FindClass("org/mythquiz/test/TestHosts"));
        jmethodID send = env()->GetStaticMethodID(hosts.get(), "sendFromThread",
                                                  "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
        auto n = platform::android::javaString(env(), node);
        auto m = platform::android::javaString(env(), method);
        auto a = platform::android::javaString(env(), arg);
        env()->CallStaticVoidMethod(hosts.get(), send, n.get(), m.get(), a.get());
        ASSERT_FALSE(env()->ExceptionCheck());
    }
    template <class T>
    using LocalRef = platform::android::LocalRef<T>;

    engine::Engine engine;
    Receiver* receiver = nullptr;
    JniHost host{env(), nullptr};
    std::vector<std::string> warnings;
    int sink = 0;
};

TEST_F(CallbackTest, ACallBackFromAJavaThreadRunsOnTheGameThreadAtTheNextFrame) {
    host.setRouter(&engine.router());
    frame();
    sendFromJavaThread("Receiver", "Take", "宝箱激励 🎁");
    EXPECT_TRUE(receiver->got.empty()) << "nothing runs on the host's thread";
    EXPECT_EQ(engine.router().pending(), 1u);

    frame();
    ASSERT_EQ(receiver->got.size(), 1u);
    EXPECT_EQ(receiver->got[0].arg, "宝箱激励 🎁");
    EXPECT_EQ(receiver->got[0].thread, std::this_thread::get_id());
    EXPECT_EQ(receiver->got[0].frame, 1) << "delivered before the frame's updates, at its start";
    frame();
    EXPECT_EQ(receiver->got.size(), 1u);
}

TEST_F(CallbackTest, AMethodTheGameDoesNotDeclareIsDropped) {
    host.setRouter(&engine.router());
    sendFromJavaThread("Receiver", "Steal", "the reward");
    sendFromJavaThread("Receiver", "Nothing", "");
    sendFromJavaThread("Nobody", "Take", "x");
    frame();
    EXPECT_TRUE(receiver->got.empty());
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "call-back Steal on node \"Receiver\": no component declares it; dropped",
                            "call-back Nothing on node \"Receiver\": no component declares it; dropped",
                            "call-back Take for node \"Nobody\": no such node; dropped",
                        }));
}

// The activity may answer before the game's first frame (its ad network starts first): the call-back waits
// for the game, in order. A new activity begins with nothing waiting.
TEST_F(CallbackTest, CallBacksBeforeTheGameRunsWaitForIt) {
    sendFromJavaThread("Receiver", "Take", "first");
    sendFromJavaThread("Receiver", "Take", "second");
    EXPECT_EQ(HostInbox::waiting(), 2u);
    frame();
    EXPECT_TRUE(receiver->got.empty());

    host.setRouter(&engine.router());
    EXPECT_EQ(HostInbox::waiting(), 0u);
    frame();
    ASSERT_EQ(receiver->got.size(), 2u);
    EXPECT_EQ(receiver->got[0].arg, "first");
    EXPECT_EQ(receiver->got[1].arg, "second");

    host.setRouter(nullptr);
    sendFromJavaThread("Receiver", "Take", "for a game that has gone");
    HostInbox::reset();
    host.setRouter(&engine.router());
    frame();
    EXPECT_EQ(receiver->got.size(), 2u);
}

// A host that answers a rewarded video inside the call, on the game's own thread: the answer still waits for
// the next frame, so the game never runs a call-back in the middle of its own call.
TEST_F(CallbackTest, AnAnswerGivenInsideTheCallWaitsForTheNextFrame) {
    auto activity = jvm_test::newObject("org/mythquiz/test/TestHosts$Instant");
    JniHost instant(env(), activity.get());
    instant.setRouter(&engine.router());
    auto* answers = engine.createNode("AdEmpty")->addComponent<RewardAnswers>();
    EXPECT_TRUE(instant.call("ADShowReward", "Reward"));
    EXPECT_EQ(jvm_test::takeCalls(), "ADShowReward(Reward)");
    EXPECT_TRUE(answers->got.empty());
    frame();
    EXPECT_EQ(answers->got, std::vector<std::string>{"Reward"});
    instant.setRouter(nullptr);
}

}  // namespace
