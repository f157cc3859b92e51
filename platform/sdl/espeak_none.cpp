// A build of the SDL backend without espeak-ng (the NDK's: on Android the system's TextToSpeech reads,
// platform/android/jni_speech.h): no voice for any language, so the game shows no speakers.
#include "platform/sdl/espeak_synth.h"

namespace platform::sdl::espeak {

bool hasVoice(const std::string&, std::string& why) {
    why = "this build has no espeak-ng";
    return false;
}

Samples synthesize(const std::string&, const std::string&, const std::function<bool()>&) { return {}; }

}  // namespace platform::sdl::espeak
