// The platform-bound decorations read one store platform: the loading image's colour and the OPPO-only node,
// side by side for every answer the host can give, and what each does without an ad service.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/world.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/host/host_bridge.h"
#include "engine/log/log.h"
#include "engine/serial/scene_loader.h"
#include "engine/ui/graphics.h"
#include "game/ads/host_activity.h"
#include "game/presentation/oppo_only.h"
#include "platform/headless/headless_platform.h"

namespace {

// Each test builds its own small world, with a headless screen and a scripted host whose
// platformName stands for the store, so no state passes from one case to the next. A test then
// loads a fixture scene and runs a few frames, or makes its node by hand or from inline JSON.
// Results are read from node state, the loader's error text and the captured log lines.
const std::string kFixtures = MYTHQUIZ_TEST_DIR "/scenarios/decor/";

class DecorWorld {
public:
    explicit DecorWorld(std::optional<std::string> platformName) {
        std::string error;
        EXPECT_TRUE(app::setupWorld(engine, {}, error)) << error;
        engine.setPlatform(&screen);
        host.setField("platformName", std::move(platformName));
        engine.setHost(&host);
        // Added last, so messages from the setup above are not captured. The callback holds this,
        // so the sink must be removed before the world goes away.
        sink_ = engine::Log::addSink([this](engine::LogLevel, const std::string& text) { log.push_back(text); });
    }
    // Runs before any member is destroyed. The log vector goes before the engine does, so a sink
    // left in place could write to a dead vector during engine teardown.
    ~DecorWorld() {
        engine::Log::removeSink(sink_);
        engine.setHost(nullptr);
    }
    void start(const std::string& fixture) {
        const int index = engine.scenes().addScene({fixture, kFixtures + fixture + ".json"});
        ASSERT_TRUE(engine.scenes().loadNow(engine, index));
        for (int i = 0; i < 3; ++i) engine.tick(1.0 / 60);
    }
    // Matches a whole message exactly, at any log level, since the sink drops the level.
    bool logged(const std::string& text) const {
        for (auto& l : log)
            if (l == text) return true;
        return false;
    }

    // Declared before the engine, so screen and host outlive it: members are destroyed in reverse
    // order.
    platform::headless::HeadlessPlatform screen;
    engine::ScriptedHost host{game::hostActivity()};
    engine::Engine engine;
    std::vector<std::string> log;

private:
    int sink_ = 0;
};

struct StoreCase {
    std::optional<std::string> platformName;
    const char* loadingColor;  // with the construction colours
    bool oppoNodeShown;
    // GoogleTest calls this to name a failing case. The quotes keep an empty name apart from a
    // missing one.
    friend void PrintTo(const StoreCase& c, std::ostream* os) {
        *os << (c.platformName ? '"' + *c.platformName + '"' : std::string("no platformName"));
    }
};

class DecorationsByStore : public ::testing::TestWithParam<StoreCase> {};

TEST_P(DecorationsByStore, LoadingColourAndOppoNode) {
    const StoreCase& c = GetParam();
    {
        DecorWorld w(c.platformName);
        w.start("loading");
        EXPECT_EQ(w.engine.findNode("/Canvas/Loading")->getComponent<engine::ui::Image>()->color.toHex(),
                  c.loadingColor);
    }
    {
        DecorWorld w(c.platformName);
        w.start("plat");
        EXPECT_EQ(w.engine.findNode("/OppoOnly")->activeSelf(), c.oppoNodeShown);
        // The message is expected exactly when the node is hidden: "MI" gives hidden and logged,
        // "OPPO" gives shown and not logged.
        EXPECT_EQ(w.logged("成功设置"), !c.oppoNodeShown);
    }
}

INSTANTIATE_TEST_SUITE_P(Decor, DecorationsByStore,
                         ::testing::Values(StoreCase{"MI", "000000FF", false}, StoreCase{"VIVO", "FFFFFFFF", false},
                                           StoreCase{"OPPO", "FFFFFFFF", true},
                                           // an unknown or misspelt store is VIVO
                                           StoreCase{"oppo", "FFFFFFFF", false},
                                           StoreCase{std::nullopt, "FFFFFFFF", false}));

TEST(Plat, ANodeAlreadyDestroyedIsReportedAndLeftAlone) {
    DecorWorld w("VIVO");
    w.start("plat");
    engine::Node* n = w.engine.createNode("Late");
    auto* p = n->addComponent<game::plat>();
    // Its first frame comes after the node was destroyed in the same frame (the engine would not call it).
    w.engine.destroy(n);
    p->Start();
    EXPECT_TRUE(w.logged("获取不到游戏对象"));
    // Nothing is checked after this frame; it shows that the engine can finish the destroy after
    // Start has run.
    w.engine.tick(1.0 / 60);
}

TEST(HideLoadingImage, ASceneThatGivesItNoImageIsRefused) {
    DecorWorld w("MI");
    std::string error;
    w.engine.beginBuild();
    const bool ok = engine::serial::loadSceneText(
        w.engine, R"({"nodes": [{"name": "Cover", "components": [{"type": "HideLoadingImage"}]}]})", "cover.json",
        error);
    // The build is closed whether or not loading succeeded, so the result is kept in ok and
    // checked afterwards.
    w.engine.endBuild();
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, "cover.json: /Cover: HideLoadingImage: needs an Image on its own node");
}

}  // namespace
