// The game inside its Android host activity: the natives of our Java class (org.mythquiz.MythQuiz) that the
// activity and its game view call, driving the one player (app/player.h) as the desktop loop does.
//
//   onCreate     (UI thread)      the host bridge, the package's assets, the store in the app's files folder
//   onSurface    (render thread)  the surface's size, for the letterbox that touches map through
//   onDrawFrame  (render thread)  one Player::frame at the view's frame time; the very first builds the world
//   onTouch      (render or UI)   a pointer, queued for the next frame
//   onBack       (UI thread)      the back key, queued for the next frame
//   onPause      (UI thread)      the player pauses at once (sounds held, game time stopped), not at a frame
//                                 that a paused view would never run
//   onResume     (UI thread)      queued: the next frame goes on as if no time had passed
//   onDestroy    (UI thread)      the game quits and everything of the activity is let go
//
// One lock keeps the threads apart: the game only ever runs inside one of these calls. None of them throws
// into the VM; a failure is logged and the call returns.
#pragma once

#include <jni.h>

namespace app {
class Player;
}

namespace app::android {

// Binds the natives above to our Java class; false (nothing left pending) when it lacks one of them.
bool registerEntryNatives(JNIEnv* env, jclass type);

// The running activity's player; null before onCreate and after onDestroy. For tests, between two calls.
Player* runningPlayer();

}  // namespace app::android
