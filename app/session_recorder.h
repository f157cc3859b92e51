// Records a played session as a scenario that replays it (mythquiz --record FILE, the page's ?record): the
// start (seed, platform, first scene, the host's fields and manner, the store's contents), then one line a
// frame: `step S [N]` for a frame without input, or the one input event that frame carries.
//
// Replay equals play because the game is fed exactly what the file says, never the raw events and clock:
//   - Clock: each frame's real duration is rounded to 0.1 ms as written, and the player's clock is the sum of
//     the written durations (the rounding carried into the next frame), so play and replay add the same
//     numbers in the same order.
//   - Input: the scenario language gives an input event its own frame (`pointer`, `key back`, `app pause`
//     run the next frame, of 1/60 s, as `click` does). So the recorder holds what arrives, hands the game one
//     event a frame in arrival order, from the frame after it arrived, and that frame lasts 1/60 s (the
//     following step makes up the difference). Positions are rounded to 0.1 canvas units as written; moves
//     with no press held are dropped (they press and drag nothing); moves that wait behind each other are one
//     move to the last place; every pointer is the one pointer of the language.
//   - It sits below the debug panel: what the panel takes never reaches the game, nor the file.
//   - Pause and resume come from the platform's poll (read just before the frame, so one that has just come
//     is that frame's); they wait in the same queue. Input that arrives while paused goes nowhere, as the
//     player has it.
// It is a platform that wraps the real one (for the lifecycle events of its poll) and an overlay between the
// host's and the debug panel (for the pointer and the back key).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/overlay.h"
#include "engine/core/engine.h"
#include "engine/core/platform.h"

namespace app {

class SimulatedHost;

// Where a recording goes, a line at a time, so that a kill loses at most the line being written.
class RecordingOutput {
public:
    virtual ~RecordingOutput() = default;
    // False when the line could not be written.
    virtual bool append(const std::string& line) = 0;
    // Writes `line` over the last line appended (it is at least as long).
    virtual bool replaceLast(const std::string& line) = 0;
};

// A file, created or emptied; null with why when it cannot be opened.
std::unique_ptr<RecordingOutput> recordingFile(const std::string& path, std::string& error);

// Kept in memory (the browser hands it out on request).
class RecordingText : public RecordingOutput {
public:
    bool append(const std::string& line) override;
    bool replaceLast(const std::string& line) override;
    const std::string& text() const { return text_; }

private:
    std::string text_;
    size_t lastStart_ = 0;
};

// What the session starts from, as the recording's first lines say it.
struct RecordingStart {
    uint32_t seed = 0;
    engine::RuntimePlatform platform = engine::RuntimePlatform::AndroidDevice;
    std::string scene;  // empty: the build list's first
    // The simulated host, whose fields, cards and pretend video the replay's host takes on (a host that is
    // a real activity answers when it answers: it is not recorded).
    SimulatedHost* host = nullptr;
};

class SessionRecorder : public engine::Platform, public Overlay {
public:
    // The input frames' length: the scenario runner's frame at its default 60 frames a second.
    static constexpr double kInputFrame = 1.0 / 60;

    // `inner` is the real platform; `origin` its clock reading at the start of the session. Without output
    // (the file could not be opened) nothing is written and play goes on as recorded.
    SessionRecorder(engine::Platform& inner, std::unique_ptr<RecordingOutput> output, double origin);

    // The first lines; call once the store is open, before the first scene loads.
    void writeStart(const RecordingStart& start, engine::Engine& engine);
    // Before each frame: the player's clock for it (seconds since the start, as the replay counts them),
    // and the frame's line in the recording.
    double beginFrame(double realNow);
    // A comment at the end (the trace's length); nothing is written after it.
    void finish(size_t traceLines);
    // Whether writing failed (the warning was logged once).
    bool failed() const { return failed_; }
    size_t frames() const { return frames_; }

    // Platform: the inner one's, with pause and resume held back for their frame.
    const char* name() const override { return inner_.name(); }
    double now() override { return inner_.now(); }
    void poll(engine::InputFrame& input) override;
    void present(const engine::render::DrawList& list) override { inner_.present(list); }
    void setOrientation(engine::ScreenOrientation o) override { inner_.setOrientation(o); }
    void playSound(int voice, const engine::AudioClip& clip, bool loop, float volume) override {
        inner_.playSound(voice, clip, loop, volume);
    }
    void setSoundVolume(int voice, float volume) override { inner_.setSoundVolume(voice, volume); }
    void stopSound(int voice) override { inner_.stopSound(voice); }
    std::optional<float> measureTextHeight(const engine::render::DrawCommand& text) override {
        return inner_.measureTextHeight(text);
    }
    void pauseSounds() override { inner_.pauseSounds(); }
    void resumeSounds() override { inner_.resumeSounds(); }
    bool saveScreenshot(const std::string& path) override { return inner_.saveScreenshot(path); }

    // Overlay: takes the pointer and the back key, and hands on the frame's event.
    bool consume(engine::InputFrame& input) override;
    void draw(engine::render::DrawList&) override {}

private:
    struct Event {
        enum class Kind { Pointer, Back, Pause, Resume } kind = Kind::Pointer;
        engine::PointerEvent pointer;
        bool input() const { return kind == Kind::Pointer || kind == Kind::Back; }
    };
    void put(const std::string& line, bool overLast);
    void write(const std::string& line) { put(line, false); }
    void rewriteLast(const std::string& line) { put(line, true); }
    void take(engine::PointerEvent e);
    void takeLifecycle(engine::InputFrame& input);
    static std::string lineOf(const Event& e);

    engine::Platform& inner_;
    std::unique_ptr<RecordingOutput> out_;
    double origin_;
    double clock_ = 0;
    bool failed_ = false, finished_ = false;
    bool paused_ = false, pressed_ = false;
    bool cards_ = false;
    const SimulatedHost* host_ = nullptr;
    std::deque<Event> queue_;
    std::optional<Event> release_;  // this frame's event, until it is handed on
    engine::InputFrame early_;      // polled before the frame, for the player's poll
    std::string runStep_;           // the written duration of the step run that ends the file
    size_t runLength_ = 0;
    size_t frames_ = 0;
};

}  // namespace app
