/*
 * Decodes UTF-8 one code point at a time, refusing malformed sequences, and shortens text without
 * splitting a character.
 */
#include "engine/core/utf8.h"

namespace engine::utf8 {

char32_t decodeAt(std::string_view text, size_t i, size_t& length) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = b(i);
    // Stays 1 on every refusal, so a caller stepping by it skips a single bad byte.
    length = 1;
    if (lead < 0x80) return lead;
    const size_t n = (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > text.size()) return kReplacement;
    char32_t c = n == 2 ? (lead & 0x1F) : n == 3 ? (lead & 0x0F) : (lead & 0x07);
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return kReplacement;
        c = (c << 6) | (b(i + k) & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, surrogates and values past Unicode's end: C0 80 gives 0, below 0x80.
    if (c < kSmallest[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
    length = n;
    return c;
}

std::string shortened(std::string_view text, size_t most) {
    if (text.size() <= most) return std::string(text);
    size_t cut = most;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    // The ellipsis is added beyond the limit, so the result can exceed `most` bytes.
    return std::string(text.substr(0, cut)) + "…";
}

}  // namespace engine::utf8
