// Line breaking of labels (engine/ui/text_layout): Chinese breaks anywhere but around punctuation, Latin
// words stay whole, and the measure is the caller's, so these run without any font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text_layout.h"

namespace {

using engine::ui::breakLines;

// Every code point is 10 wide, so a width of 50 holds five characters.
float codePointWidth(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return static_cast<float>(n * 10);
}

// Closer to a real face: a Chinese character or full-width mark is one em, anything else half of one.
float halfWidthLatin(const std::string& s) {
    float w = 0;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 4;
        w += len >= 3 ? 10 : 5;
        i += len;
    }
    return w;
}

TEST(TextLayout, BreaksLinesAsAReaderExpects) {
    struct Case {
        const char* name;
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"chinese breaks between any characters",
         "恭喜你认出了所有山海经人物!",
         50,
         {"恭喜你认出", "了所有山海", "经人物!"}},
        {"closing punctuation never starts a line, nor one character alone ends it",
         "山海经人物!",
         50,
         {"山海经", "人物!"}},
        {"full-width comma stays with its word", "你好，山海经", 20, {"你", "好，", "山", "海经"}},
        {"full-width question mark and full stop too",
         "雨后有彩虹吗？是的。",
         30,
         {"雨后有", "彩虹", "吗？", "是的。"}},
        {"a lone last character takes the word before it along", "七是双数。", 40, {"七是", "双数。"}},
        {"unless the line above has nothing to give", "“你好”", 20, {"“你", "好”"}},
        {"opening quote never ends a line", "他说“你好”", 30, {"他说", "“你", "好”"}},
        {"numbers and latin words stay whole, no leading space", "时间 60 S", 40, {"时间", "60 S"}},
        {"an ideographic space is a break, not a line start", "山海　经书", 30, {"山海", "经书"}},
        {"a word wider than the line is cut as a last resort", "abcdefgh", 30, {"abc", "def", "gh"}},
        {"newlines are kept, empty lines too", "一\n\n二", 100, {"一", "", "二"}},
        {"what fits stays on one line", "60 S", 100, {"60 S"}},
        {"a broken byte is a character of its own and swallows nothing", "山\xE5海", 20, {"山", "\xE5海"}},
    };
    for (const Case& k : cases) EXPECT_EQ(breakLines(k.text, k.width, codePointWidth), k.lines) << k.name;
}

TEST(TextLayout, MixedTextUsesTheMeasureItIsGiven) {
    // Half-width digits and spaces: "第 12 题" is 10 + 5 + 10 + 5 + 10 = 40 wide.
    EXPECT_EQ(breakLines("第 12 题", 40, halfWidthLatin), (std::vector<std::string>{"第 12 题"}));
    EXPECT_EQ(breakLines("第 12 题", 35, halfWidthLatin), (std::vector<std::string>{"第", "12 题"}));
    EXPECT_EQ(breakLines("第 12 题", 35, codePointWidth), (std::vector<std::string>{"第", "12", "题"}));
    EXPECT_EQ(breakLines("", 40, halfWidthLatin), (std::vector<std::string>{""}));
}

}  // namespace
