// The host's call-backs on their way in. The host activity calls the native `sendMessage(node, method, arg)`
// of our Java class on any of its threads, at any time; the message goes to the message router of the game
// that runs, which delivers it on the game's thread at its next frame, to a declared handler only
// (engine/host/message_router.h). What arrives while no game is connected (the activity is up but the game's
// first frame has not come yet) waits, in order, for the next router connected; reset() drops what waits when
// a new activity begins.
#pragma once

#include <jni.h>

#include <cstddef>
#include <string>

namespace engine {
class MessageRouter;
}

namespace platform::android {

// Our Java class, which declares the natives (platform/android/java/org/mythquiz/MythQuiz.java).
inline constexpr const char* kJavaClass = "org/mythquiz/MythQuiz";

class HostInbox {
public:
    static void send(std::string node, std::string method, std::string arg);
    // The router that takes messages from now on; what waited goes to it first.
    static void connect(engine::MessageRouter* router);
    // Stops using `router` if it is the one connected; later messages wait.
    static void disconnect(engine::MessageRouter* router);
    static void reset();
    static size_t waiting();
};

// Binds `sendMessage` of our Java class to the inbox. False (nothing left pending) when the class lacks it.
bool registerHostNatives(JNIEnv* env, jclass type);

}  // namespace platform::android
