// Reading aloud: what may reach a speech engine (valid UTF-8, something to read, capped), and the engine's
// one reading at a time on the way to the platform, cut by a newer one, by a stop and by the pause.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/speech_text.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "platform/headless/headless_platform.h"

namespace {

using engine::SpeechText;
using Verdict = SpeechText::Verdict;

TEST(SpeechText, ChecksWhatMayBeRead) {
    struct Case {
        std::string in;
        Verdict verdict;
        std::string out;
    } cases[] = {
        {"太阳从东边升起。", Verdict::Ready, "太阳从东边升起。"},
        {"", Verdict::Empty, ""},
        {"   \n\t ", Verdict::Empty, ""},
        {"  看你这边的题目：\n说得对，按对勾；\r\n", Verdict::Ready, "看你这边的题目： 说得对，按对勾；"},
        {"A\x7F"
         "B",
         Verdict::Ready, "A B"},
        {"\xEF\xBF\xBD", Verdict::Ready, "\xEF\xBF\xBD"},  // a replacement character spelt out is text
        {"太阳\xE5\xA4", Verdict::NotUtf8, ""},            // cut off in the middle of a character
        {"\xC0\xAF", Verdict::NotUtf8, ""},                // over-long
        {"\xED\xA0\x80", Verdict::NotUtf8, ""},            // a surrogate
        {"好\x80好", Verdict::NotUtf8, ""},                // a stray continuation byte
    };
    for (const Case& c : cases) {
        const SpeechText t = engine::speechText(c.in);
        EXPECT_EQ(t.verdict, c.verdict) << c.in;
        EXPECT_EQ(t.text, c.out) << c.in;
        EXPECT_FALSE(t.capped) << c.in;
    }
}

TEST(SpeechText, ALongTextKeepsItsBeginningWholeCharacters) {
    std::string in;
    for (size_t i = 0; i < engine::kMaxSpeechChars + 50; ++i) in += "龙";
    const SpeechText t = engine::speechText(in);
    ASSERT_EQ(t.verdict, Verdict::Ready);
    EXPECT_TRUE(t.capped);
    EXPECT_EQ(t.text.size(), engine::kMaxSpeechChars * 3);
    // A broken byte beyond the cap still refuses the text: it was never what the game meant to say.
    EXPECT_EQ(engine::speechText(in + "\xFF").verdict, Verdict::NotUtf8);
}

class SpeechWorld : public ::testing::Test {
protected:
    SpeechWorld() {
        engine.setPlatform(&screen);
        engine.events().spoken = [this](const std::string& t) { spoken.push_back(t); };
        sink_ = engine::Log::addSink([this](engine::LogLevel, const std::string& t) { log.push_back(t); });
    }
    ~SpeechWorld() override { engine::Log::removeSink(sink_); }
    size_t stops() const {
        size_t n = 0;
        for (auto& e : screen.speech()) n += e.stop;
        return n;
    }

    platform::headless::HeadlessPlatform screen;
    engine::Engine engine;
    std::vector<std::string> spoken, log;
    int sink_ = 0;
};

TEST_F(SpeechWorld, OneReadingAtATimeEachCutOnlyByItsOwnStop) {
    engine::Audio& audio = engine.audio();
    const unsigned first = audio.speak("  小狗有几条腿？\n", "zh-CN");
    ASSERT_NE(first, 0u);
    ASSERT_EQ(screen.speech().size(), 1u);
    EXPECT_EQ(screen.speech()[0].text, "小狗有几条腿？");
    EXPECT_EQ(screen.speech()[0].language, "zh-CN");
    EXPECT_EQ(spoken, std::vector<std::string>{"小狗有几条腿？"});

    const unsigned second = audio.speak("鱼生活在哪里？", "zh-CN");
    EXPECT_NE(second, first);
    EXPECT_EQ(audio.reading(), second);
    audio.stopSpeaking(first);  // the first was cut already: the second reads on
    EXPECT_EQ(stops(), 0u);
    EXPECT_EQ(audio.reading(), second);
    audio.stopSpeaking(second);
    EXPECT_EQ(stops(), 1u);
    EXPECT_EQ(audio.reading(), 0u);
    audio.stopSpeaking();  // nothing left to cut
    EXPECT_EQ(stops(), 1u);
}

TEST_F(SpeechWorld, NothingWrongReachesTheEngine) {
    engine::Audio& audio = engine.audio();
    EXPECT_EQ(audio.speak("", "zh-CN"), 0u);
    EXPECT_EQ(audio.speak(" \n ", "zh-CN"), 0u);
    EXPECT_EQ(audio.speak("坏\xFF", "zh-CN"), 0u);
    EXPECT_EQ(audio.speak("坏\xFE", "zh-CN"), 0u);
    EXPECT_TRUE(screen.speech().empty());
    EXPECT_TRUE(spoken.empty());
    EXPECT_EQ(std::count(log.begin(), log.end(), "a text to read aloud is not UTF-8: nothing is read"), 1)
        << "warned once, not once a tap";

    screen.setCanSpeak(false);
    EXPECT_FALSE(audio.canSpeak("zh-CN"));
    EXPECT_EQ(audio.speak("你好", "zh-CN"), 0u);
    EXPECT_TRUE(screen.speech().empty());
}

TEST_F(SpeechWorld, ThePauseCutsTheReadingAndReadsNothingUntilTheResume) {
    engine::Audio& audio = engine.audio();
    ASSERT_NE(audio.speak("你好", "zh-CN"), 0u);
    engine.applicationPause(true);
    EXPECT_EQ(stops(), 1u);
    EXPECT_EQ(audio.reading(), 0u);
    EXPECT_EQ(audio.speak("你好", "zh-CN"), 0u);
    engine.applicationPause(false);
    EXPECT_NE(audio.speak("你好", "zh-CN"), 0u);
}

}  // namespace
