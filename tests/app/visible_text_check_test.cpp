// What --check finds in the texts a player sees: a 【…】 place a template left, or a note meant for the
// publisher, named by file and line; the shipped content holds none.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/visible_text_check.h"
#include "engine/assets/assets.h"

namespace fs = std::filesystem;

namespace {

const std::string kContent = MYTHQUIZ_SOURCE_DIR "/content";
const std::string kPermissions = "resources/隐私政策清单文本/权限清单.txt";

TEST(VisibleTextCheck, FindsPlacesToFillInAndNotesToThePublisher) {
    struct Case {
        std::string line, found;
    };
    const std::vector<Case> cases = {
        {"如有疑问，请联系发布方：【联系方式】", "a place left to fill in: 【联系方式】"},
        {"1.【SDK名称】", "a place left to fill in: 【SDK名称】"},
        {"使用目的：【如：按设备展示合适的广告", "a place left to fill in: 【如：按设备展示合适的广告"},
        {"发布方须在上架前，为应用实际接入的每一个SDK填写一项。", "a note to the publisher: 发布方须"},
        {"发布方须按应用实际申请的权限核对并删改本清单。", "a note to the publisher: 发布方须"},
        {"（格式同上，每个SDK一项）", "a note to the publisher: 格式同上"},
        {"如有疑问，请联系山海经小问答开发组。", ""},
        {"游戏本身不收集任何个人信息。", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(app::templateLeftover(c.line), c.found) << c.line;
}

TEST(VisibleTextCheck, TheShippedTextsHoldNoLeftover) {
    const std::vector<std::string> problems = app::findTemplateLeftovers(kContent);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// A copy of the content with one placeholder put back into a list and a note into a scene's text.
TEST(VisibleTextCheck, CheckFailsOnACopyWithALeftoverAndNamesItsFileAndLine) {
    const fs::path copy = fs::path(::testing::TempDir()) / "visible_text_check_content";
    fs::remove_all(copy);
    fs::copy(kContent, copy, fs::copy_options::recursive);
    std::vector<std::string> lines;
    {
        std::ifstream in(copy / kPermissions);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    ASSERT_GE(lines.size(), 3u);
    lines[2] += "【联系方式】";
    {
        std::ofstream out(copy / kPermissions, std::ios::binary);
        for (const std::string& line : lines) out << line << "\n";
    }
    EXPECT_EQ(app::findTemplateLeftovers(copy.string()),
              std::vector<std::string>{kPermissions + ":3: a place left to fill in: 【联系方式】"});

    testing::internal::CaptureStderr();
    const int status = app::runCheck(copy.string());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_NE(said.find(kPermissions + ":3: a place left to fill in: 【联系方式】"), std::string::npos) << said;
    fs::remove_all(copy);
}

}  // namespace
