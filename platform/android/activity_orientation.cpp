/*
 * Translates an engine orientation into the integer Android expects and passes it to the activity
 * through JNI. requestOrientation returns without a call as soon as the value, the activity, the
 * environment or the method is missing.
 */
#include "platform/android/activity_orientation.h"

#include "engine/log/log.h"

namespace platform::android {

using engine::ScreenOrientation;

std::optional<int> activityOrientation(ScreenOrientation orientation) {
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

void requestOrientation(JavaObject& activity, ScreenOrientation orientation) {
    const std::optional<int> value = activityOrientation(orientation);
    if (!value || !activity) return;
    JNIEnv* env = threadEnv();
    if (!env) return;
    // The signature means one int argument and no result, which is what the CallVoidMethod below
    // passes and expects.
    jmethodID set = activity.method(env, "setRequestedOrientation", "(I)V");
    if (!set) return;
    env->CallVoidMethod(activity.get(), set, static_cast<jint>(*value));
    // JNI allows few calls while a Java exception is pending, so it is taken right after the call
    // and ends as a log line.
    if (auto thrown = takeException(env)) engine::Log::debug("android: setRequestedOrientation: " + *thrown);
}

}  // namespace platform::android
