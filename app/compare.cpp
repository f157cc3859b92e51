#include "app/compare.h"

#include <cmath>
#include <cstdlib>

namespace app {

namespace {

struct OpName {
    CompareOp op;
    std::string_view word;
};
constexpr OpName kOps[] = {
    {CompareOp::Equal, "=="},          {CompareOp::NotEqual, "!="}, {CompareOp::Less, "<"},
    {CompareOp::LessOrEqual, "<="},    {CompareOp::Greater, ">"},   {CompareOp::GreaterOrEqual, ">="},
    {CompareOp::Contains, "contains"},
};

// Printed values carry four decimals, so numbers that print alike compare equal.
constexpr double kNumberTolerance = 1e-4;

}  // namespace

const std::vector<std::string_view>& compareOpWords() {
    static const std::vector<std::string_view> words = [] {
        std::vector<std::string_view> out;
        for (auto& o : kOps) out.push_back(o.word);
        return out;
    }();
    return words;
}

std::optional<CompareOp> compareOp(std::string_view word) {
    for (auto& o : kOps)
        if (o.word == word) return o.op;
    return std::nullopt;
}

bool numberOf(const engine::serial::Json& value, double& out) {
    if (value.is_boolean()) return false;
    if (value.is_number()) return out = value.get<double>(), true;
    if (!value.is_string()) return false;
    const auto& s = value.get_ref<const std::string&>();
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == 0;
}

bool plainDecimal(std::string_view s) {
    size_t i = s.empty() || (s[0] != '-' && s[0] != '+') ? 0 : 1;
    const size_t digitsFrom = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    if (i == digitsFrom) return false;
    if (i < s.size() && s[i] == '.') {
        const size_t fractionFrom = ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        if (i == fractionFrom) return false;
    }
    return i == s.size();
}

namespace {

// A value read from the game counts as a number when it is one, or a text written as a plain decimal (a
// score label's "5"). A text such as a colour "874E3200" or "00E10000" only looks like a number to strtod.
bool gameNumber(const engine::serial::Json& value, double& out) {
    if (value.is_string() && !plainDecimal(value.get_ref<const std::string&>())) return false;
    return numberOf(value, out);
}

}  // namespace

bool compareHolds(CompareOp op, const engine::serial::Json& left, const engine::serial::Json& right) {
    const std::string ls = engine::serial::formatValue(left), rs = engine::serial::formatValue(right);
    if (op == CompareOp::Contains) return ls.find(rs) != std::string::npos;
    // Three-way first, then the operator reads the sign: one place for both numbers and texts.
    int order;
    double ln, rn;
    // The script's side may write a number any way strtod reads it, but only against a value that is a number.
    const bool rightNumber = left.is_number() ? numberOf(right, rn) : gameNumber(right, rn);
    if (gameNumber(left, ln) && rightNumber && std::isfinite(ln) && std::isfinite(rn))
        order = ln == rn || std::fabs(ln - rn) <= kNumberTolerance ? 0 : (ln < rn ? -1 : 1);
    else
        order = ls.compare(rs) < 0 ? -1 : (ls == rs ? 0 : 1);
    switch (op) {
        case CompareOp::Equal:
            return order == 0;
        case CompareOp::NotEqual:
            return order != 0;
        case CompareOp::Less:
            return order < 0;
        case CompareOp::LessOrEqual:
            return order <= 0;
        case CompareOp::Greater:
            return order > 0;
        case CompareOp::GreaterOrEqual:
            return order >= 0;
        case CompareOp::Contains:
            break;
    }
    return false;
}

}  // namespace app
