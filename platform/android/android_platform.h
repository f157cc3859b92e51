// PLATFORM      Android: the game's view inside the host activity, driven by the view's render thread
//               (docs/android.md).
//
// IMPLEMENTS    now (the time of the frame being run, as the render thread's frame call gives it), poll (the
//               touches, back presses and pauses and resumes that the activity's threads queued, each in order),
//               present (counts the frame and keeps the canvas size that touches map through), setOrientation
//               (the activity's setRequestedOrientation with the matching ActivityInfo value).
//
// LIMITATIONS   No renderer and no sound yet: frames are not drawn and sounds not heard (each says so once in
//               the log); docs/android.md describes the GLES renderer and the sound device that belong here.
//               Touches map to the canvas through the letterbox of the last presented frame.
//
// DEPENDENCIES  <jni.h>; the engine's platform interface.
#pragma once

#include <jni.h>

#include <mutex>
#include <optional>
#include <vector>

#include "engine/core/platform.h"
#include "platform/android/java_object.h"

namespace platform::android {

class AndroidPlatform : public engine::Platform {
public:
    // `activity` may be null: the orientation then stays where it is.
    AndroidPlatform(JNIEnv* env, jobject activity);

    const char* name() const override { return "android"; }
    double now() override { return now_; }
    void poll(engine::InputFrame& input) override;
    void present(const engine::render::DrawList& list) override;
    void setOrientation(engine::ScreenOrientation orientation) override;
    // The surface, once the activity has given its size.
    std::optional<engine::Vec2> screenSize() const override;
    void playSound(int voice, const engine::AudioClip& clip, bool loop, float volume) override;
    void setSoundVolume(int, float) override {}
    void stopSound(int) override {}
    void pauseSounds() override {}
    void resumeSounds() override {}

    // From the render thread: the time of the frame about to run, and the surface's size in pixels.
    void setFrameTime(double seconds) { now_ = seconds; }
    void setSurfaceSize(int width, int height);

    // From any of the activity's threads, for the next poll. `action` is a MotionEvent action (masked);
    // positions are the surface's pixels.
    void queueTouch(int action, int pointer, float x, float y);
    void queueKey(engine::KeyAction key);
    void queueLifecycle(engine::AppEvent event);

    long presentedFrames() const { return presented_; }

    // ActivityInfo's SCREEN_ORIENTATION_* value for an orientation; none for Unknown.
    static std::optional<int> activityOrientation(engine::ScreenOrientation orientation);

    // MotionEvent's actions, as the activity passes them on.
    enum TouchAction { kDown = 0, kUp = 1, kMove = 2, kCancel = 3, kPointerDown = 5, kPointerUp = 6 };

private:
    struct Touch {
        int action, pointer;
        float x, y;
    };

    JavaObject activity_;
    mutable std::mutex mutex_;  // the queues and the surface size
    std::vector<Touch> touches_;
    std::vector<engine::KeyAction> keys_;
    std::vector<engine::AppEvent> lifecycle_;
    int surfaceWidth_ = 0, surfaceHeight_ = 0;
    // The render thread's own.
    double now_ = 0;
    float canvasWidth_ = 0, canvasHeight_ = 0;
    long presented_ = 0;
    bool saidNoDrawing_ = false, saidNoSound_ = false;
};

}  // namespace platform::android
