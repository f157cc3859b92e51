// Missing files and sound voices: a missing sprite or sound is reported once, naming the file, and the
// game goes on (a visible placeholder, silence); each voice holds one sound at a time.
#include <SDL_mixer.h>

#include <fstream>

#include "tests/sdl/sdl_fixture.h"

namespace sdltest {
namespace {

using engine::Color;

// A WAV of silence, long enough to be still playing when the test looks.
void writeSilentWav(const std::string& path, int seconds) {
    const uint32_t rate = 22050, samples = rate * static_cast<uint32_t>(seconds), bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    const std::vector<char> zeros(bytes, 0);
    out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

TEST_F(SdlTest, MissingSpriteIsReportedOnceAndDrawnAsAPlaceholder) {
    auto& sdl = open(engine::ScreenOrientation::Portrait);
    const std::string gone = path("sprites/九尾狐.png");
    auto list = canvas(1080, 1920, Color::white());
    for (float x : {100.0f, 600.0f}) {  // the same picture twice in the frame
        auto c = rect(x, 100, 400, 400, Color::white());
        c.sprite = sprite(gone, 512, 512);
        list.commands.push_back(c);
    }
    for (int i = 0; i < 3; ++i) sdl.present(list);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(gone), std::string::npos) << errors_[0];

    const Shot shot = presentAndShoot(list);
    // Where the picture should be there is something that is clearly not paper.
    const SDL_Rect ink = shot.inkBox({255, 255, 255}, {50, 50, 200, 200});
    EXPECT_EQ(ink.w, 200);
    EXPECT_EQ(ink.h, 200);

    auto other = list;
    other.commands[1].sprite = sprite(path("sprites/精卫.png"));
    sdl.present(other);
    ASSERT_EQ(errors_.size(), 2u) << "a second missing file is a second report";
    EXPECT_NE(errors_[1].find("精卫.png"), std::string::npos) << errors_[1];
}

class SdlSound : public SdlTest {
protected:
    void SetUp() override {
        SdlTest::SetUp();
        open(engine::ScreenOrientation::Portrait);
        if (!platform_->audioAvailable()) GTEST_SKIP() << "no audio, not even the dummy driver";
    }
};

TEST_F(SdlSound, EachVoicePlaysOneSoundAndRestartsOnPlay) {
    auto& sdl = *platform_;
    const std::string wav = path("hum.wav");
    writeSilentWav(wav, 20);
    engine::AudioClip clip{"hum", wav};
    EXPECT_EQ(Mix_Playing(-1), 0);
    sdl.playSound(1, clip, false, 1);
    sdl.playSound(2, clip, true, 1);
    EXPECT_EQ(Mix_Playing(-1), 2);
    sdl.playSound(1, clip, false, 1);  // cuts what voice 1 played instead of joining it
    EXPECT_EQ(Mix_Playing(-1), 2);
    sdl.stopSound(1);
    EXPECT_EQ(Mix_Playing(-1), 1);
    sdl.stopSound(7);  // a voice that never played
    EXPECT_EQ(Mix_Playing(-1), 1);
    sdl.stopSound(2);
    EXPECT_EQ(Mix_Playing(-1), 0);
    // Many voices at once: each gets a channel of its own.
    for (int v = 10; v < 30; ++v) sdl.playSound(v, clip, false, 1);
    EXPECT_EQ(Mix_Playing(-1), 20);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(SdlSound, VolumeAndThePauseReachTheMixer) {
    auto& sdl = *platform_;
    const std::string wav = path("hum.wav");
    writeSilentWav(wav, 20);
    engine::AudioClip clip{"hum", wav};
    sdl.playSound(1, clip, true, 0.5f);  // the first voice gets the first channel
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
    sdl.setSoundVolume(1, 0.25f);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 4);
    sdl.setSoundVolume(1, 3);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);
    sdl.playSound(2, clip, true, 1);
    sdl.pauseSounds();
    EXPECT_EQ(Mix_Paused(-1), 2);
    EXPECT_EQ(Mix_Playing(-1), 2) << "held, not stopped";
    sdl.resumeSounds();
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(SdlSound, MissingSoundIsReportedOnceAndStaysSilent) {
    auto& sdl = *platform_;
    const std::string gone = path("audio/right.wav");
    engine::AudioClip clip{"right", gone};
    sdl.playSound(1, clip, false, 1);
    sdl.playSound(1, clip, false, 1);
    sdl.playSound(2, clip, true, 1);
    EXPECT_EQ(Mix_Playing(-1), 0);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(gone), std::string::npos) << errors_[0];
}

// The device opens beside the first frames: what the game asks of it straight after start-up, while it may
// still be opening, is what it does once it is up. The same holds when it was up already.
TEST_F(SdlTest, WhatIsAskedWhileTheDeviceOpensHappensOnceItIsUp) {
    const std::string wav = path("hum.wav");
    writeSilentWav(wav, 20);
    const engine::AudioClip hum{"hum", wav, 20};
    auto& sdl = open();
    sdl.playSound(1, hum, true, 1);
    sdl.setSoundVolume(1, 0.5f);
    sdl.playSound(2, hum, false, 1);
    sdl.stopSound(2);  // stopped before it could be heard: never heard
    sdl.playSound(3, hum, false, 1);
    sdl.playSound(3, hum, true, 0.25f);  // a voice plays one sound: the later one
    sdl.pauseSounds();
    if (!sdl.audioAvailable()) GTEST_SKIP() << "no audio, not even the dummy driver";
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_EQ(Mix_Paused(-1), 2) << "the pause asked meanwhile holds them";
    sdl.resumeSounds();
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_TRUE(errors_.empty());
    EXPECT_LE(warnings_.size(), 1u) << "no sound card: one warning, the dummy driver takes the sound";
}

}  // namespace
}  // namespace sdltest
