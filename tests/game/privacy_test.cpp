// The privacy panels as the scenes place them: on every screen shape the back key closes the panel on top,
// everything they show lies on the screen and no text is smaller than small print; a module without the
// panels it looks up by name is refused when its scene loads.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/world.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/ui/back_key.h"
#include "engine/ui/ui_system.h"
#include "game/privacy/extra_info_module.h"
#include "platform/headless/headless_platform.h"

namespace {

using engine::Node;
using engine::ui::Button;

class PrivacyWorld {
public:
    // EXPECT and not ASSERT, because ASSERT leaves through a return statement that a constructor
    // does not allow.
    PrivacyWorld() {
        std::string error;
        EXPECT_TRUE(app::setupWorld(engine, {}, error)) << error;
        engine.setPlatform(&screen);
    }
    // False for an unknown scene as well as for one that is refused. The frame after a successful
    // load lets the scene settle before a test looks at it.
    bool start(const std::string& scene) {
        const int index = engine.scenes().indexOf(scene);
        if (index < 0 || !engine.scenes().loadNow(engine, index)) return false;
        engine.tick(1.0 / 60);
        return true;
    }
    // Press and release go into the same frame at the middle of the button. Since this runs that
    // frame, the result can be checked right after the call.
    void tap(const Button& b) {
        auto* ui = engine::ui::UiSystem::of(engine);
        const engine::Vec2 at = ui->screenCenter(b.node());
        engine.pendingInput().pointer.push_back({engine::PointerEvent::Type::Down, at, 0});
        engine.pendingInput().pointer.push_back({engine::PointerEvent::Type::Up, at, 0});
        engine.tick(1.0 / 60);
    }

    // Declared before the engine, which is given its address: members are destroyed in reverse
    // order, so the platform outlives the engine.
    platform::headless::HeadlessPlatform screen;
    engine::Engine engine;
};

// The path is relative to the module. Null means that the node is missing or carries no button.
Button* buttonAt(const Node& module, const std::string& path) {
    Node* n = module.find(path);
    return n ? n->getComponent<Button>() : nullptr;
}

// Every graphic showing under the node: it lies on the canvas, and a text is at least small print.
void expectReadableOnScreen(PrivacyWorld& w, const Node& root) {
    auto* ui = engine::ui::UiSystem::of(w.engine);
    const engine::Vec2 canvas = ui->canvasSize();
    int seen = 0;
    // A std::function captured by reference, so that the lambda can call itself. A hidden node
    // ends its branch, so a closed panel below the root is not measured.
    std::function<void(const Node&)> walk = [&](const Node& n) {
        if (!n.activeSelf()) return;
        if (auto* text = n.getComponent<engine::ui::Text>()) {
            EXPECT_GE(text->fontSize, 32) << n.path();
        }
        if (n.getComponent<engine::ui::Image>() || n.getComponent<engine::ui::Text>()) {
            const engine::Rect r = ui->worldRect(n);
            // Half a unit of slack on each side absorbs rounding in the layout. The vertical axis
            // points up, so r.y is the lower edge, the one that long text may cross.
            EXPECT_GE(r.x, -0.5f) << n.path();
            EXPECT_LE(r.x + r.w, canvas.x + 0.5f) << n.path();
            EXPECT_LE(r.y + r.h, canvas.y + 0.5f) << n.path();
            // A long text runs on below its view, where the view's mask hides it.
            if (n.name() != "Content") {
                EXPECT_GE(r.y, -0.5f) << n.path();
            }
            ++seen;
        }
        for (auto& c : n.children()) walk(*c);
    };
    walk(root);
    // Without a count the walk would pass on a panel that shows nothing at all.
    EXPECT_GT(seen, 5);
}

class PrivacyScreens : public ::testing::TestWithParam<const char*> {};

TEST_P(PrivacyScreens, TheBackKeyClosesThePanelOnTopAndEverythingIsReadableOnScreen) {
    PrivacyWorld w;
    ASSERT_TRUE(w.start(GetParam()));
    game::ExtraInfoModule* module = game::ExtraInfoModule::Instance();
    ASSERT_NE(module, nullptr);
    const Node& root = module->node();
    Button* closeList = buttonAt(root, "ExtraInfoPanel/Back");
    Button* closeText = buttonAt(root, "ShowInfoPanel/Back");
    ASSERT_TRUE(closeList && closeText);
    // Compared with the list's button and not with null, because the scene below may offer the
    // back key a target of its own.
    EXPECT_NE(engine::ui::backKeyTarget(w.engine), closeList) << "the panels start hidden";

    module->ShowExtraInfoPanel();
    w.engine.tick(1.0 / 60);
    EXPECT_EQ(engine::ui::backKeyTarget(w.engine), closeList);
    expectReadableOnScreen(w, root);

    w.tap(*buttonAt(root, "ExtraInfoPanel/btnInfoList"));
    w.engine.tick(1.0 / 60);
    // Both panels are open now, and the key has to go to the text that lies above the list.
    EXPECT_EQ(engine::ui::backKeyTarget(w.engine), closeText);
    expectReadableOnScreen(w, root);

    w.tap(*closeText);
    // Closing the text uncovers the list again, so the key steps back one panel at a time.
    EXPECT_EQ(engine::ui::backKeyTarget(w.engine), closeList);
    w.tap(*closeList);
    EXPECT_NE(engine::ui::backKeyTarget(w.engine), closeList);
    EXPECT_FALSE(root.find("ExtraInfoPanel")->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Privacy, PrivacyScreens, ::testing::Values("Init", "Game1", "Game2", "Game3", "Game4"));

TEST(Privacy, AModuleWithoutTheTextViewItLooksUpIsRefusedWhenItsSceneLoads) {
    PrivacyWorld w;
    std::vector<std::string> errors;
    // The sink writes into a local vector through a reference, so it must not stay registered
    // after this test returns.
    const int sink = engine::Log::addSink([&](engine::LogLevel level, const std::string& text) {
        if (level == engine::LogLevel::Error) errors.push_back(text);
    });
    const int index =
        w.engine.scenes().addScene({"no_text_view", MYTHQUIZ_TEST_DIR "/fixtures/privacy/no_text_view.json"});
    EXPECT_FALSE(w.engine.scenes().loadNow(w.engine, index));
    // Taken off before the ASSERT below, which could return early and leave the log calling into a
    // vector that no longer exists.
    engine::Log::removeSink(sink);
    // Exactly one error: the refusal is reported once and sets off no further messages.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("ShowInfoPanel: no such child node"), std::string::npos) << errors[0];
    // The refused module must not stay reachable through its static instance.
    EXPECT_EQ(game::ExtraInfoModule::Instance(), nullptr);
}

}  // namespace
