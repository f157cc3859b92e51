// Packaged content: lines of a file, text resources, and the URL reader into the packaged folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/assets.h"
#include "platform/posix/folder_content.h"

namespace fs = std::filesystem;
using namespace engine;

// Each text is split twice, into strings and into views, and both must give the same lines. \n, \r
// and \r\n end a line alike, a mark at the very start is dropped, and a line end that closes the
// text adds no empty line after it.
TEST(AssetsTest, SplitLinesHandlesEveryLineEnd) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // In "a\r\r\nb" the first \r ends a, the \r\n after it ends one empty line, and b is what
    // remains.
    const Case cases[] = {
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"\xEF\xBB\xBF"
         "题目,是\n\n",
         {"题目,是", ""}},
        {"", {}},
        {"last line without end", {"last line without end"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"\n\n", {"", ""}},
        {"\r", {""}},
        {"a\n\r\nb\r", {"a", "", "b"}},
        {"\xEF\xBB\xBF", {}},
        {"x\xEF\xBB\xBF\ny", {"x\xEF\xBB\xBF", "y"}},  // a mark inside the text is text
    };
    for (const auto& c : cases) {
        EXPECT_EQ(splitLines(c.text), c.lines) << c.text;
        // The views (what the question bank keeps) are the same lines.
        const auto views = splitLineViews(c.text);
        EXPECT_EQ(std::vector<std::string>(views.begin(), views.end()), c.lines) << c.text;
    }
}

TEST(AssetsTest, UrlReaderReadsThePackagedFolderInTheBackground) {
    // mkdtemp writes the generated name over the X characters, so the pattern must be a writable
    // array.
    char pattern[] = "/tmp/mythquiz-assets-XXXXXX";
    const fs::path root = ::mkdtemp(pattern);
    fs::create_directories(root / "streaming/Question");
    // The temporary stream closes at the end of this statement, so the row is in the file before a
    // reader opens it.
    std::ofstream(root / "streaming/Question/Ques1.csv", std::ios::binary) << "天是蓝的,是,对,错\r\n";
    Assets assets;
    assets.setContent(std::make_shared<platform::posix::FolderContent>(root.string()));
    assets.setPackagedArchive(true);
    // Asked for after setPackagedArchive(true): the path then has the archive form, with
    // "!/assets" between the archive and its entries.
    const std::string base = assets.streamingAssetsPath();
    EXPECT_EQ(base.rfind("jar:file://", 0), 0u);
    EXPECT_NE(base.find("!/assets"), std::string::npos);

    UrlReader reader(assets, base + "/Question/Ques1.csv");
    while (!reader.isDone()) std::this_thread::yield();
    EXPECT_TRUE(reader.error().empty()) << reader.error();
    EXPECT_EQ(splitLines(reader.text()), (std::vector<std::string>{"天是蓝的,是,对,错"}));

    UrlReader missing(assets, base + "/Question/Nope.csv");
    UrlReader escape(assets, base + "/../../etc/passwd");
    while (!missing.isDone() || !escape.isDone()) std::this_thread::yield();
    EXPECT_FALSE(missing.error().empty());
    EXPECT_FALSE(escape.error().empty());  // never outside the packaged folder

    // root is absolute, so this URL names the file on disk directly, without the archive part.
    UrlReader plain(assets, "file://" + (root / "streaming/Question/Ques1.csv").string());
    while (!plain.isDone()) std::this_thread::yield();
    EXPECT_TRUE(plain.error().empty());
    fs::remove_all(root);
}

TEST(AssetsTest, TextResourcesByPath) {
    Assets assets;
    assets.setContent(std::make_shared<platform::posix::FolderContent>(MYTHQUIZ_SOURCE_DIR "/content"));
    auto text = assets.textResource("隐私政策清单文本/个人信息收集");
    // Stops the test here when there is no text, because the next line dereferences the optional.
    ASSERT_TRUE(text.has_value());
    EXPECT_FALSE(text->empty());
    EXPECT_FALSE(assets.textResource("隐私政策清单文本/none").has_value());
    EXPECT_FALSE(assets.textResource("../scenes/build").has_value());
    ASSERT_NE(assets.sprite("heart"), nullptr);
    EXPECT_GT(assets.sprite("heart")->width, 0);
    EXPECT_EQ(assets.sprite("no_such_sprite"), nullptr);
}
