// The screen's orientation as the host activity is asked for it: Activity.setRequestedOrientation with the
// ActivityInfo value of the orientation the game wants. The phone turns, and the surface's new size comes
// back through SDL.
#pragma once

#include <optional>

#include "engine/core/platform.h"
#include "platform/android/java_object.h"

namespace platform::android {

// ActivityInfo's SCREEN_ORIENTATION_* value for an orientation; none for Unknown.
std::optional<int> activityOrientation(engine::ScreenOrientation orientation);

// Asks the activity on the calling thread; an activity that lacks the method or throws is logged (debug) and
// the screen stays as it is.
void requestOrientation(JavaObject& activity, engine::ScreenOrientation orientation);

}  // namespace platform::android
