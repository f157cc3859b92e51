/*
 * Copies the text code point by code point into a buffer, then trims the spaces at both ends. The
 * verdict stays Empty until something other than a space is left.
 */
#include "engine/audio/speech_text.h"

#include "engine/core/utf8.h"

namespace engine {

SpeechText speechText(std::string_view text) {
    SpeechText out;
    std::string kept;
    kept.reserve(text.size());
    size_t chars = 0;
    for (size_t i = 0; i < text.size();) {
        size_t length = 1;
        const char32_t c = utf8::decodeAt(text, i, length);
        // A replacement character that takes one byte is a broken sequence; one spelt out takes three.
        if (c == utf8::kReplacement && length == 1) {
            out.verdict = SpeechText::Verdict::NotUtf8;
            return out;
        }
        // The loop keeps decoding past the cap without storing anything, so a broken sequence
        // after the 200th code point still refuses the whole text.
        if (chars == kMaxSpeechChars) {
            out.capped = true;
            i += length;
            continue;
        }
        if (c < 0x20 || c == 0x7F)
            kept += ' ';
        else
            kept.append(text.substr(i, length));
        ++chars;
        i += length;
    }
    const size_t first = kept.find_first_not_of(' ');
    if (first == std::string::npos) return out;
    kept.erase(kept.find_last_not_of(' ') + 1);
    kept.erase(0, first);
    out.verdict = SpeechText::Verdict::Ready;
    out.text = std::move(kept);
    return out;
}

}  // namespace engine
