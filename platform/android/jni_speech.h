// PLATFORM      Android: reading aloud with the system's TextToSpeech, through the activity
//               (platform/android/java/org/mythquiz/MythQuizSpeech.java, docs/android.md).
//
// IMPLEMENTS    canSpeak / speak / stopSpeaking of the platform, on the object the activity's
//               `Object mythquizSpeech()` hands over: `boolean canSpeak(String)`, `void speak(String, String)`,
//               `void stopSpeaking()`, looked up by name once (java_object.h). An activity without that
//               method, a null object, a missing method or an exception thrown on the way each mean "cannot
//               speak" (said once in the log), never a failed frame; no local reference outlives a call.
//
// DEPENDENCIES  <jni.h>; the engine's log.
#pragma once

#include <jni.h>

#include <memory>
#include <string>

#include "platform/android/java_object.h"

namespace platform::android {

class JniSpeech {
public:
    // `activity` may be null: then nothing is ever read.
    JniSpeech(JNIEnv* env, jobject activity);

    bool canSpeak(const std::string& language);
    void speak(const std::string& text, const std::string& language);
    void stopSpeaking();

private:
    // The activity's speech object, asked for the first time it is needed (on the game's thread).
    JavaObject* speech(JNIEnv* env);
    void warnOnce(const std::string& why);

    JavaObject activity_;
    std::unique_ptr<JavaObject> speech_;
    bool asked_ = false, warned_ = false;
};

}  // namespace platform::android
