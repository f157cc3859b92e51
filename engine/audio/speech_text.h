// What may be handed to a speech engine. Texts come from labels, files and scenarios: a text that is not
// valid UTF-8 is refused whole (a speech engine fed broken bytes reads noise or stops), control characters
// (a label's line breaks) become spaces, white space at either end goes, and a text longer than
// kMaxSpeechChars code points keeps its beginning and drops the rest, so one tap never ties the voice up
// for minutes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr size_t kMaxSpeechChars = 200;

struct SpeechText {
    enum class Verdict { Ready, Empty, NotUtf8 };
    Verdict verdict = Verdict::Empty;
    std::string text;  // what to read when Ready
    bool capped = false;
};

SpeechText speechText(std::string_view text);

}  // namespace engine
