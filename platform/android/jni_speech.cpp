/*
 * Passes speech requests to a Java object that the activity supplies on first need. canSpeak and
 * speak take the same path: thread environment, cached object, method id, texts as Java strings,
 * the call, then takeException; a null on the way ends the request. The cached object and the
 * flags have no lock, so calls must not overlap.
 */
#include "platform/android/jni_speech.h"

#include "engine/log/log.h"
#include "platform/android/jni_text.h"

namespace platform::android {

JniSpeech::JniSpeech(JNIEnv* env, jobject activity) : activity_(env, activity) {}

void JniSpeech::warnOnce(const std::string& why) {
    if (warned_) return;
    warned_ = true;
    engine::Log::warn("android: nothing is read aloud (" + why + ")");
}

JavaObject* JniSpeech::speech(JNIEnv* env) {
    // The flag is set before the attempt, so a failure is final: later calls get null without
    // asking Java again.
    if (asked_) return speech_ ? speech_.get() : nullptr;
    asked_ = true;
    jmethodID make = activity_ ? activity_.method(env, "mythquizSpeech", "()Ljava/lang/Object;") : nullptr;
    if (!make) {
        warnOnce("the activity has no mythquizSpeech()");
        return nullptr;
    }
    LocalRef<jobject> object(env, env->CallObjectMethod(activity_.get(), make));
    if (auto thrown = takeException(env)) {
        warnOnce("mythquizSpeech(): " + *thrown);
        return nullptr;
    }
    if (!object) {
        warnOnce("the activity's mythquizSpeech() gave none");
        return nullptr;
    }
    // JavaObject takes global references of its own, so the speech object outlives the local
    // reference freed on return.
    speech_ = std::make_unique<JavaObject>(env, object.get());
    return speech_.get();
}

bool JniSpeech::canSpeak(const std::string& language) {
    JNIEnv* env = threadEnv();
    JavaObject* s = env ? speech(env) : nullptr;
    jmethodID id = s ? s->method(env, "canSpeak", "(Ljava/lang/String;)Z") : nullptr;
    if (!id) return false;
    LocalRef<jstring> lang = javaString(env, language);
    if (!lang) {
        takeException(env);
        return false;
    }
    const jboolean can = env->CallBooleanMethod(s->get(), id, lang.get());
    // After a throw the returned value means nothing, so the exception is checked before `can` is
    // used.
    if (auto thrown = takeException(env)) {
        warnOnce("canSpeak: " + *thrown);
        return false;
    }
    return can == JNI_TRUE;
}

void JniSpeech::speak(const std::string& text, const std::string& language) {
    JNIEnv* env = threadEnv();
    JavaObject* s = env ? speech(env) : nullptr;
    jmethodID id = s ? s->method(env, "speak", "(Ljava/lang/String;Ljava/lang/String;)V") : nullptr;
    if (!id) return;
    LocalRef<jstring> t = javaString(env, text);
    // The second text is made only after the first succeeded: NewString must not run with an
    // exception pending.
    LocalRef<jstring> lang = t ? javaString(env, language) : LocalRef<jstring>();
    if (!t || !lang) {
        takeException(env);
        return;
    }
    env->CallVoidMethod(s->get(), id, t.get(), lang.get());
    if (auto thrown = takeException(env)) warnOnce("speak: " + *thrown);
}

void JniSpeech::stopSpeaking() {
    JNIEnv* env = threadEnv();
    // Before the first canSpeak or speak nothing can be sounding, so a stop does not fetch the
    // object.
    JavaObject* s = env && asked_ ? speech(env) : nullptr;
    jmethodID id = s ? s->method(env, "stopSpeaking", "()V") : nullptr;
    if (!id) return;
    env->CallVoidMethod(s->get(), id);
    takeException(env);
}

}  // namespace platform::android
