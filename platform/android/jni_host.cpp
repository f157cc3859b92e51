/*
 * Carries the game's calls and field reads to the activity, and ties the game's router to the
 * inbox for messages coming back. Each access takes the calling thread's environment, finds the id
 * through the activity's JavaObject, and clears any Java exception before returning or throwing.
 */
#include "platform/android/jni_host.h"

#include <stdexcept>

#include "platform/android/host_inbox.h"
#include "platform/android/jni_text.h"

namespace platform::android {

JniHost::JniHost(JNIEnv* env, jobject activity) : activity_(env, activity) {}

// Disconnects the router, so the inbox does not keep using it on behalf of a host that is gone.
JniHost::~JniHost() { setRouter(nullptr); }

void JniHost::setRouter(engine::MessageRouter* router) {
    if (router_) HostInbox::disconnect(router_);
    router_ = router;
    if (router_) HostInbox::connect(router_);
}

// False means the method was not reached: no activity, no environment or no such method. A failure
// after that point is thrown as a runtime_error instead.
bool JniHost::doCall(const std::string& method, const std::string* arg) {
    if (!activity_) return false;
    JNIEnv* env = threadEnv();
    if (!env) return false;
    jmethodID id = activity_.method(env, method, arg ? kOneText : kNoText);
    if (!id) return false;
    reached(method, arg);
    if (arg) {
        LocalRef<jstring> text = javaString(env, *arg);
        // The pending exception is taken here because no further Java call may be made with it
        // still set.
        if (!text) throw std::runtime_error(takeException(env).value_or("the text could not be made"));
        env->CallVoidMethod(activity_.get(), id, text.get());
    } else {
        env->CallVoidMethod(activity_.get(), id);
    }
    // The host's own failure ends this call only; the game goes on.
    if (auto thrown = takeException(env)) throw std::runtime_error(*thrown);
    return true;
}

std::optional<std::string> JniHost::doStaticString(const std::string& field) {
    if (!activity_) return std::nullopt;
    JNIEnv* env = threadEnv();
    if (!env) return std::nullopt;
    jfieldID id = activity_.staticField(env, field, "Ljava/lang/String;");
    if (!id) return std::nullopt;
    LocalRef<jstring> value(env, static_cast<jstring>(env->GetStaticObjectField(activity_.type(), id)));
    if (auto thrown = takeException(env)) throw std::runtime_error(*thrown);
    // A null String counts as no value, distinct from an empty one.
    if (!value) return std::nullopt;
    return gameString(env, value.get());
}

std::optional<bool> JniHost::doBoolField(const std::string& field) {
    if (!activity_) return std::nullopt;
    JNIEnv* env = threadEnv();
    if (!env) return std::nullopt;
    jfieldID id = activity_.field(env, field, "Z");
    if (!id) return std::nullopt;
    const jboolean value = env->GetBooleanField(activity_.get(), id);
    if (auto thrown = takeException(env)) throw std::runtime_error(*thrown);
    return value == JNI_TRUE;
}

}  // namespace platform::android
