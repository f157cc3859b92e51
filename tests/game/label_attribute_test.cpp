// Display labels for the development tools: a label set through LabelAttribute shows in the debug overlay's
// field lines, while scenes, scenarios and the reflection's lookups still know the field only by its name.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/debug_overlay.h"
#include "app/world.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/serial/fields.h"
#include "engine/serial/registry.h"
#include "engine/serial/scene_loader.h"
#include "game/presentation/label_attribute.h"

namespace {

static_assert(std::string_view(game::LabelAttribute("开始时显示").Name()) == "开始时显示");

// Settings in the style of the chest module's: labelled, a header over some, one left plain.
class Settings : public engine::Component {
    MQ_COMPONENT(Settings)
public:
    bool showOnStart = true;
    int rewardCount = 3;
    float coolDown = 30;
    void fields(engine::serial::Fields& f) override {
        f.field("showOnStart", showOnStart, game::LabelAttribute("开始时显示"));
        f.field("rewardCount", rewardCount, {.header = "奖励", .label = game::LabelAttribute("奖励次数")});
        f.field("coolDown", coolDown);
    }
};

struct Loaded {
    engine::Engine engine;
    bool ok = false;
    std::string error;
    explicit Loaded(const std::string& components) {
        app::registerAllComponents();
        auto& registry = engine::serial::ComponentRegistry::global();
        if (!registry.has("Settings")) registry.add<Settings>();
        engine.beginBuild();
        ok = engine::serial::loadSceneText(
            engine, R"({"nodes": [{"name": "Chest", "components": [)" + components + "]}]}", "chest.json", error);
        engine.endBuild();
        for (auto& root : engine.sceneRoots()) engine.wake(*root);
    }
};

TEST(LabelAttribute, TheOverlayShowsTheLabelBesideTheName) {
    Loaded l(R"({"type": "Settings", "rewardCount": 5})");
    ASSERT_TRUE(l.ok) << l.error;
    app::DebugOverlay overlay(l.engine);
    overlay.select(l.engine.findNode("/Chest"));
    ASSERT_NE(dynamic_cast<Settings*>(overlay.selectedComponent()), nullptr);
    EXPECT_EQ(overlay.fieldLines(), (std::vector<std::string>{"  开始时显示 (showOnStart) = true", "[奖励]",
                                                              "  奖励次数 (rewardCount) = 5", "  coolDown = 30"}));
}

TEST(LabelAttribute, NothingButTheToolsReadsIt) {
    // A scene sets the field by its name; the label is no second name for it.
    Loaded byName(R"({"type": "Settings", "showOnStart": false})");
    ASSERT_TRUE(byName.ok) << byName.error;
    EXPECT_FALSE(byName.engine.findComponent<Settings>()->showOnStart);

    Loaded byLabel(R"({"type": "Settings", "开始时显示": false})");
    EXPECT_FALSE(byLabel.ok);
    EXPECT_EQ(byLabel.error, "chest.json: /Chest: Settings.开始时显示: unknown field");

    Settings s;
    const engine::serial::Fields f = engine::serial::reflect(s);
    EXPECT_EQ(f.find("开始时显示"), nullptr);
    ASSERT_NE(f.find("showOnStart"), nullptr);
    EXPECT_STREQ(f.find("showOnStart")->meta.label, "开始时显示");
    EXPECT_EQ(f.find("showOnStart")->meta.header, nullptr);
    EXPECT_FALSE(f.find("showOnStart")->meta.required);
}

}  // namespace
