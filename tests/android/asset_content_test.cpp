// The package's assets as the game's content: paths and jar:file URLs map to asset names, the packaged folder
// is laid out so that those URLs name real entries of the archive, and the game's assets (the listing from
// files.txt, sprites, texts, the duel's bank through the URL reader's thread) come out of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/android/android_game.h"
#include "engine/assets/assets.h"
#include "platform/android/asset_content.h"
#include "platform/posix/folder_content.h"

namespace {

namespace fs = std::filesystem;
using platform::android::AssetContent;

constexpr const char* kArchive = "/data/app/~~x1/org.mythquiz-2/base.apk";

// The package as a test sees it: a folder's assets read through SDL's file streams, and every name asked for.
class RecordingAssets : public platform::android::AssetReader {
public:
    explicit RecordingAssets(std::string folder) : folder_(folder + "/") {}
    bool read(const std::string& name, std::string& bytes, std::string& error) const override {
        {
            std::lock_guard lock(mutex_);
            asked_.push_back(name);
        }
        return folder_.read(name, bytes, error);
    }
    std::vector<std::string> asked() const {
        std::lock_guard lock(mutex_);
        return asked_;
    }

private:
    app::android::SdlAssets folder_;  // SDL's file streams, as on the device
    mutable std::mutex mutex_;
    mutable std::vector<std::string> asked_;
};

struct NameCase {
    const char* path;
    std::optional<std::string> asset;
};

TEST(AssetContentTest, PathsAndPackageUrlsNameAssets) {
    AssetContent content(nullptr, kArchive);
    const std::string url = std::string("jar:file://") + kArchive + "!/assets/";
    const std::vector<NameCase> cases = {
        {"scenes/Init.json", "scenes/Init.json"},
        {"resources/隐私政策清单文本/个人信息收集.txt", "resources/隐私政策清单文本/个人信息收集.txt"},
        {"files.txt", "files.txt"},
        // The packaged-assets folder lies at the top of assets/, where URLs into the package find it.
        {"streaming/Question/Ques1.csv", "Question/Ques1.csv"},
        {"streaming/", std::nullopt},
        {"jar:file:///data/app/other/base.apk!/assets/Question/Ques1.csv", std::nullopt},
        {"jar:file:///elsewhere!/assets/scenes/Init.json", std::nullopt},
        {"/data/data/org.mythquiz/files/mythquiz/prefs.json", std::nullopt},
        {"", std::nullopt},
        {"scenes//Init.json", std::nullopt},
        {"scenes/./Init.json", std::nullopt},
        {"../lib/arm64/libmythquiz.so", std::nullopt},
        {"streaming/../../AndroidManifest.xml", std::nullopt},
        {"scenes\\Init.json", std::nullopt},
    };
    for (const NameCase& c : cases) EXPECT_EQ(content.assetName(c.path), c.asset) << c.path;
    EXPECT_EQ(content.assetName(url + "Question/Ques2.csv"), "Question/Ques2.csv");
    EXPECT_EQ(content.assetName(url + "../classes.dex"), std::nullopt);
    EXPECT_EQ(content.assetName(url), std::nullopt);

    std::string bytes, error;
    EXPECT_FALSE(content.read("../x", bytes, error));
    EXPECT_EQ(error, "\"../x\" is not in the package");
}

// What package_assets.cmake wrote: each content file once, where the asset names say (the privacy lists
// written for the Android app), and the listing; nothing that only the browser page or the desktop's demo
// reads.
TEST(AssetContentTest, ThePackagedFolderHoldsTheContentWhereItsNamesSay) {
    const fs::path content = MYTHQUIZ_SOURCE_DIR "/content";
    const fs::path assets = MYTHQUIZ_TEST_ASSETS;
    AssetContent names(nullptr, kArchive);
    std::set<std::string> expected;
    for (auto& e : fs::recursive_directory_iterator(content)) {
        if (!e.is_regular_file()) continue;
        const std::string rel = e.path().lexically_relative(content).generic_string();
        if (rel.rfind("web/", 0) == 0 || rel == "demo.scn") {
            EXPECT_FALSE(fs::exists(assets / rel)) << rel;
            continue;
        }
        expected.insert(rel);
        const std::optional<std::string> asset = names.assetName(rel);
        ASSERT_TRUE(asset) << rel;
        std::string want, got, error;
        ASSERT_TRUE(platform::posix::readFile(e.path().string(), want, error)) << error;
        ASSERT_TRUE(platform::posix::readFile((assets / *asset).string(), got, error)) << error;
        // The privacy lists are the Android app's own, written from the publisher's file: the desktop's say
        // that there is no SDK and no permission, which is the desktop's truth only.
        if (rel.rfind("resources/隐私政策清单文本/", 0) == 0) {
            EXPECT_EQ(got.find("电脑版"), std::string::npos) << rel;
            EXPECT_NE(got.find("本应用"), std::string::npos) << rel;
            EXPECT_EQ(got.find("【"), std::string::npos) << rel;
            continue;
        }
        EXPECT_EQ(got, want) << rel;
    }
    EXPECT_FALSE(fs::exists(assets / "streaming"));
    EXPECT_TRUE(fs::exists(assets / "Question/Ques1.csv"));

    std::string listing, error;
    ASSERT_TRUE(platform::posix::readFile((assets / "files.txt").string(), listing, error)) << error;
    const std::vector<std::string> lines = engine::splitLines(listing);
    EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()), expected);
    EXPECT_EQ(lines.size(), expected.size());
}

TEST(AssetContentTest, TheGameFindsItsAssetsInThePackage) {
    auto reader = std::make_shared<RecordingAssets>(MYTHQUIZ_TEST_ASSETS);
    auto content = std::make_shared<AssetContent>(reader, kArchive);
    engine::Assets assets;
    assets.setContent(content);
    assets.setPackagedArchive(true);

    // The listing comes from files.txt: the asset manager lists no sub-folders.
    ASSERT_NE(assets.sprite("heart"), nullptr);
    EXPECT_GT(assets.sprite("heart")->width, 0);
    EXPECT_TRUE(assets.textResource("隐私政策清单文本/个人信息收集").has_value());

    // The duel's URL, read on the reader's own thread: the asset manager may be shared between threads.
    const std::string url = assets.streamingAssetsPath() + "/Question/Ques1.csv";
    EXPECT_EQ(url, std::string("jar:file://") + kArchive + "!/assets/Question/Ques1.csv");
    engine::UrlReader read(assets, url);
    while (!read.isDone()) std::this_thread::yield();
    EXPECT_EQ(read.error(), "");
    std::string want, error;
    ASSERT_TRUE(platform::posix::readFile(MYTHQUIZ_SOURCE_DIR "/content/streaming/Question/Ques1.csv", want, error));
    EXPECT_EQ(read.text(), want);

    const std::vector<std::string> asked = reader->asked();
    EXPECT_NE(std::find(asked.begin(), asked.end(), "files.txt"), asked.end());
    EXPECT_NE(std::find(asked.begin(), asked.end(), "Question/Ques1.csv"), asked.end());
    for (const std::string& name : asked) EXPECT_EQ(name.rfind("streaming/", 0), std::string::npos) << name;
}

}  // namespace
