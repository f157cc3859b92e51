// expect's comparisons: numbers as numbers, texts as texts, and a text that only looks like a number to a
// C library parser (a colour in hex) as a text.
#include <gtest/gtest.h>

#include "app/compare.h"

namespace {

using app::CompareOp;
using engine::serial::Json;

// One row of the table: `left op right` must come out as `holds`. The name becomes part of the
// test's name, so it has to be unique in the table and hold nothing but letters, digits and
// underscores.
struct Case {
    const char* name;
    Json left;
    CompareOp op;
    Json right;
    bool holds;
};

class Compare : public ::testing::TestWithParam<Case> {};

TEST_P(Compare, Holds) {
    const Case& c = GetParam();
    EXPECT_EQ(app::compareHolds(c.op, c.left, c.right), c.holds);
}

// Each row settles number or text. "10" > "9" holds only as numbers, since as texts "1" sorts
// before "9". "00E10000" and "00E20000" would both parse to 0 and be equal, so they must stay
// texts.
INSTANTIATE_TEST_SUITE_P(
    Expect, Compare,
    ::testing::Values(Case{"NumbersWithinPrintPrecision", Json(0.30001), CompareOp::Equal, Json("0.3"), true},
                      Case{"NumberAgainstExponent", Json(0.001), CompareOp::Equal, Json("1e-3"), true},
                      Case{"ScoreLabelAsNumber", Json("10"), CompareOp::Greater, Json("9"), true},
                      Case{"ColourWithAnE", Json("874E3200"), CompareOp::Equal, Json("874E3200"), true},
                      Case{"ColoursThatStrtodReadsAsZero", Json("00E10000"), CompareOp::Equal, Json("00E20000"), false},
                      Case{"ColourNotEqual", Json("874E32FF"), CompareOp::NotEqual, Json("874E3200"), true},
                      Case{"HexIsNoNumberInAText", Json("0x10"), CompareOp::Equal, Json("16"), false},
                      Case{"InfinityTextIsText", Json("inf"), CompareOp::Equal, Json("INF"), false},
                      Case{"TextsInOrder", Json("apple"), CompareOp::Less, Json("banana"), true},
                      Case{"BooleansAreTexts", Json(true), CompareOp::Equal, Json("true"), true}),
    [](const auto& info) { return std::string(info.param.name); });

// An optional sign, then digits, and a point only with digits on both sides. The whole text must
// fit, so "1 " fails on its trailing space.
TEST(PlainDecimal, Forms) {
    for (const char* yes : {"0", "-3", "+4", "12.5", "007"}) EXPECT_TRUE(app::plainDecimal(yes)) << yes;
    for (const char* no : {"", "-", "1.", ".5", "1e3", "0x1", "inf", "nan", "1 ", "874E3200"})
        EXPECT_FALSE(app::plainDecimal(no)) << no;
}

}  // namespace
