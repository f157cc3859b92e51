/*
 * Drives the user interface as a player would and checks what comes back: taps that become clicks,
 * rectangles and their order in the draw list, and the state of buttons, sliders and scrollbars.
 * Most tests share one fixture: it builds a canvas on a fresh engine, helpers add nodes and queue
 * pointer events, and a tick of the engine turns both into clicks and draw commands. So a change
 * to a node or a queued event shows only after a frame, and the expected numbers rest on the
 * landscape canvas of 1920 by 1080 unless a test sets another. The last parts check the names
 * under which components expose their fields, and how the canvas takes its size from the screen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/serial/fields.h"
#include "engine/serial/registry.h"
#include "engine/ui/ui_system.h"
#include "tests/support/still_platform.h"

namespace {

using namespace engine;
using namespace engine::ui;

// Something that owns listeners and offers a method for scene-bound calls.
class Recorder : public Component {
    MQ_COMPONENT(Recorder)
public:
    // Must point at a live vector before a click can reach hit(), which writes through it without
    // a null check.
    std::vector<std::string>* log = nullptr;
    void hit() { log->push_back("bound"); }
    // A scene-bound call finds its target by this text, so the name here and the one in the bound
    // call must match.
    void fields(serial::Fields& f) override { f.method("hit", this, &Recorder::hit); }
};

// Only a name and a size, no pixels. The size matters where a picture has to keep its shape;
// elsewhere each call simply gives a distinct sprite to compare with.
SpriteRef sprite(const std::string& name, int w = 100, int h = 100) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->width = w;
    s->height = h;
    return s;
}

// The suites below are aliases of this class, so they differ in name only. GoogleTest builds a new
// fixture for every test, so no node, listener or recorded click carries over.
class UiFixture : public ::testing::Test {
public:
    Engine engine;
    UiSystem* ui = nullptr;
    Node* root = nullptr;

    // Landscape is set before the first canvas exists, because literal points in the tests, such
    // as 960 for the middle, assume 1920 by 1080.
    void SetUp() override {
        engine.setOrientation(ScreenOrientation::LandscapeLeft);
        ui = &UiSystem::install(engine);
        root = canvas("Canvas");
    }

    // Without a parent the canvas is a scene root. With one it sits inside another tree, which the
    // drawing-order test uses.
    Node* canvas(const std::string& name, int sortingOrder = 0, Node* parent = nullptr) {
        Node* n = engine.createNode(name, parent);
        n->addComponent<Canvas>()->sortingOrder = sortingOrder;
        return n;
    }
    // A node laid out by the usual four numbers.
    Node* node(const std::string& name, Node* parent, Vec2 pos = {0, 0}, Vec2 size = {100, 100},
               Vec2 anchorMin = {0.5f, 0.5f}, Vec2 anchorMax = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f}) {
        // The defaults put a node of 100 by 100 at its parent's centre. With equal anchors
        // sizeDelta is the size itself; with anchors apart it is added to the span between them,
        // so -40 across 1920 gives 1880. Positions here count upwards, while the draw list and
        // pointer points count downwards from the top.
        Node* n = engine.createNode(name, parent);
        n->rect().anchoredPosition = pos;
        n->rect().sizeDelta = size;
        n->rect().anchorMin = anchorMin;
        n->rect().anchorMax = anchorMax;
        n->rect().pivot = pivot;
        return n;
    }
    Image* image(const std::string& name, Node* parent, Vec2 pos = {0, 0}, Vec2 size = {100, 100}) {
        return node(name, parent, pos, size)->addComponent<Image>();
    }
    // A button that counts its clicks in clicks_[name].
    Button* button(const std::string& name, Node* parent, Vec2 pos = {0, 0}, Vec2 size = {200, 200}) {
        // The image gives the button something to draw and something for the pointer to hit; tests
        // reach it again through b->image().
        Node* n = node(name, parent, pos, size);
        n->addComponent<Image>();
        auto* b = n->addComponent<Button>();
        // The name is captured by value, since the listener runs long after this call's reference
        // may have ended.
        b->onClick.addListener([this, name] { clicked.push_back(name); });
        return b;
    }

    // Only queues the event; nothing reacts until the next frame(). The point is in draw-list
    // coordinates, the same that screenCenter() returns.
    void pointer(PointerEvent::Type type, Vec2 at, int id = 0) {
        engine.pendingInput().pointer.push_back({type, at, id});
    }
    // One tick handles the queued input and then makes the draw list, so a press already shows in
    // the commands of the same frame.
    void frame() { engine.tick(1.0 / 60); }
    // Press and release at one point within one frame, as a quick tap does.
    void tap(Vec2 at) {
        pointer(PointerEvent::Type::Down, at);
        pointer(PointerEvent::Type::Up, at);
        frame();
    }
    // Aims at the middle of the node but does not address it: whatever takes the pointer at that
    // point gets the tap, which is what the covering tests rely on.
    void click(const Node& n) { tap(ui->screenCenter(n)); }

    // The pointers lead into the engine's current draw list, so use them before the next frame or
    // copy the command.
    std::vector<const render::DrawCommand*> commandsOf(const Node& n) const {
        std::vector<const render::DrawCommand*> out;
        for (auto& c : engine.lastDrawList().commands)
            if (c.node == n.id().packed()) out.push_back(&c);
        return out;
    }
    // Expects exactly one command for the node. With none it records a failure and hands back an
    // empty command, so the test goes on instead of dereferencing nothing; that command is static
    // so the returned reference outlives the call.
    const render::DrawCommand& commandOf(const Node& n) const {
        auto all = commandsOf(n);
        EXPECT_EQ(all.size(), 1u) << n.path();
        static render::DrawCommand none;
        return all.empty() ? none : *all.front();
    }

    std::vector<std::string> clicked;
};

// --- which press becomes a click ---------------------------------------------------------------------------

using UiClick = UiFixture;

// Covered spans x 460 to 660 and the panel, centred on the same point, 260 to 860, so a tap on
// Covered always meets the panel's area. Open, at 1260 to 1460, is clear of it and must click in
// every case, which shows that a missing click comes from the panel and not from a broken setup.
TEST_F(UiClick, PanelOverAButtonSwallowsTheClickUnlessItLetsThePointerThrough) {
    struct Case {
        const char* name;
        std::function<void(UiFixture&, Node* panel)> arrange;
        bool coveredClicks;
    };
    const std::vector<Case> cases = {
        {"plain panel drawn above", [](UiFixture&, Node*) {}, false},
        {"panel is not a raycast target", [](UiFixture&, Node* p) { p->getComponent<Image>()->raycastTarget = false; },
         true},
        {"panel's group does not block",
         [](UiFixture&, Node* p) { p->addComponent<CanvasGroup>()->blocksRaycasts = false; }, true},
        {"panel's group does not block but is disabled",
         [](UiFixture&, Node* p) {
             // A disabled group has no say, so its blocksRaycasts of false is ignored and the
             // panel swallows the tap as a plain one does.
             auto* g = p->addComponent<CanvasGroup>();
             g->blocksRaycasts = false;
             g->setEnabled(false);
         },
         false},
        {"invisible panel still blocks", [](UiFixture&, Node* p) { p->getComponent<Image>()->color.a = 0; }, false},
        {"panel's image disabled", [](UiFixture&, Node* p) { p->getComponent<Image>()->setEnabled(false); }, true},
        {"panel hidden", [](UiFixture&, Node* p) { p->setActive(false); }, true},
        {"panel drawn below the button",
         [](UiFixture& f, Node*) {
             f.engine.setParent(*f.root->child("Covered"), f.root);  // moves it to the end: drawn last
         },
         true},
        {"panel on a canvas sorted above, earlier in the hierarchy",
         [](UiFixture& f, Node* p) {
             // Sorting order 5 against the 0 of the button's canvas puts everything on this canvas
             // in front, and the panel moves there with it.
             Node* top = f.canvas("Top", 5);
             f.engine.setParent(*top, nullptr);
             f.engine.setParent(*p, top);
         },
         false},
        {"panel on a canvas sorted below, later in the hierarchy",
         [](UiFixture& f, Node* p) {
             // Order -1 lies behind the button's canvas at 0, although this one is created later.
             Node* low = f.canvas("Low", -1);
             f.engine.setParent(*p, low);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty scene. The frame after the teardown keeps the two scenes
        // apart, since the same names are used again and looked up by path below.
        for (auto& r : engine.sceneRoots()) engine.destroy(r.get());
        frame();
        clicked.clear();
        // The fixture's root was destroyed with the rest, so the pointer has to be replaced before
        // anything is built under it.
        root = canvas("Canvas");
        button("Covered", root, {-400, 0});
        button("Open", root, {400, 0});
        Node* panel = node("Panel", root, {-400, 0}, {600, 600});
        panel->addComponent<Image>();
        c.arrange(*this, panel);
        // Lets the arrangement take effect before the taps, for instance a panel that has just
        // been moved or hidden.
        frame();
        click(*engine.findNode("/Canvas/Covered"));
        click(*engine.findNode("/Canvas/Open"));
        std::vector<std::string> expected = {"Covered", "Open"};
        if (!c.coveredClicks) expected = {"Open"};
        EXPECT_EQ(clicked, expected);
    }
}

// A pointer caught by a graphic without a button goes up the tree to the nearest button above it.
// A graphic that has no button among its ancestors keeps the tap to itself, even when a button
// lies beneath it on the screen.
TEST_F(UiClick, TheLabelOfAButtonClicksItButAPanelWithoutButtonSwallows) {
    Button* b = button("Answer", root, {0, 0}, {400, 200});
    auto* label = node("Label", &b->node(), {0, 0}, {300, 100})->addComponent<Text>();
    label->text = "答案";
    label->raycastTarget = true;
    frame();
    click(label->node());
    EXPECT_EQ(clicked, std::vector<std::string>{"Answer"});

    // An image panel inside the button catches the pointer itself: no Button on it, but the one above
    // still owns it.
    Node* inner = node("Inner", &b->node(), {0, 0}, {300, 100});
    inner->addComponent<Image>();
    // A sibling panel (not below the button) with an image blocks and has no button to bubble to.
    Node* cover = node("Cover", root, {150, 0}, {100, 100});
    // Cover's centre is at x 1110, inside the button's 760 to 1160, so the tap would click Answer
    // if Cover let it through. The centre of Inner, at 960, stays clear of Cover, which begins at
    // 1060.
    cover->addComponent<Image>();
    frame();
    click(*inner);
    EXPECT_EQ(clicked, (std::vector<std::string>{"Answer", "Answer"}));
    click(*cover);
    EXPECT_EQ(clicked, (std::vector<std::string>{"Answer", "Answer"}));
}

// Each way of spoiling a button must silence that button alone. The control on the other canvas is
// tapped in the same run and must still click.
TEST_F(UiClick, ButtonsThatCannotTakeInputDoNotClick) {
    struct Case {
        const char* name;
        std::function<void(UiFixture&, Button*)> spoil;
    };
    const std::vector<Case> cases = {
        {"not interactable", [](UiFixture&, Button* b) { b->interactable = false; }},
        {"node inactive", [](UiFixture&, Button* b) { b->node().setActive(false); }},
        {"parent inactive", [](UiFixture&, Button* b) { b->node().parent()->setActive(false); }},
        {"button component disabled", [](UiFixture&, Button* b) { b->setEnabled(false); }},
        {"button destroyed", [](UiFixture& f, Button* b) { f.engine.destroy(b); }},
        {"node destroyed", [](UiFixture& f, Button* b) { f.engine.destroy(&b->node()); }},
        {"enclosing group not interactable",
         [](UiFixture&, Button* b) { b->node().parent()->addComponent<CanvasGroup>()->interactable = false; }},
        {"group on the canvas above not interactable",
         [](UiFixture&, Button* b) {
             b->node().parent()->parent()->addComponent<CanvasGroup>()->interactable = false;
         }},
        {"image not a raycast target", [](UiFixture&, Button* b) { b->image()->raycastTarget = false; }},
        {"its canvas disabled",
         [](UiFixture&, Button* b) { b->node().parent()->parent()->getComponent<Canvas>()->setEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& r : engine.sceneRoots()) engine.destroy(r.get());
        frame();
        clicked.clear();
        root = canvas("Canvas");
        // B sits in a holder on a canvas of its own, so that spoiling it leaves the control alone.
        Node* holder = node("Holder", canvas("Own"), {0, 0}, {0, 0}, {0, 0}, {1, 1});
        Button* b = button("B", holder);
        Button* control = button("Control", root, {500, 0});
        frame();
        // Taken before the button is spoilt, because some cases destroy it; afterwards only the
        // remembered point may be used, not b.
        const Vec2 at = ui->screenCenter(b->node());
        c.spoil(*this, b);
        frame();
        tap(at);
        click(control->node());
        EXPECT_EQ(clicked, std::vector<std::string>{"Control"});
    }
}

// A press belongs to the button it began on. It becomes a click only if the release lands on that
// button and the button could take input the whole time.
TEST_F(UiClick, AClickNeedsPressAndReleaseOnTheSameButtonThatStayedOn) {
    Button* a = button("A", root, {-400, 0});
    Button* b = button("B", root, {400, 0});
    frame();
    const Vec2 atA = ui->screenCenter(a->node()), atB = ui->screenCenter(b->node());

    // Down on A and up on B must click neither: A did not get the release and B did not get the
    // press.
    pointer(PointerEvent::Type::Down, atA);
    pointer(PointerEvent::Type::Up, atB);
    frame();
    pointer(PointerEvent::Type::Down, atA);
    pointer(PointerEvent::Type::Up, {960, 1000});  // empty canvas
    frame();
    EXPECT_TRUE(clicked.empty());

    // Held across frames it still clicks; the release alone or the press alone does not.
    pointer(PointerEvent::Type::Down, atA);
    frame();
    EXPECT_TRUE(a->pressed());
    frame();
    pointer(PointerEvent::Type::Up, atA);
    frame();
    EXPECT_FALSE(a->pressed());
    EXPECT_EQ(clicked, std::vector<std::string>{"A"});
    // No press came before this release, the last one being used up by the click above, so the
    // count stays at one.
    pointer(PointerEvent::Type::Up, atA);
    frame();
    EXPECT_EQ(clicked, std::vector<std::string>{"A"});

    // Switched off and on again while held: the press is gone.
    pointer(PointerEvent::Type::Down, atB);
    frame();
    // A frame runs in each state, so the system sees the button switched off before it comes back.
    // Being on again at the release is not enough to revive the press.
    b->node().setActive(false);
    frame();
    b->node().setActive(true);
    frame();
    pointer(PointerEvent::Type::Up, atB);
    frame();
    EXPECT_EQ(clicked, std::vector<std::string>{"A"});

    // Made non-interactable between press and release.
    pointer(PointerEvent::Type::Down, atB);
    frame();
    // No frame runs between this change and the release, so the release itself has to look at the
    // button's present state, not at the state when it was pressed.
    b->interactable = false;
    pointer(PointerEvent::Type::Up, atB);
    frame();
    EXPECT_EQ(clicked, std::vector<std::string>{"A"});
}

TEST_F(UiClick, ListenersRunSceneBoundFirstAndCanBeRemovedByOwner) {
    Button* b = button("B", root);
    // Drops the fixture's own counting listener, so that only the calls made by this test appear
    // in order.
    b->onClick.removeAllListeners();
    std::vector<std::string> order;
    Node* owners = engine.createNode("Owners");
    auto* first = owners->addComponent<Recorder>();
    auto* second = owners->addComponent<Recorder>();
    first->log = second->log = &order;
    b->onClick.addListener(Callback::owned(first, [&] { order.push_back("first"); }));
    b->onClick.addListener(Callback::owned(second, [&] { order.push_back("second"); }));
    b->onClick.addListener(Callback::owned(first, [&] { order.push_back("first again"); }));
    // Added last but expected first: calls bound by the scene run before listeners added in code,
    // whatever the order of adding. It names its target by id and path, and the method by the text
    // that Recorder registers.
    b->onClick.bound.calls.push_back({second->id(), "/Owners#Recorder", "hit", false, {}});
    frame();

    click(b->node());
    EXPECT_EQ(order, (std::vector<std::string>{"bound", "first", "second", "first again"}));

    order.clear();
    // Removes both listeners owned by first, not just one. Of the four calls, second's listener
    // and the bound one are left, so the count of 2 includes bound calls.
    b->onClick.removeListenersOf(first->id());
    EXPECT_EQ(b->onClick.listenerCount(), 2u);
    click(b->node());
    EXPECT_EQ(order, (std::vector<std::string>{"bound", "second"}));

    // Whoever listens to every click (a scene's tap sound) hears it before the button's own listeners.
    order.clear();
    UiSystem::of(engine)->clicked.add(Callback::owned(second, [&] { order.push_back("any click"); }));
    click(b->node());
    EXPECT_EQ(order, (std::vector<std::string>{"any click", "bound", "second"}));
}

// One listener's exception must not cost the others their turn: the one added after it still runs,
// and the log names the button by its path so the culprit can be found.
TEST_F(UiClick, AThrowingListenerIsLoggedNamingTheButtonAndTheOthersRun) {
    Button* b = button("Thrower", root);
    b->onClick.addListener([] { throw std::runtime_error("boom"); });
    b->onClick.addListener([this] { clicked.push_back("after"); });
    frame();
    // Empties the log's ring so that an older message cannot satisfy the search below.
    Log::clearRing();
    click(b->node());
    EXPECT_EQ(clicked, (std::vector<std::string>{"Thrower", "after"}));
    bool found = false;
    for (auto& e : Log::ring())
        if (e.level == LogLevel::Error && e.text.find("Button on /Canvas/Thrower") != std::string::npos &&
            e.text.find("boom") != std::string::npos)
            found = true;
    EXPECT_TRUE(found);
}

// The fixture's listener was added first and records the click, then this one hides the button
// while its click is still being handled. The second tap at the same point must find no button.
TEST_F(UiClick, AListenerMayHideItsOwnButtonAndTheNextTapMisses) {
    Button* b = button("Once", root);
    b->onClick.addListener([b] { b->node().setActive(false); });
    frame();
    const Vec2 at = ui->screenCenter(b->node());
    tap(at);
    tap(at);
    EXPECT_EQ(clicked, std::vector<std::string>{"Once"});
    EXPECT_EQ(ui->buttonAt(at), nullptr);
}

// --- layout ------------------------------------------------------------------------------------------------

using UiLayout = UiFixture;

// Each case gives the layout in upward-counting numbers and the expected rectangle in
// downward-counting ones, as a function of the canvas size, so the same nodes can be checked in
// landscape and in portrait.
TEST_F(UiLayout, AnchoredRectsLandWhereTheyShouldInBothScreenShapes) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, pos, size;
        // expected draw-list rect as a function of the canvas size
        std::function<Rect(float w, float h)> expect;
    };
    const std::vector<Case> cases = {
        {"top-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-20, -30},
         {200, 100},
         [](float w, float) {
             // The pivot, the top-right corner, sits 20 left of the right edge and 30 below the
             // top, so the left edge is w - 20 - 200.
             return Rect{w - 220, 30, 200, 100};
         }},
        {"bottom-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 40},
         {100, 50},
         [](float, float h) {
             // The node starts 40 above the bottom and is 50 high, so its top edge, counted from
             // above, is h - 40 - 50.
             return Rect{10, h - 90, 100, 50};
         }},
        {"centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {200, 100},
         [](float w, float h) {
             // The centre moves 100 right and 50 up. Half the width brings the left edge back to w
             // / 2, and half the height lifts the top edge to h / 2 - 50 - 50.
             return Rect{w / 2, h / 2 - 100, 200, 100};
         }},
        {"stretched with a margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -60},
         [](float w, float h) {
             // The anchors span the whole canvas and the negative size shrinks it: 40 less in
             // width is 20 on either side, 60 less in height is 30 above and below.
             return Rect{20, 30, w - 40, h - 60};
         }},
        {"top strip",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 150},
         [](float w, float) {
             return Rect{0, 0, w, 150};
         }},
        {"right half",
         {0.5f, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         [](float w, float h) {
             return Rect{w / 2, 0, w / 2, h};
         }},
    };
    std::vector<Node*> nodes;
    for (const Case& c : cases) {
        Node* n = node(c.name, root, c.pos, c.size, c.anchorMin, c.anchorMax, c.pivot);
        n->addComponent<Image>();
        nodes.push_back(n);
    }
    // The nodes are not rebuilt for the second shape; turning the orientation and running a frame
    // must lay them out afresh.
    for (auto orientation : {ScreenOrientation::LandscapeLeft, ScreenOrientation::Portrait}) {
        engine.setOrientation(orientation);
        frame();
        const auto& list = engine.lastDrawList();
        const float w = orientation == ScreenOrientation::Portrait ? 1080 : 1920;
        const float h = orientation == ScreenOrientation::Portrait ? 1920 : 1080;
        EXPECT_EQ(list.canvasWidth, w);
        EXPECT_EQ(list.canvasHeight, h);
        for (size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(std::string(cases[i].name) + (h > w ? " portrait" : " landscape"));
            const auto& cmd = commandOf(*nodes[i]);
            const Rect e = cases[i].expect(w, h);
            EXPECT_FLOAT_EQ(cmd.x, e.x);
            EXPECT_FLOAT_EQ(cmd.y, e.y);
            EXPECT_FLOAT_EQ(cmd.w, e.w);
            EXPECT_FLOAT_EQ(cmd.h, e.h);
            // The tap point of the node is the centre of what is drawn.
            const Vec2 c = ui->screenCenter(*nodes[i]);
            EXPECT_FLOAT_EQ(c.x, e.x + e.w / 2);
            EXPECT_FLOAT_EQ(c.y, e.y + e.h / 2);
        }
    }
}

TEST_F(UiLayout, ChildrenLayOutInTheirParentsRectAndCustomReferencesApply) {
    // Installing a second time replaces the reference sizes, so the canvas becomes 1280 by 720,
    // but must not replace the system, as the fixture's ui pointer would otherwise be stale.
    UiSystem::install(engine, CanvasSettings{{1280, 720}, {720, 1280}});
    EXPECT_EQ(UiSystem::of(engine), ui);  // installing again keeps the one system
    Node* panel = node("Panel", root, {0, 0}, {600, 400}, {1, 0}, {1, 0}, {1, 0});  // bottom-right
    Node* inner = node("Inner", panel, {0, 0}, {-20, -20}, {0, 0.5f}, {0.5f, 1});   // upper-left quarter, inset
    inner->addComponent<Image>();
    frame();
    const auto& cmd = commandOf(*inner);
    // Panel spans x 680..1280, y (draw) 320..720; the inner upper-left quarter inset by 10 on each side.
    EXPECT_FLOAT_EQ(cmd.x, 690);
    EXPECT_FLOAT_EQ(cmd.y, 330);
    EXPECT_FLOAT_EQ(cmd.w, 280);
    EXPECT_FLOAT_EQ(cmd.h, 180);
}

// Scale changes both what is drawn and what takes the finger; rotation changes only the drawing.
TEST_F(UiLayout, ScaleGrowsTheHitRectAboutThePivotWhileRotationOnlyTurnsTheDrawing) {
    Button* grown = button("Grown", root, {0, 0}, {200, 200});
    grown->node().rect().pivot = {0, 0};  // grows up and to the right from its lower-left corner
    // The pivot lands at 860 across and 640 down. Doubled from there, the 200 by 200 button covers
    // 860 to 1260 across and 240 to 640 down.
    grown->node().rect().anchoredPosition = {-100, -100};
    grown->node().rect().scale = {2, 2};
    Button* turned = button("Turned", root, {600, 0}, {400, 100});
    turned->node().rect().rotation = 90;
    frame();

    // A copy, not a reference, because another frame runs below before g is compared with the
    // label.
    const auto g = commandOf(grown->node());
    EXPECT_FLOAT_EQ(g.x, 860);
    EXPECT_FLOAT_EQ(g.y, 540 - 300);
    EXPECT_FLOAT_EQ(g.w, 400);
    EXPECT_FLOAT_EQ(g.h, 400);
    EXPECT_EQ(ui->buttonAt({1200, 300}), grown);  // outside the unscaled rect, inside the scaled one
    EXPECT_EQ(ui->buttonAt({850, 300}), nullptr);

    const auto t = commandOf(turned->node());
    EXPECT_FLOAT_EQ(t.rotation, -90);  // counter-clockwise in the tree, clockwise-positive in the list
    EXPECT_FLOAT_EQ(t.w, 400);
    EXPECT_FLOAT_EQ(t.h, 100);
    EXPECT_EQ(ui->buttonAt({1560 + 190, 540}), turned);  // the unrotated rect still takes the finger
    // This point lies within the turned drawing, which reaches from 340 to 740 down, but outside
    // the unturned rectangle of 490 to 590, so it must miss.
    EXPECT_EQ(ui->buttonAt({1560, 540 + 150}), nullptr);

    // A child of a scaled parent is scaled with it, and text grows with its node.
    Node* label = node("Label", &grown->node(), {0, 0}, {100, 50});
    auto* text = label->addComponent<Text>();
    // The parent's scale of 2 applies to the font as well as to the box, so 40 becomes 80 and 100
    // by 50 becomes 200 by 100, still centred in the button.
    text->fontSize = 40;
    frame();
    const auto& l = commandOf(*label);
    EXPECT_FLOAT_EQ(l.w, 200);
    EXPECT_FLOAT_EQ(l.h, 100);
    EXPECT_FLOAT_EQ(l.fontSize, 80);
    EXPECT_FLOAT_EQ(l.x + l.w / 2, g.x + g.w / 2);
    EXPECT_FLOAT_EQ(l.y + l.h / 2, g.y + g.h / 2);
}

// --- the draw list -----------------------------------------------------------------------------------------

using UiDraw = UiFixture;

// Canvas and Tie share order 0 and follow the hierarchy, then come Nested at 1 and Front at 2.
// Within a canvas a node is drawn before its children and these before its next sibling: A, A1,
// A1b, A2, B. N is absent from that run, although Nested hangs below A.
TEST_F(UiDraw, CanvasesDrawBySortingOrderThenHierarchyAndTreesDepthFirst) {
    // The sorted-above canvas comes first in the hierarchy.
    for (auto& r : engine.sceneRoots()) engine.destroy(r.get());
    frame();
    Node* front = canvas("Front", 2);
    image("F", front);
    root = canvas("Canvas", 0);
    Node* a1 = &image("A", root)->node();
    image("A1", a1);
    image("A2", &image("A1b", a1)->node());  // grandchild
    image("B", root);
    Node* tie = canvas("Tie", 0);  // same order, later: after Canvas
    image("T", tie);
    Node* nested = canvas("Nested", 1, a1);  // a canvas inside a tree is a root of its own
    image("N", nested);
    Node* stray = engine.createNode("NoCanvas");  // not under a canvas: draws nothing
    stray->addComponent<Image>();
    frame();

    std::vector<std::string> names;
    for (auto& c : engine.lastDrawList().commands)
        for (auto& r : engine.sceneRoots()) {
            // Commands carry only node ids, so the trees are walked to find each name. The outer
            // loop runs over the commands, so names keeps the drawing order and not the order of
            // the trees.
            std::function<void(Node&)> find = [&](Node& n) {
                if (n.id().packed() == c.node) names.push_back(n.name());
                for (auto& ch : n.children()) find(*ch);
            };
            find(*r);
        }
    EXPECT_EQ(names, (std::vector<std::string>{"A", "A1", "A1b", "A2", "B", "T", "N", "F"}));
}

// A label's command carries one shared copy of its text, made again only when the text changes: a frame
// neither copies nor compares a long privacy list whole, and every change still shows (an edit in place of
// a long text within a frame for each 16 KB slice of it).
TEST_F(UiDraw, ALabelDrawsOneSharedCopyUntilItsTextChanges) {
    auto* label = node("Label", root)->addComponent<Text>();
    // Needs a frame to have run, as at(0) throws when the label has no command. That also makes
    // the last step check that an emptied label keeps its command.
    const auto drawn = [&]() -> const render::SharedText& { return commandsOf(label->node()).at(0)->text; };
    std::string longText;
    while (longText.size() < 100000) longText += "第三方共享个人信息清单：名称、目的、方式、范围。\n";
    std::string otherLong = longText;
    otherLong[50001] = 'x';  // between two of the windows compared every frame
    struct Step {
        const char* what;
        std::function<void()> change;
        bool newCopy;
        // A little over 100000 bytes make seven slices of 16 KB, so a change deep inside may need
        // up to seven frames. Every other step has to show after one.
        int frames = 1;  // frames before the change shows
    };
    const std::vector<Step> steps = {
        {"a short text", [&] { label->text = "开始"; }, true},
        {"the same text again", [&] { label->text = "开始"; }, false},
        {"a letter changed in place", [&] { label->text[0] = 'x'; }, true},
        {"a long text", [&] { label->text = longText; }, true},
        {"the same long text copied over it", [&] { label->text = longText; }, false},
        {"a byte of it changed in place", [&] { label->text = otherLong; }, true, 7},
        {"its first byte changed in place", [&] { label->text[0] = 'y'; }, true},
        {"a long text of the same length moved in", [&] { label->text = std::string(longText); }, true},
        {"emptied", [&] { label->text.clear(); }, true},
    };
    frame();
    for (const Step& s : steps) {
        // Taken by value, because the frames below replace the list that drawn() refers into.
        const render::SharedText before = drawn();
        s.change();
        int frames = 0;
        // Runs only until the new text is drawn. A step that leaves the text equal needs no pass
        // here at all, so it is the extra frame below that shows its copy being kept. The limit of
        // 20 ends the loop if a change never shows.
        while (frames < 20 && drawn().str() != label->text) {
            frame();
            ++frames;
        }
        EXPECT_EQ(drawn().str(), label->text) << s.what;
        EXPECT_LE(frames, s.frames) << s.what;
        EXPECT_EQ(!drawn().sameCopy(before), s.newCopy) << s.what;
        const render::SharedText now = drawn();
        frame();
        EXPECT_TRUE(drawn().sameCopy(now)) << s.what << ": the next frame keeps the copy";
    }
}

// An inactive node takes Below away with it, while a disabled image drops only its own command and
// OffChild is still drawn.
TEST_F(UiDraw, InactiveNodesSkipTheirSubtreeAndDisabledGraphicsOnlyThemselves) {
    Image* hidden = image("Hidden", root);
    Image* below = image("Below", &hidden->node());
    Image* off = image("Off", root);
    Image* offChild = image("OffChild", &off->node());
    hidden->node().setActive(false);
    off->setEnabled(false);
    frame();
    EXPECT_TRUE(commandsOf(hidden->node()).empty());
    EXPECT_TRUE(commandsOf(below->node()).empty());
    EXPECT_TRUE(commandsOf(off->node()).empty());
    EXPECT_EQ(commandsOf(offChild->node()).size(), 1u);
}

// Alphas of enclosing groups multiply: 0.5 times 0.5 is 0.25, so the image's 0.8 becomes 0.2 and
// the opaque label and its outline 0.25. The disabled group's alpha of 0 must not count, or all of
// it would vanish. Red stays 1, as only alpha is scaled.
TEST_F(UiDraw, GroupAlphasMultiplyIntoEveryColourBelow) {
    Node* outer = node("Outer", root, {0, 0}, {1000, 1000});
    outer->addComponent<CanvasGroup>()->alpha = 0.5f;
    Node* inner = node("Inner", outer);
    inner->addComponent<CanvasGroup>()->alpha = 0.5f;
    Node* ignored = node("Ignored", inner);
    auto* disabledGroup = ignored->addComponent<CanvasGroup>();
    disabledGroup->alpha = 0;
    disabledGroup->setEnabled(false);
    auto* img = ignored->addComponent<Image>();
    img->color = Color{1, 0, 0, 0.8f};
    auto* text = node("Label", ignored)->addComponent<Text>();
    text->text = "你好";
    text->outline = 2;
    text->outlineColor = Color::white();
    auto* plain = image("Plain", root);
    frame();

    EXPECT_FLOAT_EQ(commandOf(img->node()).color.a, 0.2f);
    EXPECT_FLOAT_EQ(commandOf(img->node()).color.r, 1);
    const auto& t = commandOf(text->node());
    EXPECT_EQ(t.kind, render::DrawKind::Text);
    EXPECT_EQ(t.text, "你好");
    EXPECT_FLOAT_EQ(t.color.a, 0.25f);
    EXPECT_FLOAT_EQ(t.outlineColor.a, 0.25f);
    EXPECT_FLOAT_EQ(commandOf(plain->node()).color.a, 1);
}

TEST_F(UiDraw, ImagesCarrySpriteAndFillAndButtonsShowTheirState) {
    Image* bar = image("Bar", root);
    bar->type = ImageType::Filled;
    bar->fillAmount = 0.25f;
    Image* simple = image("Simple", root);
    simple->fillAmount = 0.25f;  // ignored unless filled
    simple->sprite = sprite("plate");

    const SpriteRef up = sprite("up"), down = sprite("down"), off = sprite("off");
    Button* swap = button("Swap", root, {-500, 0});
    swap->image()->sprite = up;
    swap->spriteState.pressedSprite = down;
    swap->spriteState.disabledSprite = off;
    Button* plainSwap = button("PlainSwap", root, {500, 0});  // no disabled art
    Button* tint = button("Tint", root, {0, 300});
    tint->transition = Transition::ColorTint;
    frame();

    EXPECT_FLOAT_EQ(commandOf(bar->node()).fill, 0.25f);
    EXPECT_EQ(commandOf(bar->node()).sprite, nullptr);
    EXPECT_FLOAT_EQ(commandOf(simple->node()).fill, 1);
    EXPECT_EQ(commandOf(simple->node()).sprite, simple->sprite);
    EXPECT_EQ(commandOf(swap->node()).sprite, up);

    // Down and up come in separate frames here, so that the pressed picture is drawn once between
    // them.
    pointer(PointerEvent::Type::Down, ui->screenCenter(swap->node()));
    frame();
    EXPECT_EQ(commandOf(swap->node()).sprite, down);
    pointer(PointerEvent::Type::Up, ui->screenCenter(swap->node()));
    frame();
    EXPECT_EQ(commandOf(swap->node()).sprite, up);

    // A disabled button with art of its own shows that art at full strength. One without it, or
    // one that works by tint, is drawn at half alpha instead.
    swap->interactable = false;
    plainSwap->interactable = false;
    tint->interactable = false;
    frame();
    EXPECT_EQ(commandOf(swap->node()).sprite, off);
    EXPECT_FLOAT_EQ(commandOf(swap->node()).color.a, 1);
    EXPECT_FLOAT_EQ(commandOf(plainSwap->node()).color.a, 0.5f);
    EXPECT_FLOAT_EQ(commandOf(tint->node()).color.a, 0.5f);

    // A group that switches interaction off fades its buttons too.
    tint->interactable = true;
    root->addComponent<CanvasGroup>()->interactable = false;
    frame();
    EXPECT_FLOAT_EQ(commandOf(tint->node()).color.a, 0.5f);
}

// --- slider and scrollbar ----------------------------------------------------------------------------------

using UiSlider = UiFixture;

// The share is (value - min) / (max - min), held between 0 and 1: for 3.5 in 2 to 4 it is 1.5 / 2
// = 0.75, and -3 in 0 to 10 gives 0. An empty range such as 3 to 3 gives 0 rather than a division
// by zero.
TEST_F(UiSlider, FillCoversTheValuesShareOfTheWidth) {
    struct Case {
        float min, max, value, share;
    };
    const std::vector<Case> cases = {
        {0, 10, 5, 0.5f}, {0, 10, -3, 0}, {0, 10, 20, 1}, {2, 4, 3.5f, 0.75f}, {3, 3, 3, 0},
    };
    Node* track = node("Track", root, {0, 0}, {800, 40});
    auto* slider = track->addComponent<Slider>();
    // The horizontal anchors start at 0.3 and 0.9, values no case expects, so the test passes only
    // if the slider writes both ends itself.
    Node* fill = node("Fill", track, {0, 0}, {0, 0}, {0.3f, 0}, {0.9f, 1});
    fill->addComponent<Image>();
    slider->fillRect = fill;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " value " << c.value);
        slider->minValue = c.min;
        slider->maxValue = c.max;
        slider->value = c.value;
        frame();
        EXPECT_FLOAT_EQ(fill->rect().anchorMin.x, 0);
        EXPECT_FLOAT_EQ(fill->rect().anchorMax.x, c.share);
        const auto& cmd = commandOf(*fill);
        // The track is 800 wide around 960, so the fill begins at 560 whatever the value. Even at
        // share 0 the fill keeps its command, with zero width.
        EXPECT_FLOAT_EQ(cmd.x, 960 - 400);
        EXPECT_FLOAT_EQ(cmd.w, 800 * c.share);
    }
    slider->minValue = 0;
    slider->maxValue = 1;
    slider->setValue(7);  // clamped and shown at once, without waiting for the frame
    EXPECT_FLOAT_EQ(slider->value, 1);
    EXPECT_FLOAT_EQ(fill->rect().anchorMax.x, 1);
}

TEST_F(UiSlider, ScrollbarHandleSlidesAlongItsAxis) {
    struct Case {
        ScrollDirection direction;
        float value, size;
        Vec2 anchorMin, anchorMax;
    };
    const std::vector<Case> cases = {
        {ScrollDirection::LeftToRight, 0, 0.2f, {0, 0}, {0.2f, 1}},
        {ScrollDirection::LeftToRight, 0.5f, 0.2f, {0.4f, 0}, {0.6f, 1}},
        {ScrollDirection::LeftToRight, 2, 0.2f, {0.8f, 0}, {1, 1}},
        {ScrollDirection::BottomToTop, 1, 0.25f, {0, 0.75f}, {1, 1}},
        {ScrollDirection::TopToBottom, 0, 0.25f, {0, 0.75f}, {1, 1}},
        {ScrollDirection::RightToLeft, 0.25f, 0.5f, {0.375f, 0}, {0.875f, 1}},
    };
    Node* bar = node("Bar", root, {0, 0}, {40, 800});
    auto* scrollbar = bar->addComponent<Scrollbar>();
    Node* handle = node("Handle", bar);
    scrollbar->handleRect = handle;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value << " size " << c.size);
        scrollbar->direction = c.direction;
        scrollbar->value = c.value;
        scrollbar->size = c.size;
        frame();
        EXPECT_FLOAT_EQ(handle->rect().anchorMin.x, c.anchorMin.x);
        EXPECT_FLOAT_EQ(handle->rect().anchorMin.y, c.anchorMin.y);
        EXPECT_FLOAT_EQ(handle->rect().anchorMax.x, c.anchorMax.x);
        EXPECT_FLOAT_EQ(handle->rect().anchorMax.y, c.anchorMax.y);
    }
}

// --- reflection and registration ---------------------------------------------------------------------------

TEST(UiFields, EveryComponentReflectsTheNamesScenesUseAndIsRegistered) {
    // Scenes refer to fields by these texts, so renaming one in a component breaks saved scenes
    // even though the code still builds.
    Engine engine;
    UiSystem::install(engine);
    Node* n = engine.createNode("N");
    struct Case {
        Component* component;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases = {
        {n->addComponent<Canvas>(), {"sortingOrder"}},
        {n->addComponent<Image>(),
         {"sprite", "color", "raycastTarget", "type", "fillAmount", "preserveAspect", "cover", "fill"}},
        {n->addComponent<Text>(),
         {"text", "fontSize", "color", "alignment", "wrap", "outline", "outlineColor", "raycastTarget"}},
        {n->addComponent<Button>(),
         {"interactable", "targetGraphic", "transition", "highlightedSprite", "pressedSprite", "selectedSprite",
          "disabledSprite", "onClick"}},
        {n->addComponent<Slider>(), {"minValue", "maxValue", "value", "fillRect", "interactable"}},
        {n->addComponent<Scrollbar>(), {"value", "size", "handleRect"}},
        {n->addComponent<CanvasGroup>(), {"alpha", "interactable", "blocksRaycasts"}},
    };
    serial::ComponentRegistry registry;
    serial::registerEngineComponents(registry);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component->typeName());
        serial::Fields f = serial::reflect(*c.component);
        for (auto& name : c.names) EXPECT_NE(f.find(name), nullptr) << name;
        // An empty main field means the component has none, so there is nothing to look up.
        if (*c.component->mainField()) {
            EXPECT_NE(f.find(c.component->mainField()), nullptr);
        }
        // The registry must be able to make each component from the very name the component
        // reports.
        EXPECT_NE(registry.create(c.component->typeName()), nullptr);
    }
    EXPECT_TRUE(registry.has("AudioSource"));
    EXPECT_TRUE(registry.has("Animator"));

    // The ".fill" alias writes the image's fill amount.
    auto* img = n->getComponent<Image>();
    // The reflected fields refer to the live image, so setting one writes straight into it. An
    // enumeration such as type is set by its name as text.
    serial::Fields f = serial::reflect(*img);
    std::string error;
    ASSERT_TRUE(f.find("fill")->ref.set(serial::Json(0.4), nullptr, error)) << error;
    EXPECT_FLOAT_EQ(img->fillAmount, 0.4f);
    ASSERT_TRUE(f.find("type")->ref.set(serial::Json("Filled"), nullptr, error)) << error;
    EXPECT_EQ(img->type, ImageType::Filled);
}

}  // namespace

// --- the canvas on screens of every shape ------------------------------------------------------------------

TEST(CanvasShape, TheReferenceKeepsOneSideAndTheOtherGrowsToTheScreenWithinItsRange) {
    struct Case {
        bool portrait;
        std::optional<Vec2> screen;
        Vec2 canvas;
    };
    const CanvasSettings s;
    const std::vector<Case> cases = {
        {true, std::nullopt, {1080, 1920}},    // no screen: the reference
        {true, Vec2{0, 844}, {1080, 1920}},    // an empty one too
        {true, Vec2{540, 960}, {1080, 1920}},  // the reference's own shape
        {true, Vec2{390, 844}, {1080, 2337}},  // a 19.5:9 phone: taller
        {true, Vec2{900, 2100}, {1080, 2520}},
        {true, Vec2{300, 1200}, {1080, 2520}},  // narrower than 9:21: no further, bars beside it
        {true, Vec2{768, 1024}, {1440, 1920}},  // a 3:4 tablet: wider
        {true, Vec2{1280, 800}, {1440, 1920}},  // a wide window under a portrait scene: 3:4, bars
        {false, Vec2{844, 390}, {2337, 1080}},
        {false, Vec2{1024, 768}, {1920, 1440}},
        {false, Vec2{2560, 1080}, {2520, 1080}},
        {false, Vec2{800, 1280}, {1920, 1440}},
    };
    for (const Case& c : cases) {
        // The screen's shape decides which side grows. For 390 by 844 the width stays 1080 and the
        // height is 1080 * 844 / 390, rounded to 2337. For 300 by 1200 the same sum gives 4320 and
        // is held at 2520. For 768 by 1024 the height stays 1920 and the width becomes 1440, the
        // widest a portrait canvas gets. Landscape mirrors this.
        const Vec2 got = canvasFor(s, c.portrait, c.screen);
        SCOPED_TRACE(testing::Message() << (c.portrait ? "portrait " : "landscape ") << (c.screen ? c.screen->x : -1)
                                        << "x" << (c.screen ? c.screen->y : -1));
        EXPECT_FLOAT_EQ(got.x, c.canvas.x);
        EXPECT_FLOAT_EQ(got.y, c.canvas.y);
    }
}

// A platform whose screen a test can resize between frames. Left unset, size reports no screen.
class ReportedScreen : public test_support::StillPlatform {
public:
    std::optional<Vec2> size;
    std::optional<Vec2> screenSize() const override { return size; }
};

using UiScreen = UiFixture;

TEST_F(UiScreen, EdgesFollowTheScreenAndACoverPictureKeepsItsShapeOverTheWholeOfIt) {
    ReportedScreen screen;
    // The engine keeps a plain pointer to this local object, which dies before the fixture's
    // engine does; the last line of the test therefore takes it back. Use EXPECT and not ASSERT in
    // between, as an early return would skip that line.
    engine.setPlatform(&screen);
    screen.size = Vec2{2337, 1080};
    Image* ground = image("Ground", root, {0, 0}, {0, 0});
    ground->node().rect().anchorMin = {0, 0};
    ground->node().rect().anchorMax = {1, 1};
    // The picture's 1920 by 1080 sets the shape that cover has to keep, whatever the node's own
    // rectangle is.
    ground->sprite = sprite("ground", 1920, 1080);
    ground->cover = true;
    Image* corner = image("Corner", root, {40, -40}, {148, 148});
    corner->node().rect().anchorMin = corner->node().rect().anchorMax = {0, 1};
    corner->node().rect().pivot = {0, 1};
    Image* right = image("Right", root, {-40, -40}, {148, 148});
    right->node().rect().anchorMin = right->node().rect().anchorMax = {1, 1};
    right->node().rect().pivot = {1, 1};
    frame();
    EXPECT_FLOAT_EQ(engine.lastDrawList().canvasWidth, 2337);
    EXPECT_FLOAT_EQ(engine.lastDrawList().canvasHeight, 1080);
    EXPECT_FLOAT_EQ(commandOf(corner->node()).x, 40);
    // Anchored to the right edge, the node moves out with the wider canvas, to 2149, while the
    // left corner stays at 40.
    EXPECT_FLOAT_EQ(commandOf(right->node()).x, 2337 - 40 - 148);
    // Wider than the picture: as wide as the screen and taller, centred.
    const render::DrawCommand& wide = commandOf(ground->node());
    EXPECT_FLOAT_EQ(wide.w, 2337);
    // At width 2337 the picture's shape asks for a height of about 1314.6, more than the canvas
    // has, so it starts about 117 above the top edge.
    EXPECT_NEAR(wide.h, 2337 * 1080.0f / 1920, 0.01);
    EXPECT_NEAR(wide.y, (1080 - wide.h) / 2, 0.01);
    // Narrower (a 4:3 screen): as tall and wider.
    screen.size = Vec2{1024, 768};
    // Changing the reported size is enough: the next frame asks again and lays everything out on a
    // canvas of 1920 by 1440.
    frame();
    const render::DrawCommand& narrow = commandOf(ground->node());
    EXPECT_FLOAT_EQ(engine.lastDrawList().canvasWidth, 1920);
    EXPECT_FLOAT_EQ(engine.lastDrawList().canvasHeight, 1440);
    EXPECT_FLOAT_EQ(narrow.h, 1440);
    // At height 1440 the picture is 2560 wide, so 320 hang over on either side of the 1920 canvas.
    EXPECT_NEAR(narrow.w, 1440 * 1920.0f / 1080, 0.01);
    EXPECT_NEAR(narrow.x, (1920 - narrow.w) / 2, 0.01);
    engine.setPlatform(nullptr);
}
