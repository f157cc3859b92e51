// The game from a content package that is no folder and on a platform without threads, as the Android and
// browser builds run it: every read goes through the package, the duel's jar: URL is served from its
// assets, and the URL reader is done before its first poll.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "app/world.h"
#include "engine/assets/assets.h"
#include "engine/core/engine.h"
#include "engine/host/host_bridge.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "game/ads/host_activity.h"
#include "game/duel/true_false_duel.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/package_content.h"

using testing_support::PackageContent;

TEST(PackagedContentTest, TheGamePlaysFromAPackageWithoutAFolderOrThreads) {
    auto package = PackageContent::of(MYTHQUIZ_SOURCE_DIR "/content");
    std::vector<std::string> logged;
    const int sink = engine::Log::addSink([&](engine::LogLevel l, const std::string& t) {
        if (l != engine::LogLevel::Info || t.rfind("Loading CSV", 0) == 0) logged.push_back(t);
    });
    {
        engine::Random::seed(3);
        platform::headless::HeadlessPlatform screen;
        engine::ScriptedHost host{game::hostActivity()};
        engine::Engine engine;
        app::WorldOptions options;
        options.content = package;
        options.contentRoot = "/nowhere";  // must not be used when the platform gives its content
        options.platform = engine::RuntimePlatform::AndroidDevice;
        std::string error;
        ASSERT_TRUE(app::setupWorld(engine, options, error)) << error;
        engine.setPlatform(&screen);
        engine.setHost(&host);
        ASSERT_TRUE(engine.scenes().loadNow(engine, engine.scenes().indexOf(app::firstScene(engine))));
        ASSERT_TRUE(engine.scenes().loadNow(engine, engine.scenes().indexOf("Game3")));
        engine.tick(1.0 / 60);
        auto* duel = engine.findComponent<game::QuizManager>();
        ASSERT_NE(duel, nullptr);
        duel->initGame();
        engine.tick(1.0 / 60);

        ASSERT_NE(engine.assets().sprite("heart"), nullptr);
        EXPECT_GT(engine.assets().sprite("heart")->width, 0);  // its size read from the package's bytes
        EXPECT_TRUE(engine.assets().textResource("隐私政策清单文本/个人信息收集").has_value());
        engine.setHost(nullptr);
    }
    engine::Log::removeSink(sink);
    engine::Random::reset();

    // The duel read its bank by the device's URL, from the package's own archive.
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged[0],
              "Loading CSV from path: jar:file:///data/app/org.mythquiz/base.apk!/assets/Question/Ques1.csv");
    for (const std::string& l : logged) EXPECT_EQ(l.rfind("Loading CSV", 0), 0u) << "logged: " << l;

    // Everything came from the package, on the one thread the platform has.
    bool bank = false;
    for (const auto& a : package->asked()) {
        EXPECT_EQ(a.thread, std::this_thread::get_id()) << a.path;
        EXPECT_TRUE(package->files.count(a.path)) << "asked for " << a.path;
        bank = bank || a.path == "streaming/Question/Ques1.csv";
    }
    EXPECT_TRUE(bank);
}

// A package that can neither list nor carries its listing finds no asset and says why once.
TEST(PackagedContentTest, APackageWithoutItsListingFindsNothingAndSaysSo) {
    auto package = std::make_shared<PackageContent>();
    package->files["sprites/heart.png"] = "not a png";
    engine::Assets assets;
    assets.setContent(package);
    std::vector<std::string> errors;
    const int sink = engine::Log::addSink([&](engine::LogLevel l, const std::string& t) {
        if (l == engine::LogLevel::Error) errors.push_back(t);
    });
    EXPECT_EQ(assets.sprite("heart"), nullptr);
    engine::Log::removeSink(sink);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("files.txt"), std::string::npos) << errors[0];
}
