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

bool compareHolds(CompareOp op, const engine::serial::Json& left, const engine::serial::Json& right) {
    const std::string ls = engine::serial::formatValue(left), rs = engine::serial::formatValue(right);
    if (op == CompareOp::Contains) return ls.find(rs) != std::string::npos;
    // Three-way first, then the operator reads the sign: one place for both numbers and texts.
    int order;
    double ln, rn;
    if (numberOf(left, ln) && numberOf(right, rn) && !std::isnan(ln) && !std::isnan(rn))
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
