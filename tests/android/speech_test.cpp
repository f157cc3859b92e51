// Reading aloud over JNI against a real VM: the activity's speech object reached by name with the text and
// the language, and an activity without one (or whose one cannot be made) reading nothing, said once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/log/log.h"
#include "platform/android/jni_speech.h"
#include "tests/android/jvm.h"

namespace {

using jvm_test::env;
using jvm_test::newObject;
using jvm_test::takeCalls;
using platform::android::JniSpeech;

// Counts the warnings in the log's ring that contain the given text. The ring is not emptied here,
// so a caller compares the counts before and after.
long warnings(const std::string& part) {
    const auto& ring = engine::Log::ring();
    return std::count_if(ring.begin(), ring.end(), [&](const auto& e) {
        return e.level == engine::LogLevel::Warning && e.text.find(part) != std::string::npos;
    });
}

class SpeechTest : public jvm_test::JvmTest {};

TEST_F(SpeechTest, TheActivitysSpeechObjectReadsTheTextInItsLanguage) {
    takeCalls();
    auto activity = newObject("org/mythquiz/test/TestHosts$Speaking");
    JniSpeech speech(env(), activity.get());
    EXPECT_TRUE(speech.canSpeak("zh-CN"));
    EXPECT_FALSE(speech.canSpeak("fr-FR"));
    speech.speak("A，女娲。B，织女。🐉", "zh-CN");
    speech.stopSpeaking();
    // The refused fr-FR question is in the record too: the answer comes from the Java object, not
    // from a list on this side. The dragon lies beyond the Basic Multilingual Plane, so it also
    // shows that the text arrives whole.
    EXPECT_EQ(takeCalls(), "canSpeak(zh-CN)\ncanSpeak(fr-FR)\nspeak(A，女娲。B，织女。🐉,zh-CN)\nstopSpeaking");
}

TEST_F(SpeechTest, WithoutASpeechObjectNothingIsReadAndTheLogSaysSoOnce) {
    struct Case {
        const char* activity;
        const char* why;
    } cases[] = {
        {"org/mythquiz/test/TestHosts$Methods", "has no mythquizSpeech()"},
        {"org/mythquiz/test/TestHosts$SpeechFails", "no speech engine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.activity);
        takeCalls();
        // Taken before the JniSpeech is made, so a warning from its constructor counts as well as
        // one from a later call.
        const long before = warnings(c.why);
        auto activity = newObject(c.activity);
        JniSpeech speech(env(), activity.get());
        EXPECT_FALSE(speech.canSpeak("zh-CN"));
        speech.speak("你好", "zh-CN");
        speech.stopSpeaking();
        EXPECT_FALSE(speech.canSpeak("zh-CN"));
        // Two questions, a speak and a stop have gone by, and together they may add just one
        // warning.
        EXPECT_EQ(warnings(c.why) - before, 1);
        EXPECT_EQ(takeCalls(), "");
    }
    // With no activity at all the calls must still return quietly; an exception left pending would
    // fail the test in TearDown.
    JniSpeech none(env(), nullptr);
    EXPECT_FALSE(none.canSpeak("zh-CN"));
    none.speak("你好", "zh-CN");
}

}  // namespace
