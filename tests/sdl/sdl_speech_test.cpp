// Reading aloud on the desktop: espeak-ng's Mandarin turned into samples in memory and handed to the mixer
// (the dummy audio driver here), never holding up the caller.
#include <SDL_mixer.h>

#include <string>

#include "platform/sdl/espeak_synth.h"
#include "platform/sdl/sdl_speech.h"
#include "tests/sdl/sdl_fixture.h"

namespace {

namespace espeak = platform::sdl::espeak;
const std::string kZh = "zh-CN";

TEST(EspeakSynth, ChineseBecomesSoundThatGrowsWithTheText) {
    std::string why;
    ASSERT_TRUE(espeak::hasVoice(kZh, why)) << why;
    const auto never = [] { return false; };
    const espeak::Samples shortText = espeak::synthesize("太阳。", kZh, never);
    const espeak::Samples longText =
        espeak::synthesize("鲸鱼是哺乳动物，太阳是一颗恒星，心脏是人体的器官。", kZh, never);
    ASSERT_GT(shortText.rate, 0);
    ASSERT_FALSE(shortText.mono.empty());
    int peak = 0;
    for (int16_t v : longText.mono) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GT(peak, 1000) << "the sentence came out as silence";
    EXPECT_GT(longText.mono.size(), 3 * shortText.mono.size());
    // At least a few hundredths of a second per character: speech, not a click.
    EXPECT_GT(longText.mono.size(), static_cast<size_t>(longText.rate) * 2);
}

TEST(EspeakSynth, CancelledOrEmptyMakesNothingAndAnUnknownVoiceSaysWhy) {
    EXPECT_TRUE(espeak::synthesize("太阳从东边升起。", kZh, [] { return true; }).mono.empty());
    EXPECT_TRUE(espeak::synthesize("", kZh, [] { return false; }).mono.empty());
    std::string why;
    EXPECT_FALSE(espeak::hasVoice("qq-nowhere", why));
    EXPECT_NE(why.find("qq-nowhere"), std::string::npos) << why;
    // The voice asked for before still works after a refusal.
    EXPECT_FALSE(espeak::synthesize("你好", kZh, [] { return false; }).mono.empty());
}

class SdlSpeech : public sdltest::SdlTest {
protected:
    void SetUp() override {
        SdlTest::SetUp();
        open(engine::ScreenOrientation::Portrait);
        if (!platform_->audioAvailable()) GTEST_SKIP() << "no audio, not even the dummy driver";
    }
    // The platform says it can speak once its worker has started the engine; a frame's worth of asking.
    bool ready() {
        for (int i = 0; i < 2000; ++i) {
            if (platform_->canSpeak(kZh)) return true;
            SDL_Delay(1);
        }
        return false;
    }
};

TEST_F(SdlSpeech, ReadsThroughTheMixerAndALongerTextPlaysLonger) {
    ASSERT_TRUE(ready());
    auto& speech = platform_->speech();
    platform_->speak("你好。", kZh);
    ASSERT_TRUE(speech.waitStarted(1, 10));
    const auto first = speech.started();
    platform_->speak("小狗有四条腿，鱼用鳃呼吸，月亮绕着地球转。", kZh);
    ASSERT_TRUE(speech.waitStarted(2, 10));
    const auto second = speech.started();
    EXPECT_GT(second.peak, 1000);
    EXPECT_GT(second.samples, 3 * first.samples);
    EXPECT_EQ(Mix_Playing(-1), 1) << "one channel plays: the last reading cut the first";
    platform_->stopSpeaking();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(SdlSpeech, AStopBeforeTheSamplesAreReadyDropsThem) {
    ASSERT_TRUE(ready());
    auto& speech = platform_->speech();
    for (int i = 0; i < 20; ++i) {
        platform_->speak("太阳从东边升起，雪是白色的。", kZh);
        platform_->stopSpeaking();
    }
    platform_->speak("你好。", kZh);
    ASSERT_TRUE(speech.waitStarted(1, 10));
    // Whatever of the twenty was synthesised before its stop, none of it is playing now but the last.
    SDL_Delay(50);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_LT(speech.started().samples, 40000u) << "a long sentence played instead of the last, short one";
}

}  // namespace
