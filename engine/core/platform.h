// The small interface that every backend (headless, SDL, web, Android) implements. The engine owns no window,
// no clock and no sound device of its own: it asks the platform for input and real time, hands it the draw
// list of each frame and tells it which sounds to start and stop.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/render/draw_list.h"

namespace engine {

enum class ScreenOrientation : int {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};
// Every orientation's two spellings, in the enum's order: as scene files and reflected fields write it
// ("LandscapeLeft") and as the trace and the scenario language write it ("landscape-left").
struct OrientationNames {
    ScreenOrientation value;
    const char* field;
    const char* trace;
};
inline constexpr std::array<OrientationNames, 6> kOrientationNames{{
    {ScreenOrientation::Unknown, "Unknown", "unknown"},
    {ScreenOrientation::Portrait, "Portrait", "portrait"},
    {ScreenOrientation::PortraitUpsideDown, "PortraitUpsideDown", "portrait-upside-down"},
    {ScreenOrientation::LandscapeLeft, "LandscapeLeft", "landscape-left"},
    {ScreenOrientation::LandscapeRight, "LandscapeRight", "landscape-right"},
    {ScreenOrientation::AutoRotation, "AutoRotation", "auto-rotation"},
}};
// The trace's spelling: "portrait", "landscape-left", "auto-rotation", ...
const char* orientationName(ScreenOrientation o);

struct PointerEvent {
    // Wheel: the mouse wheel turned while the pointer was at `position`; it presses nothing.
    enum class Type { Down, Up, Move, Wheel };
    Type type = Type::Down;
    Vec2 position;  // canvas units, top-left origin, y downward (as in the draw list)
    int pointer = 0;
    float wheel = 0;  // Wheel: notches, positive when turned away from the user (towards what lies above)
};

enum class KeyAction { Back, Screenshot, DebugOverlay };

// What the operating system does to the application as a whole: an Android activity pauses and resumes,
// a browser tab hides and shows again, a desktop window is minimised and restored; closing it quits.
enum class AppEvent { Pause, Resume, Quit };

struct InputFrame {
    std::vector<PointerEvent> pointer;
    std::vector<KeyAction> keys;
    std::vector<AppEvent> lifecycle;  // in the order they happened
    // How the device now stands, as it reports after it turned (a phone asked to turn, or following its
    // sensor); none when nothing turned.
    std::optional<ScreenOrientation> turned;
    bool has(AppEvent e) const {
        for (AppEvent x : lifecycle)
            if (x == e) return true;
        return false;
    }
};

class Platform {
public:
    virtual ~Platform() = default;
    virtual const char* name() const = 0;
    // Seconds of real time since an arbitrary start, monotonic.
    virtual double now() = 0;
    // Collects input and lifecycle events since the last call.
    virtual void poll(InputFrame& input) = 0;
    // Shows one frame.
    virtual void present(const render::DrawList& list) = 0;
    // Whether anyone looks at what present is given. A backend that shows nothing answers false, and the
    // engine then hands it the frame's canvas size and overlays without walking the UI tree for it.
    virtual bool drawsFrames() const { return true; }
    // Turns the window (or the device) to the orientation; AutoRotation keeps the current shape.
    virtual void setOrientation(ScreenOrientation orientation) = 0;
    // The area the canvas is shown in (any unit, only its shape counts), as the canvas lies in it: a backend
    // that draws the canvas turned a quarter gives the area turned. None: the canvas keeps the reference
    // shape (a backend that draws nothing, a run whose pictures must stay as they are).
    virtual std::optional<Vec2> screenSize() const { return std::nullopt; }
    // One voice per audio source: starting a clip on a voice cuts whatever that voice played. Volumes run
    // from 0 (silent) to 1 (the clip as recorded).
    virtual void playSound(int voice, const AudioClip& clip, bool loop, float volume) = 0;
    virtual void setSoundVolume(int voice, float volume) = 0;
    virtual void stopSound(int voice) = 0;
    // The height in canvas units that a text command (its text, font size, width and wrapping) takes when
    // this backend draws it; none where the backend draws no text, and the UI then estimates.
    virtual std::optional<float> measureTextHeight(const render::DrawCommand& text) {
        (void)text;
        return std::nullopt;
    }
    // While the application is paused every voice holds where it is; resuming goes on from there.
    virtual void pauseSounds() = 0;
    virtual void resumeSounds() = 0;
    // Reading a text aloud with the platform's speech engine, in a voice for `language` (a BCP 47 tag such as
    // "zh-CN"). One text at a time: a new one cuts the one being read, stopSpeaking cuts it too. The text
    // comes checked (engine/audio/speech_text.h). canSpeak is false where there is no engine, it failed to
    // start, or it has no voice for the language: the game then offers no reading. Never blocks a frame.
    virtual bool canSpeak(const std::string& language) {
        (void)language;
        return false;
    }
    virtual void speak(const std::string& text, const std::string& language) {
        (void)text;
        (void)language;
    }
    virtual void stopSpeaking() {}
    // Writes the last presented frame as a PNG; false where the backend draws nothing.
    virtual bool saveScreenshot(const std::string& path) {
        (void)path;
        return false;
    }
};

}  // namespace engine

namespace engine::serial {
template <class E>
struct EnumNames;
// Reflected fields read and write the scene files' spelling.
template <>
struct EnumNames<engine::ScreenOrientation> {
    static constexpr std::array<const char*, engine::kOrientationNames.size()> names = [] {
        std::array<const char*, engine::kOrientationNames.size()> out{};
        for (size_t i = 0; i < out.size(); ++i) out[i] = engine::kOrientationNames[i].field;
        return out;
    }();
};
}  // namespace engine::serial
