/*
 * Turns colours into hex text and back; channels pass through whole bytes, so a round trip can
 * shift a value slightly.
 */
#include "engine/core/math.h"

#include <cstdio>

namespace engine {

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<Color> Color::parseHtml(std::string_view text) {
    if (text.empty() || text[0] != '#') return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    int bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < text.size(); i += 2) {
        int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // Each pair fills one channel: "80" at i = 2 gives 8 * 16 + 0 = 128 for green. With six
        // digits alpha keeps its 255.
        bytes[i / 2] = hi * 16 + lo;
    }
    return Color::rgb255(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::string Color::toHex() const {
    // Clamping first keeps a channel such as 1.5 at FF, within its two digits.
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char buf[9];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    return buf;
}

}  // namespace engine
