// Texts between the game and Java go as UTF-16: whatever the VM's own modified UTF-8 cannot carry (a NUL, a
// character beyond the Basic Multilingual Plane) arrives whole, and broken text arrives as U+FFFD.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/android/jni_text.h"
#include "tests/android/jvm.h"

namespace {

using platform::android::toUtf16;
using platform::android::toUtf8;

struct TextCase {
    std::string utf8;
    std::u16string utf16;
};

TEST(JniTextTest, UnitsBothWays) {
    const std::vector<TextCase> cases = {
        {"Reward", u"Reward"},
        {"宝箱激励", u"宝箱激励"},
        {"🎁", u"\xD83C\xDF81"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(toUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(toUtf8(c.utf16), c.utf8) << c.utf8;
    }
    // Broken on either side: one U+FFFD for each byte that starts nothing, and for a lone surrogate.
    EXPECT_EQ(toUtf16("a\xff\xe5\xae"
                      "b"),
              u"a\uFFFD\uFFFD\uFFFDb");
    EXPECT_EQ(toUtf16("\xc0\x80"), u"\uFFFD\uFFFD") << "an over-long NUL is no NUL";
    EXPECT_EQ(toUtf8(u"x\xD83Cy"), "x\xEF\xBF\xBDy");
    EXPECT_EQ(toUtf8(std::u16string(1, u'\xDF81')), "\xEF\xBF\xBD");
}

class JniTextVmTest : public jvm_test::JvmTest {};

TEST_F(JniTextVmTest, ATextMakesTheRoundTripThroughTheVmWhole) {
    JNIEnv* env = jvm_test::env();
    for (const std::string& text : {std::string("宝箱激励 🎁"), std::string("a\0b", 3), std::string()}) {
        auto java = platform::android::javaString(env, text);
        ASSERT_TRUE(java);
        EXPECT_EQ(env->GetStringLength(java.get()), static_cast<jsize>(toUtf16(text).size()));
        EXPECT_EQ(platform::android::gameString(env, java.get()), text);
    }
    EXPECT_EQ(platform::android::gameString(env, nullptr), "");
}

}  // namespace
