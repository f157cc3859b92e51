// Sound: a clip's length from its file, a source that stops playing when its clip is over, its volume on the
// way to the platform, and the application's pause holding every voice.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/serial/fields.h"
#include "platform/headless/headless_platform.h"
#include "platform/posix/folder_content.h"

namespace fs = std::filesystem;

namespace {

using Sound = platform::headless::HeadlessPlatform::SoundEvent;

// Low byte first, as WAV stores its numbers: 0x1F40 (8000) becomes the bytes 40 1F.
void put16(std::string& b, uint16_t v) {
    b += static_cast<char>(v & 0xFF);
    b += static_cast<char>(v >> 8);
}
void put32(std::string& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A silent PCM WAV file of that many seconds; `extra` chunks go between the format and the data.
std::string wav(double seconds, uint32_t rate, uint16_t channels, const std::string& extra = {}) {
    // Two bytes for each 16-bit sample: 8000 Hz mono gives 16000 bytes a second, so half a second
    // is 8000 bytes of data.
    const uint32_t byteRate = rate * channels * 2;
    const auto dataSize = static_cast<uint32_t>(seconds * byteRate);
    std::string fmt;
    put16(fmt, 1);
    put16(fmt, channels);
    put32(fmt, rate);
    put32(fmt, byteRate);
    put16(fmt, static_cast<uint16_t>(channels * 2));
    put16(fmt, 16);
    // The body starts at "WAVE" because the size after "RIFF" counts what follows it, without
    // those first 8 bytes.
    std::string body = "WAVEfmt ";
    put32(body, static_cast<uint32_t>(fmt.size()));
    body += fmt + extra + "data";
    put32(body, dataSize);
    body += std::string(dataSize, '\0');
    std::string file = "RIFF";
    put32(file, static_cast<uint32_t>(body.size()));
    return file + body;
}

// Writes its own clips to a temporary folder and runs an engine on the headless platform, which
// records sound events in order. The tests compare that record with what the sources report.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/mythquiz-audio-XXXXXX";
        root_ = ::mkdtemp(pattern);
        fs::create_directories(root_ / "audio");
        // The size field says 3 but four bytes follow. A reader that skips just 3 would look for
        // the next chunk one byte too early and miss "data".
        std::string odd = "LIST";  // an odd-sized chunk is padded to an even size
        put32(odd, 3);
        odd += std::string("abc") + '\0';
        write("half", wav(0.5, 8000, 1));
        write("stereo_quarter", wav(0.25, 44100, 2, odd));
        write("not_a_wav", "ID3 this is no wave file at all");
        // The format chunk's content spans bytes 20 to 35, so a cut at 30 ends inside it and the
        // data chunk is never reached.
        write("cut_short", wav(0.5, 8000, 1).substr(0, 30));
        engine.assets().setContent(std::make_shared<platform::posix::FolderContent>(root_.string()));
        engine.setPlatform(&screen);
    }
    void TearDown() override {
        // The engine lets go of the platform while both still exist.
        engine.setPlatform(nullptr);
        fs::remove_all(root_);
    }
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(root_ / "audio" / (name + ".wav"), std::ios::binary) << bytes;
    }
    // Makes a new node for the source on each call, so sources within one test do not share a
    // component. The engine owns the result.
    engine::AudioSource& source(const std::string& clip, bool loop = false) {
        auto* s = engine.createNode("Speaker")->addComponent<engine::AudioSource>();
        s->clip = engine.assets().clip(clip);
        s->loop = loop;
        return *s;
    }
    // Frames of an eighth of a second until the source stops playing; how many ran (capped).
    int framesUntilSilent(const engine::AudioSource& s, int cap = 100) {
        int n = 0;
        while (s.isPlaying() && n < cap) {
            engine.tick(0.125);
            ++n;
        }
        return n;
    }
    std::vector<Sound> soundsOf(Sound::Kind kind) const {
        std::vector<Sound> out;
        for (const Sound& s : screen.sounds())
            if (s.kind == kind) out.push_back(s);
        return out;
    }

    fs::path root_;
    // Declared before the engine, so it is destroyed after it.
    platform::headless::HeadlessPlatform screen;
    engine::Engine engine;
};

