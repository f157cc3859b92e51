// Content files as the desktop reads them: only regular files, each up to its kind's limit. A FIFO, a
// device, a folder or a file too large is refused at once with one error naming it; none is waited on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/assets/content_limits.h"
#include "platform/posix/folder_content.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

TEST(FolderContentTest, OnlyRegularFilesUpToTheirKindsLimitAreRead) {
    testing_support::TempDir dir("mythquiz-content");
    const fs::path root = dir.path;
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "streaming/Question");
    std::ofstream(root / "scenes/Init.json") << R"({"nodes": []})";
    ASSERT_EQ(::mkfifo((root / "scenes/Fifo.json").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((root / "streaming/Question/Ques1.csv").c_str(), 0644), 0);
    fs::create_directory(root / "scenes/Folder.json");
    fs::create_symlink("/dev/zero", root / "scenes/Device.json");
    // Sparse: as large as the limit says, taking no room on the disk.
    const auto sized = [&](const fs::path& p, uintmax_t size) {
        std::ofstream(root / p) << "";
        fs::resize_file(root / p, size);
    };
    const size_t sceneLimit = engine::contentLimit("x.json").most;
    sized("scenes/Large.json", sceneLimit + 1);
    sized("scenes/Largest.json", sceneLimit);
    sized("streaming/Question/Large.csv", engine::contentLimit("x.csv").most + 1);

    struct Case {
        const char* path;
        const char* error;  // empty: read
    };
    const std::vector<Case> cases = {
        {"scenes/Init.json", ""},
        {"scenes/Largest.json", ""},
        {"scenes/Fifo.json", "scenes/Fifo.json\" is a FIFO, not a file"},
        {"streaming/Question/Ques1.csv", "Ques1.csv\" is a FIFO, not a file"},
        {"scenes/Folder.json", "scenes/Folder.json\" is a folder, not a file"},
        {"scenes/Device.json", "scenes/Device.json\" is a device, not a file"},
        {"scenes/Large.json", "scenes/Large.json\" is 16777217 bytes, more than a scene may be (16777216)"},
        {"streaming/Question/Large.csv", "Large.csv\" is 67108865 bytes, more than a question bank may be (67108864)"},
        {"scenes/Missing.json", "Could not find file \""},
    };
    platform::posix::FolderContent content(root.string());
    for (const Case& c : cases) {
        std::string bytes, error;
        const bool ok = content.read(c.path, bytes, error);
        EXPECT_EQ(ok, *c.error == 0) << c.path << ": " << error;
        if (*c.error) {
            EXPECT_NE(error.find(c.error), std::string::npos) << c.path << ": " << error;
        }
        // The same through a full path, as the desktop's fixtures are named.
        std::string again;
        EXPECT_EQ(content.read((root / c.path).string(), bytes, again), ok) << c.path;
    }
}
