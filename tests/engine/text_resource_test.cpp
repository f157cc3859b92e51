// Text resources read as text: the same lines whatever line ends and byte-order mark an editor saved, and
// from a folder of their own when one is set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "platform/posix/folder_content.h"

namespace {

namespace fs = std::filesystem;

TEST(TextResourceTest, LineEndsBecomeLineFeedsAndAByteOrderMarkGoes) {
    const fs::path dir = fs::temp_directory_path() / ("mythquiz_text_" + std::to_string(::getpid()));
    fs::create_directories(dir / "lists");
    struct Case {
        const char* name;
        std::string bytes, text;
    };
    const std::vector<Case> cases = {
        {"lf", "清单\n\n一行\n", "清单\n\n一行\n"},
        {"crlf", "清单\r\n\r\n一行\r\n", "清单\n\n一行\n"},
        {"cr", "清单\r\r一行", "清单\n\n一行"},
        {"bom", "\xEF\xBB\xBF清单\r\n一行", "清单\n一行"},
        {"empty", "", ""},
    };
    for (const Case& c : cases)
        std::ofstream(dir / "lists" / (std::string(c.name) + ".txt"), std::ios::binary) << c.bytes;
    engine::Assets assets;
    // The game's content elsewhere; the resources from a folder of their own.
    assets.setContent(std::make_shared<platform::posix::FolderContent>(MYTHQUIZ_SOURCE_DIR "/content"));
    assets.setResourcesFolder(dir.string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto text = assets.textResource(std::string("lists/") + c.name);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, c.text);
    }
    EXPECT_FALSE(assets.textResource("lists/none").has_value());
    fs::remove_all(dir);
}

}  // namespace
