/*
 * Carries input from the activity's threads to the render thread, and orientation requests the
 * other way. The queue methods append under mutex_; poll drains the queues into the engine's
 * InputFrame and turns surface pixels into canvas positions. That conversion needs the canvas size
 * present stored from the latest draw list, so the order of present and poll decides which canvas
 * a touch is mapped to.
 */
#include "platform/android/android_platform.h"

#include "engine/log/log.h"
#include "engine/render/letterbox.h"

namespace platform::android {

using engine::PointerEvent;
using engine::ScreenOrientation;

AndroidPlatform::AndroidPlatform(JNIEnv* env, jobject activity) : activity_(env, activity) {}

void AndroidPlatform::setSurfaceSize(int width, int height) {
    std::lock_guard lock(mutex_);
    surfaceWidth_ = width;
    surfaceHeight_ = height;
}

std::optional<engine::Vec2> AndroidPlatform::screenSize() const {
    // The lock keeps width and height a pair from the same setSurfaceSize call. Both start at
    // zero, which reads as no size yet.
    std::lock_guard lock(mutex_);
    if (surfaceWidth_ <= 0 || surfaceHeight_ <= 0) return std::nullopt;
    return engine::Vec2{static_cast<float>(surfaceWidth_), static_cast<float>(surfaceHeight_)};
}

// Stores raw surface pixels. Conversion waits for poll because the canvas size belongs to the
// render thread and is not guarded by mutex_.
void AndroidPlatform::queueTouch(int action, int pointer, float x, float y) {
    std::lock_guard lock(mutex_);
    touches_.push_back({action, pointer, x, y});
}

void AndroidPlatform::queueKey(engine::KeyAction key) {
    std::lock_guard lock(mutex_);
    keys_.push_back(key);
}

void AndroidPlatform::queueLifecycle(engine::AppEvent event) {
    std::lock_guard lock(mutex_);
    lifecycle_.push_back(event);
}

void AndroidPlatform::poll(engine::InputFrame& input) {
    std::vector<Touch> touches;
    int width = 0, height = 0;
    {
        std::lock_guard lock(mutex_);
        // The swap takes the whole batch and leaves an empty queue, so the conversion below runs
        // without the lock and does not hold up the activity's threads. A touch queued after this
        // point waits for the next poll.
        touches.swap(touches_);
        for (engine::KeyAction k : keys_) input.keys.push_back(k);
        keys_.clear();
        for (engine::AppEvent e : lifecycle_) input.lifecycle.push_back(e);
        lifecycle_.clear();
        width = surfaceWidth_;
        height = surfaceHeight_;
    }
    const auto box = engine::render::Letterbox::fit(static_cast<float>(width), static_cast<float>(height), canvasWidth_,
                                                    canvasHeight_);
    for (const Touch& t : touches) {
        PointerEvent e;
        e.pointer = t.pointer;
        e.position = box.toCanvas(t.x, t.y);
        switch (t.action) {
            // The first finger and later ones arrive as different actions but become the same
            // event type; e.pointer tells the fingers apart.
            case kDown:
            case kPointerDown:
                e.type = PointerEvent::Type::Down;
                break;
            case kUp:
            case kPointerUp:
                e.type = PointerEvent::Type::Up;
                break;
            case kMove:
                e.type = PointerEvent::Type::Move;
                break;
            case kCancel:
                // The system took the gesture (a swipe from the edge): the finger leaves nowhere, so nothing
                // it pressed is clicked.
                e.type = PointerEvent::Type::Up;
                e.position = {-1e6f, -1e6f};
                break;
            default:
                // Skips the push below, so an action without a case, such as 4, produces no event
                // instead of one with a type nobody set.
                continue;
        }
        input.pointer.push_back(e);
    }
}

void AndroidPlatform::present(const engine::render::DrawList& list) {
    ++presented_;
    canvasWidth_ = list.canvasWidth;
    canvasHeight_ = list.canvasHeight;
    // The flag limits the warning to the first frame; the count and canvas size above are still
    // updated on every call.
    if (!saidNoDrawing_) {
        saidNoDrawing_ = true;
        engine::Log::warn("android: this build has no renderer; frames run but are not drawn");
    }
}

std::optional<int> AndroidPlatform::activityOrientation(ScreenOrientation orientation) {
    switch (orientation) {
        case ScreenOrientation::Portrait:
            return 1;  // SCREEN_ORIENTATION_PORTRAIT
        case ScreenOrientation::PortraitUpsideDown:
            return 9;  // SCREEN_ORIENTATION_REVERSE_PORTRAIT
        case ScreenOrientation::LandscapeLeft:
            return 0;  // SCREEN_ORIENTATION_LANDSCAPE: turned left, the top of the device on the left
        case ScreenOrientation::LandscapeRight:
            return 8;  // SCREEN_ORIENTATION_REVERSE_LANDSCAPE
        case ScreenOrientation::AutoRotation:
            return 13;  // SCREEN_ORIENTATION_FULL_USER: follows the sensor unless the user locked rotation
        case ScreenOrientation::Unknown:
            break;
    }
    return std::nullopt;
}

// Unknown has no value and a null activity cannot be asked, so both return before any JNI work.
void AndroidPlatform::setOrientation(ScreenOrientation orientation) {
    const std::optional<int> value = activityOrientation(orientation);
    if (!value || !activity_) return;
    JNIEnv* env = threadEnv();
    if (!env) return;
    jmethodID set = activity_.method(env, "setRequestedOrientation", "(I)V");
    if (!set) return;
    env->CallVoidMethod(activity_.get(), set, static_cast<jint>(*value));
    // Takes the exception the Java method may have thrown, so that it is not left pending for the
    // next JNI call on this thread.
    if (auto thrown = takeException(env)) engine::Log::debug("android: setRequestedOrientation: " + *thrown);
}

void AndroidPlatform::playSound(int, const engine::AudioClip& clip, bool, float) {
    // Only the first call gets past this line, so the warning names the first clip alone.
    if (saidNoSound_) return;
    saidNoSound_ = true;
    engine::Log::warn("android: this build has no sound; " + clip.name + " and every later sound are not heard");
}

}  // namespace platform::android