// A file that cannot be measured still gives a clip, with length 0, instead of a null pointer.
TEST_F(SoundTest, AClipsLengthComesFromItsFileHeader) {
    const std::pair<const char*, double> cases[] = {
        {"half", 0.5}, {"stereo_quarter", 0.25}, {"not_a_wav", 0}, {"cut_short", 0}};
    for (auto& [name, seconds] : cases) {
        auto clip = engine.assets().clip(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_NEAR(clip->length, seconds, 1e-6) << name;
    }
    // A second Assets is needed because the engine's own one reads the temporary folder.
    engine::Assets content;
    content.setContent(std::make_shared<platform::posix::FolderContent>(MYTHQUIZ_SOURCE_DIR "/content"));
    ASSERT_NE(content.clip("tap"), nullptr);
    EXPECT_GT(content.clip("tap")->length, 0) << "the game's own clips are measured too";
}

TEST_F(SoundTest, ASourceStopsPlayingOnceItsClipIsOver) {
    auto& once = source("half");
    once.Play();
    EXPECT_TRUE(once.isPlaying());
    // 0.5 s in steps of 0.125 s is four frames, and 0.125 is exact in binary, so no rounding can
    // add a fifth.
    EXPECT_EQ(framesUntilSilent(once), 4) << "half a second of real time";

    // Real time, not game time: a paused game (time scale 0) still hears its sound end.
    engine.time().setTimeScale(0);
    once.Play();
    EXPECT_EQ(framesUntilSilent(once), 4);
    engine.time().setTimeScale(1);

    auto& looping = source("half", true);
    looping.Play();
    // Twenty frames are 2.5 s, five times the clip's length.
    EXPECT_EQ(framesUntilSilent(looping, 20), 20) << "a loop plays until it is stopped";
    looping.Stop();
    EXPECT_FALSE(looping.isPlaying());

    auto& unknown = source("not_a_wav");
    unknown.Play();
    // Length 0 stands for unknown here. Read as a real duration, it would end the sound at once.
    EXPECT_EQ(framesUntilSilent(unknown, 20), 20) << "a clip of unknown length plays until it is stopped";

    // What a scenario reads.
    once.Play();
    engine::serial::Fields f = engine::serial::reflect(once);
    EXPECT_EQ(f.find("isPlaying")->ref.get(), engine::serial::Json(true));
}

// A volume set before Play travels with the Play event. One set during playback becomes a Volume
// event for the same voice.
TEST_F(SoundTest, VolumeReachesThePlatformAtPlayAndWhilePlaying) {
    auto& s = source("half");
    s.setVolume(0.5f);
    EXPECT_TRUE(soundsOf(Sound::Kind::Volume).empty()) << "nothing plays yet";
    s.Play();
    ASSERT_EQ(soundsOf(Sound::Kind::Play).size(), 1u);
    EXPECT_FLOAT_EQ(soundsOf(Sound::Kind::Play)[0].volume, 0.5f);

    s.setVolume(2);  // clamped to the clip as recorded
    // As a scene file or a scenario's `set` writes it.
    engine::serial::Fields f = engine::serial::reflect(s);
    std::string error;
    // Writing the reflected field must act like setVolume: it reaches the playing voice and does
    // not just change a stored number.
    ASSERT_TRUE(f.find("volume")->ref.set(engine::serial::Json(0.25), nullptr, error)) << error;
    const auto changes = soundsOf(Sound::Kind::Volume);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_FLOAT_EQ(changes[0].volume, 1.0f);
    EXPECT_FLOAT_EQ(changes[1].volume, 0.25f);
    EXPECT_EQ(changes[1].voice, soundsOf(Sound::Kind::Play)[0].voice);

    framesUntilSilent(s);
    // No event follows, yet the value is kept: the next Play carries 0.75.
    s.setVolume(0.75f);
    EXPECT_EQ(soundsOf(Sound::Kind::Volume).size(), 2u) << "a finished sound has no voice to change";
    s.Play();
    EXPECT_FLOAT_EQ(soundsOf(Sound::Kind::Play).back().volume, 0.75f);
}

TEST_F(SoundTest, ThePauseHoldsEveryVoiceAndOneStartedDuringIt) {
    auto& s = source("half");
    s.Play();
    // The second call in a row adds no event, so pausing is a state and not a count; the same
    // holds for resume below.
    engine.audio().pause();
    engine.audio().pause();
    EXPECT_EQ(soundsOf(Sound::Kind::Pause).size(), 1u);
    s.Play();  // e.g. from an entry that runs on the pause itself
    // The record is now Play, Pause, Play, Pause, the last pair coming from the Play made while
    // paused.
    ASSERT_EQ(screen.sounds().size(), 4u);
    EXPECT_EQ(screen.sounds()[2].kind, Sound::Kind::Play);
    EXPECT_EQ(screen.sounds()[3].kind, Sound::Kind::Pause) << "held from its start";
    engine.audio().resume();
    engine.audio().resume();
    EXPECT_EQ(soundsOf(Sound::Kind::Resume).size(), 1u);
    EXPECT_FALSE(engine.audio().paused());
}

}  // namespace
