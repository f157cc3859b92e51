// PLATFORM      headless: no window, no sound device, a virtual clock. Tests, the scenario runner and the
//               benchmarks run the real game on it.
//
// IMPLEMENTS    now (virtual seconds, advanced by the caller), poll (pointer events, keys and lifecycle
//               events queued by the caller),
//               present (keeps the last draw list for queries: the canvas and the overlays only, unless
//               keepDrawLists(true) asks for the UI's commands too), setOrientation (records it; the canvas turns),
//               screenSize (none unless the caller sets one: the reference canvas),
//               playSound / setSoundVolume / stopSound / pauseSounds / resumeSounds (recorded, in order; the
//               latest kSoundsKept), canSpeak / speak / stopSpeaking (a speech engine with every voice, or
//               none after setCanSpeak(false); readings and cuts recorded, the latest kSoundsKept).
//
// LIMITATIONS   Nothing is drawn or heard; saveScreenshot reports false. The clock moves only when told. Text
//               heights are not measured: the UI estimates them from the characters.
//
// DEPENDENCIES  none beyond the engine.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/platform.h"

namespace platform::headless {

class HeadlessPlatform : public engine::Platform {
public:
    const char* name() const override { return "headless"; }
    double now() override { return now_; }
    void advance(double seconds) { now_ += seconds; }
    void poll(engine::InputFrame& input) override;
    void present(const engine::render::DrawList& list) override {
        last_ = list;
        ++presented_;
    }
    // Nothing is drawn here, so the engine builds the UI's part of the list only when asked to keep it.
    bool drawsFrames() const override { return keepDrawLists_; }
    void keepDrawLists(bool keep) { keepDrawLists_ = keep; }
    void setOrientation(engine::ScreenOrientation o) override { orientation_ = o; }
    // The screen the canvas takes its shape from; none (as at start): the reference shape, so traces and
    // positions stay those of the reference canvas.
    std::optional<engine::Vec2> screenSize() const override { return screen_; }
    void setScreenSize(std::optional<engine::Vec2> size) { screen_ = size; }
    void playSound(int voice, const engine::AudioClip& clip, bool loop, float volume) override;
    void setSoundVolume(int voice, float volume) override;
    void stopSound(int voice) override;
    void pauseSounds() override;
    void resumeSounds() override;
    bool canSpeak(const std::string&) override { return canSpeak_; }
    void speak(const std::string& text, const std::string& language) override;
    void stopSpeaking() override;
    // A machine without a speech engine.
    void setCanSpeak(bool can) { canSpeak_ = can; }

    // Queues a press and release at a canvas point (top-left origin, y down) for the next poll.
    void queueClick(engine::Vec2 canvasPoint);
    void queue(const engine::PointerEvent& e) { queued_.pointer.push_back(e); }
    void queueKey(engine::KeyAction k) { queued_.keys.push_back(k); }
    // A pause, resume or quit as the operating system would send it, for the next poll.
    void queueLifecycle(engine::AppEvent e) { queued_.lifecycle.push_back(e); }

    struct SoundEvent {
        enum class Kind { Play, Stop, Volume, Pause, Resume };
        int voice;         // 0 for a pause or resume of every voice
        std::string clip;  // set for a play only
        bool loop;
        Kind kind = Kind::Play;
        float volume = 1;  // of a play or a volume change
    };
    // The latest sound events, oldest first: a run of hours plays sounds without end, so only these stay.
    static constexpr size_t kSoundsKept = 256;
    const std::deque<SoundEvent>& sounds() const { return sounds_; }
    struct SpeechEvent {
        bool stop = false;  // a cut; else a reading of text in language
        std::string text, language;
    };
    const std::deque<SpeechEvent>& speech() const { return speech_; }
    const engine::render::DrawList& lastDrawList() const { return last_; }
    engine::ScreenOrientation orientation() const { return orientation_; }
    long presentedFrames() const { return presented_; }

private:
    void record(SoundEvent e);

    double now_ = 0;
    engine::InputFrame queued_;
    engine::render::DrawList last_;
    engine::ScreenOrientation orientation_ = engine::ScreenOrientation::Unknown;
    std::optional<engine::Vec2> screen_;
    std::deque<SoundEvent> sounds_;
    std::deque<SpeechEvent> speech_;
    bool canSpeak_ = true;
    long presented_ = 0;
    bool keepDrawLists_ = false;
};

}  // namespace platform::headless
