// The comparisons of `expect ADDR OP VALUE`, written once: numbers compare as numbers (within 1e-4, the
// precision values are printed with), everything else as the text the trace prints.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/fields.h"

namespace app {

enum class CompareOp { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, Contains };

// The operators as a scenario writes them ("==", "!=", "<", "<=", ">", ">=", "contains").
const std::vector<std::string_view>& compareOpWords();
std::optional<CompareOp> compareOp(std::string_view word);

// Whether `left OP right` holds; each side's text is the value as the trace prints it.
bool compareHolds(CompareOp op, const engine::serial::Json& left, const engine::serial::Json& right);

// A number from a value: a JSON number, or a text that is one whole number (booleans are not numbers).
bool numberOf(const engine::serial::Json& value, double& out);
// Whether a text is a decimal written plainly: an optional sign, digits, optionally a point and more digits.
bool plainDecimal(std::string_view text);

}  // namespace app
