// The desktop's speech engine: libespeak-ng, synthesising into memory (never to a sound device of its own),
// so that what it says plays through the game's mixer like any other sound. The library is one per
// process; every call goes through here, one at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform::sdl::espeak {

struct Samples {
    std::vector<int16_t> mono;  // at `rate` samples a second
    int rate = 0;
};

// Starts the library the first time (its voice data comes from the system: Debian's espeak-ng-data) and
// says whether it has a voice for the language (a BCP 47 tag: "zh-CN" asks for its Mandarin). `why` tells
// what failed. Cheap once started.
bool hasVoice(const std::string& language, std::string& why);

// The text (UTF-8) read in the language's voice. `cancelled` is asked between blocks of samples: once it
// says yes the synthesis stops and what it made so far is dropped. Empty when nothing could be made.
Samples synthesize(const std::string& text, const std::string& language, const std::function<bool()>& cancelled);

}  // namespace platform::sdl::espeak
