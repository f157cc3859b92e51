// PLATFORM      headless: no window, no sound device, a virtual clock. Tests, the scenario runner and the
//               benchmarks run the real game on it.
//
// IMPLEMENTS    now (virtual seconds, advanced by the caller), poll (pointer events, keys and lifecycle
//               events queued by the caller),
//               present (keeps the last draw list for queries: the canvas and the overlays only, unless
//               keepDrawLists(true) asks for the UI's commands too), setOrientation (records it; the canvas turns),
//               playSound / setSoundVolume / stopSound / pauseSounds / resumeSounds (recorded, in order; the
//               latest kSoundsKept).
//
// LIMITATIONS   Nothing is drawn or heard; saveScreenshot reports false. The clock moves only when told. Text
//               heights are not measured: the UI estimates them from the characters.
//
// DEPENDENCIES  none beyond the engine.
#pragma once

#include <deque>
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
    void playSound(int voice, const engine::AudioClip& clip, bool loop, float volume) override;
    void setSoundVolume(int voice, float volume) override;
    void stopSound(int voice) override;
    void pauseSounds() override;
    void resumeSounds() override;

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
    const engine::render::DrawList& lastDrawList() const { return last_; }
    engine::ScreenOrientation orientation() const { return orientation_; }
    long presentedFrames() const { return presented_; }

private:
    void record(SoundEvent e);

    double now_ = 0;
    engine::InputFrame queued_;
    engine::render::DrawList last_;
    engine::ScreenOrientation orientation_ = engine::ScreenOrientation::Unknown;
    std::deque<SoundEvent> sounds_;
    long presented_ = 0;
    bool keepDrawLists_ = false;
};

}  // namespace platform::headless
