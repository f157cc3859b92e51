/*
 * Checks two ways into a running scene: which button the back key would press, and how the debug
 * overlay lists nodes, takes clicks and switches the simulated host's ads. A fixture builds a
 * fresh engine with a small UI for each test, and the tests add their own nodes to it. Tests that
 * click the overlay first draw it into a list, then hand it a frame of pointer events and look at
 * both its answer and the events left over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/debug_overlay.h"
#include "app/simulated_host.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/serial/fields.h"
#include "engine/ui/back_key.h"
#include "engine/ui/graphics.h"
#include "engine/ui/ui_system.h"
#include "game/ads/host_activity.h"

namespace {

using engine::Node;
using engine::PointerEvent;
using engine::Vec2;

class Menu : public engine::Component {
    MQ_COMPONENT(Menu)
public:
    int count = 0;
    int hearts = 3;
    void backToMenu() { ++count; }
    void other() {}
    // The texts and the order here are what the overlay's field list is compared with later: the
    // header becomes "[生命]", the label and key become "Hearts left (hearts) = 3", and the methods
    // follow in this order.
    void fields(engine::serial::Fields& f) override {
        f.field("hearts", hearts, {.header = "生命", .label = "Hearts left"});
        f.method("backToMenu", this, &Menu::backToMenu);
        f.method("other", this, &Menu::other);
    }
};

// The pointers stay null until SetUp has run, and each test gets its own instance, so nothing
// carries over between tests.
class OverlayFixture : public ::testing::Test {
public:
    engine::Engine engine;
    engine::ui::UiSystem* ui = nullptr;
    Node* canvas = nullptr;
    Menu* menu = nullptr;

    void SetUp() override {
        engine.setOrientation(engine::ScreenOrientation::Portrait);
        ui = &engine::ui::UiSystem::install(engine);
        // Manager is created before Canvas because the tree tests expect it as the first line.
        menu = engine.createNode("Manager")->addComponent<Menu>();
        canvas = engine.createNode("Canvas");
        canvas->addComponent<engine::ui::Canvas>();
    }
    Node* node(const std::string& name, Node* parent, Vec2 pos, Vec2 size) {
        Node* n = engine.createNode(name, parent);
        n->rect().anchoredPosition = pos;
        n->rect().sizeDelta = size;
        return n;
    }
    engine::ui::Button* button(const std::string& name, Vec2 pos, const char* boundMethod = nullptr) {
        Node* n = node(name, canvas, pos, {200, 200});
        n->addComponent<engine::ui::Image>();
        auto* b = n->addComponent<engine::ui::Button>();
        // The call is stored as bound data, as a scene would carry it, with both the id and the
        // address of the Menu. The address spells out the node name from SetUp, so the two must
        // change together. Without a method name the button has no bound call.
        if (boundMethod) {
            engine::serial::BoundCall call;
            call.target = menu->id();
            call.targetAddress = "/Manager#Menu";
            call.method = boundMethod;
            b->onClick.bound.calls.push_back(call);
        }
        return b;
    }
};

TEST_F(OverlayFixture, TheBackKeyPressesOnlyAMarkedButton) {
    // Names and bindings no longer count: only the scene's marker says what "back" is on a screen.
    auto* named = button("Back", {0, 400}, "backToMenu");
    auto* marked = button("Anything", {0, -400});
    engine.tick(1.0 / 60);
    EXPECT_EQ(app::findBackButton(engine), nullptr);
    marked->node().addComponent<engine::ui::BackKey>();
    engine.tick(1.0 / 60);
    EXPECT_EQ(app::findBackButton(engine), marked);
    EXPECT_NE(app::findBackButton(engine), named);
}

TEST_F(OverlayFixture, BackButtonThatCannotBePressedDoesNotCount) {
    auto* back = button("BackButton", {0, 0});
    back->node().addComponent<engine::ui::BackKey>();
    // Each obstacle is undone before the next one is tried, so the states do not pile up.
    back->interactable = false;
    EXPECT_EQ(app::findBackButton(engine), nullptr);
    back->interactable = true;
    back->node().setActive(false);
    EXPECT_EQ(app::findBackButton(engine), nullptr);
    back->node().setActive(true);
    back->node().getComponent<engine::ui::BackKey>()->setEnabled(false);
    EXPECT_EQ(app::findBackButton(engine), nullptr) << "a switched-off marker marks nothing";
    back->node().getComponent<engine::ui::BackKey>()->setEnabled(true);
    // A full-screen panel over it: only the panel's own marked button can be pressed now.
    Node* panel = node("Panel", canvas, {0, 0}, {1080, 1920});
    // The image makes the panel cover the older button, which is still active and marked but no
    // longer found. MenuButton is a child of the panel and so lies above it.
    panel->addComponent<engine::ui::Image>();
    engine.tick(1.0 / 60);
    EXPECT_EQ(app::findBackButton(engine), nullptr);
    Node* menuButton = node("MenuButton", panel, {0, -400}, {300, 160});
    menuButton->addComponent<engine::ui::Image>();
    auto* b = menuButton->addComponent<engine::ui::Button>();
    menuButton->addComponent<engine::ui::BackKey>();
    engine.tick(1.0 / 60);
    EXPECT_EQ(app::findBackButton(engine), b);
}

TEST_F(OverlayFixture, ClickingANodeLineSelectsItAndStaysOffTheGame) {
    app::DebugOverlay overlay(engine);
    overlay.setOpen(true);
    engine::render::DrawList list;
    list.canvasWidth = 1080;
    list.canvasHeight = 1920;
    overlay.draw(list);
    const auto lines = overlay.treeLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Manager");
    // The first tree row sits right under the section's header line.
    const float rowY = 16 + app::DebugOverlay::kLineHeight * 1.5f;
    // rowY is the 16 margin, one header line and half a line more, which is the middle of the
    // first row.
    engine::InputFrame in;
    in.pointer.push_back({PointerEvent::Type::Down, {60, rowY}, 0});
    in.pointer.push_back({PointerEvent::Type::Up, {60, rowY}, 0});
    in.pointer.push_back({PointerEvent::Type::Down, {1000, 900}, 1});  // beside the panel
    EXPECT_TRUE(overlay.consume(in));
    // Three events went in. The press and release of pointer 0 on the row are removed, and the
    // press of pointer 1 is left for the game.
    ASSERT_EQ(in.pointer.size(), 1u);
    EXPECT_EQ(in.pointer[0].pointer, 1);
    EXPECT_EQ(overlay.selectedComponent(), menu);
    const auto fields = overlay.fieldLines();
    // The fields, then what `call` reaches.
    const std::vector<std::string> shown = {"[生命]", "  Hearts left (hearts) = 3", "[methods]", "  backToMenu()",
                                            "  other()"};
    EXPECT_EQ(fields, shown);

    overlay.setOpen(false);
    engine::InputFrame closed;
    // The same spot that selected a node while open now lets the press through.
    closed.pointer.push_back({PointerEvent::Type::Down, {60, rowY}, 0});
    EXPECT_FALSE(overlay.consume(closed));
    EXPECT_EQ(closed.pointer.size(), 1u);
}

TEST_F(OverlayFixture, InactiveNodesAreMarkedInTheTree) {
    node("Hidden", canvas, {0, 0}, {10, 10})->setActive(false);
    app::DebugOverlay overlay(engine);
    const auto lines = overlay.treeLines();
    ASSERT_EQ(lines.size(), 3u);
    // Two spaces of indent stand for one level below Canvas, and the suffix marks the inactive
    // node. The list is available without opening or drawing the overlay.
    EXPECT_EQ(lines[2], "  Hidden  (off)");
}

}  // namespace

namespace {

TEST_F(OverlayFixture, TheAdSwitchBringsTheHostsCardsUpOrDownToNotes) {
    // The host is declared first because the overlay is given its address and must be destroyed
    // before it.
    app::SimulatedHost host(game::hostActivity());
    app::DebugOverlay overlay(engine, &host);
    overlay.setOpen(true);
    // Every press draws again, so the switch's rectangle is current when its centre is clicked. A
    // failed ASSERT in here leaves only the lambda, not the test.
    auto press = [&] {
        engine::render::DrawList list;
        list.canvasWidth = 1080;
        list.canvasHeight = 1920;
        overlay.draw(list);
        const engine::Rect sw = overlay.adsSwitchRect();
        ASSERT_GT(sw.w, 0);
        const Vec2 at{sw.x + sw.w / 2, sw.y + sw.h / 2};
        engine::InputFrame in;
        in.pointer.push_back({PointerEvent::Type::Down, at, 0});
        in.pointer.push_back({PointerEvent::Type::Up, at, 0});
        EXPECT_TRUE(overlay.consume(in));
    };
    ASSERT_FALSE(host.showAds());
    press();
    EXPECT_TRUE(host.showAds());
    // With the switch on, this call puts up an interstitial card, and the second press is made
    // while it is showing.
    host.call("ADShowChaPing");
    EXPECT_EQ(host.overlay(), app::SimulatedHost::Overlay::Interstitial);
    press();
    EXPECT_FALSE(host.showAds());
}

}  // namespace
