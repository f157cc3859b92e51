// PLATFORM      Android: the host activity that embeds the game, reached over JNI (docs/android-host.md).
//
// IMPLEMENTS    engine::HostBridge: call (an instance method of the activity by name, "()V" without a text,
//               "(Ljava/lang/String;)V" with one), staticString (a static String field of the activity's class),
//               boolField (an instance boolean field of the activity). Whatever name it is given: the game
//               keeps the names. setRouter: the host's call-backs (host_inbox.h) go to the game that runs.
//               A missing method or field, a field of another type, a null text, an exception thrown by the
//               host and a null activity each fail the one call, with nothing left pending on the thread; the
//               activity and its class are global references, the ids are looked up once (java_object.h); no
//               local reference outlives a call. Any thread may call (one the VM does not know is attached).
//
// LIMITATIONS   Only those two method shapes and those two field types. The activity's methods run on the
//               calling thread (the game's, which on the device is the view's render thread): the host posts
//               to its UI thread what must run there.
//
// DEPENDENCIES  <jni.h>; the engine's host bridge and message router.
#pragma once

#include <jni.h>

#include <optional>
#include <string>

#include "engine/host/host_bridge.h"
#include "platform/android/java_object.h"

namespace engine {
class MessageRouter;
}

namespace platform::android {

class JniHost : public engine::HostBridge {
public:
    // `activity` may be null: then every call fails, as with no host at all.
    JniHost(JNIEnv* env, jobject activity);
    ~JniHost() override;

    // The game whose message router now takes the host's call-backs; null when it has gone.
    void setRouter(engine::MessageRouter* router) override;
    jobject activity() const { return activity_.get(); }
    JavaObject& activityObject() { return activity_; }

    static constexpr const char* kNoText = "()V";
    static constexpr const char* kOneText = "(Ljava/lang/String;)V";

protected:
    bool doCall(const std::string& method, const std::string* arg) override;
    std::optional<std::string> doStaticString(const std::string& field) override;
    std::optional<bool> doBoolField(const std::string& field) override;

private:
    JavaObject activity_;
    engine::MessageRouter* router_ = nullptr;
};

}  // namespace platform::android
