// UTF-8 decoding for the engine's and the game's text work (line breaking, trimming question text).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

constexpr char32_t kReplacement = 0xFFFD;

// The code point that starts at text[i] and its length in bytes. A byte that starts no valid sequence (a
// stray continuation byte, a cut-off or over-long sequence, a surrogate) decodes, one byte long, to the
// replacement character as a UTF-8 decoder gives it, so broken text never swallows the bytes after it.
char32_t decodeAt(std::string_view text, size_t i, size_t& length);

// The text as a message quotes it: whole up to `most` bytes, else its first `most` bytes or fewer (never part
// of a character) and "…".
std::string shortened(std::string_view text, size_t most);

}  // namespace engine::utf8
