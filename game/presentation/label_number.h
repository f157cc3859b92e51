// The number a label shows, for presentation pieces that read a game's outcome off its labels: the whole
// number it starts with ("5 S" is 5, "3" is 3); none when it starts with none.
#pragma once

#include <charconv>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/graphics.h"

namespace game::presentation {

inline std::optional<int> numberShown(const std::string& label) {
    int value = 0;
    const auto [end, ec] = std::from_chars(label.data(), label.data() + label.size(), value);
    if (ec != std::errc() || end == label.data()) return std::nullopt;
    return value;
}

// A label's number, 0 where the label is gone or shows none (a score before the first point).
inline int numberOn(const engine::Ref<engine::ui::Text>& label) {
    const auto* text = label.get();
    return text ? numberShown(text->text).value_or(0) : 0;
}

}  // namespace game::presentation
