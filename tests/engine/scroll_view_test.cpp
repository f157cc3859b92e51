// Masks, scroll views and the text height they grow by: what a clipped subtree shows and lets be pressed,
// how a finger, the wheel and a scrollbar move a view, and how tall a wrapped text is when no backend says.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/platform.h"
#include "engine/core/transform.h"
#include "engine/serial/fields.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_metrics.h"
#include "engine/ui/ui_system.h"
#include "tests/support/still_platform.h"

namespace {

using namespace engine;
using namespace engine::ui;
using PT = PointerEvent::Type;

class ScrollFixture : public ::testing::Test {
public:
    Engine engine;
    UiSystem* ui = nullptr;
    Node* root = nullptr;
    std::vector<std::string> clicked;

    void SetUp() override {
        engine.setOrientation(ScreenOrientation::LandscapeLeft);  // a 1920x1080 canvas
        ui = &UiSystem::install(engine);
        root = engine.createNode("Canvas");
        root->addComponent<Canvas>();
    }

    Node* node(const std::string& name, Node* parent, Vec2 pos, Vec2 size, Vec2 anchorMin = {0.5f, 0.5f},
               Vec2 anchorMax = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f}) {
        Node* n = engine.createNode(name, parent);
        n->rect().anchoredPosition = pos;
        n->rect().sizeDelta = size;
        n->rect().anchorMin = anchorMin;
        n->rect().anchorMax = anchorMax;
        n->rect().pivot = pivot;
        return n;
    }
    Button* button(const std::string& name, Node* parent, Vec2 pos, Vec2 size) {
        Node* n = node(name, parent, pos, size);
        n->addComponent<Image>();
        auto* b = n->addComponent<Button>();
        b->onClick.addListener([this, name] { clicked.push_back(name); });
        return b;
    }

    // A 400x400 view in the middle of the screen (x 760..1160, y 340..740 from the top) over a content
    // `height` tall, anchored to the view's top; a clear image lets a finger anywhere on it drag.
    struct View {
        Node* node;
        ScrollView* scroll;
        Node* content;
    };
    View view(float height, Node* parent = nullptr) {
        Node* v = node("View", parent ? parent : root, {0, 0}, {400, 400});
        v->addComponent<Image>()->color = Color{1, 1, 1, 0};
        v->addComponent<RectMask>();
        auto* s = v->addComponent<ScrollView>();
        Node* c = node("Content", v, {0, 0}, {0, height}, {0, 1}, {1, 1}, {0.5f, 1});
        s->content = c;
        s->fitToText = false;
        return {v, s, c};
    }

    void pointer(PT type, Vec2 at, int id = 0) { engine.pendingInput().pointer.push_back({type, at, id}); }
    void wheel(Vec2 at, float notches) {
        PointerEvent e{PT::Wheel, at, 0};
        e.wheel = notches;
        engine.pendingInput().pointer.push_back(e);
    }
    void frame() { engine.tick(1.0 / 60); }

    const render::DrawCommand* commandOf(const Node& n) const {
        for (auto& c : engine.lastDrawList().commands)
            if (c.node == n.id().packed()) return &c;
        return nullptr;
    }
};

// --- masks ---------------------------------------------------------------------------------------------------

using Mask = ScrollFixture;

TEST_F(Mask, ClipsDrawingAndPressingToTheMaskAndNestedMasksToTheirOverlap) {
    Node* outer = node("Outer", root, {0, 0}, {400, 400});  // x 760..1160, y 340..740 (from the top)
    outer->addComponent<RectMask>();
    button("Inside", outer, {0, 0}, {100, 100});
    // Straddles the mask's lower edge: only its upper part shows and takes presses.
    Button* straddling = button("Straddling", outer, {0, -200}, {200, 200});
    Node* inner = node("Inner", outer, {200, 200}, {400, 400});  // x 960..1360, y 140..540: overlap 960..1160, 340..540
    inner->addComponent<RectMask>();
    Button* corner = button("Corner", inner, {0, 0}, {400, 400});
    Button* outside = button("Outside", root, {0, 450}, {100, 100});
    frame();

    const render::DrawCommand* c = commandOf(straddling->node());
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->clipped);
    EXPECT_FLOAT_EQ(c->clipX, 760);
    EXPECT_FLOAT_EQ(c->clipY, 340);
    EXPECT_FLOAT_EQ(c->clipW, 400);
    EXPECT_FLOAT_EQ(c->clipH, 400);
    c = commandOf(corner->node());
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->clipX, 960);
    EXPECT_FLOAT_EQ(c->clipY, 340);
    EXPECT_FLOAT_EQ(c->clipW, 200);
    EXPECT_FLOAT_EQ(c->clipH, 200);
    ASSERT_NE(commandOf(outside->node()), nullptr);
    EXPECT_FALSE(commandOf(outside->node())->clipped);

    struct Tap {
        Vec2 at;
        const char* clicks;  // "" when nothing may click there
    };
    const std::vector<Tap> taps = {
        {{930, 560}, "Inside"},  {{960, 730}, "Straddling"}, {{960, 800}, ""},  // below the mask
        {{1100, 400}, "Corner"}, {{1250, 300}, ""},                             // inner, but outside outer
        {{960, 90}, "Outside"},
    };
    for (const Tap& t : taps) {
        SCOPED_TRACE(testing::Message() << t.at.x << ", " << t.at.y);
        clicked.clear();
        pointer(PT::Down, t.at);
        pointer(PT::Up, t.at);
        frame();
        EXPECT_EQ(clicked,
                  std::string(t.clicks).empty() ? std::vector<std::string>{} : std::vector<std::string>{t.clicks});
    }
}

// --- scroll views ------------------------------------------------------------------------------------------

using Scroll = ScrollFixture;

TEST_F(Scroll, AFingerDragsTheContentAlongAndAShortWobbleStillTaps) {
    View v = view(1000);  // range 600
    Node* rowNode = node("Row", v.content, {0, -50}, {400, 100}, {0.5f, 1}, {0.5f, 1}, {0.5f, 1});
    rowNode->addComponent<Image>();
    Button* row = rowNode->addComponent<Button>();
    row->onClick.addListener([this] { clicked.push_back("Row"); });
    frame();
    ASSERT_FLOAT_EQ(v.scroll->range(), 600);
    const Vec2 start = ui->screenCenter(row->node());

    // A wobble inside the slop: the row clicks and nothing moves.
    pointer(PT::Down, start);
    pointer(PT::Move, start + Vec2{5, -10});
    pointer(PT::Up, start + Vec2{5, -10});
    frame();
    EXPECT_EQ(clicked, std::vector<std::string>{"Row"});
    EXPECT_FLOAT_EQ(v.scroll->offset(), 0);

    // A drag up the screen: the content follows the finger from where it went down, and the row never clicks.
    clicked.clear();
    pointer(PT::Down, start);
    frame();
    pointer(PT::Move, start + Vec2{0, -30});
    frame();
    EXPECT_FLOAT_EQ(v.scroll->offset(), 30);
    EXPECT_FALSE(row->pressed());
    pointer(PT::Move, start + Vec2{0, -130});
    pointer(PT::Up, start + Vec2{0, -150});
    frame();
    EXPECT_FLOAT_EQ(v.scroll->offset(), 150);
    EXPECT_TRUE(clicked.empty());
    EXPECT_FLOAT_EQ(v.content->rect().anchoredPosition.y, 150);

    // The ends hold: far past the end, then far back past the top, in one drag that leaves the view.
    pointer(PT::Down, start);
    pointer(PT::Move, start + Vec2{0, -2000});
    frame();
    EXPECT_FLOAT_EQ(v.scroll->offset(), 600);
    pointer(PT::Move, start + Vec2{0, 900});
    pointer(PT::Up, start + Vec2{0, 900});
    frame();
    EXPECT_FLOAT_EQ(v.scroll->offset(), 0);
    EXPECT_TRUE(clicked.empty());

    // A swipe that arrives as a press and a release far apart, with no move between, scrolls too.
    pointer(PT::Down, start);
    pointer(PT::Up, start + Vec2{0, -100});
    frame();
    EXPECT_FLOAT_EQ(v.scroll->offset(), 100);
    EXPECT_TRUE(clicked.empty());
}

TEST_F(Scroll, TheWheelTurnsTheViewUnderThePointerOnly) {
    View v = view(1000);
    v.scroll->wheelStep = 120;
    Button* elsewhere = button("Elsewhere", root, {-700, 0}, {200, 200});
    frame();
    const Vec2 over = ui->screenCenter(*v.node);
    struct Turn {
        Vec2 at;
        float notches;
        float offset;
    };
    const std::vector<Turn> turns = {
        {over, -1, 120},     // towards the user: further down the text
        {over, -2.5f, 420},  // a precise wheel turns by parts of a notch
        {over, 1, 300},     {ui->screenCenter(elsewhere->node()), -1, 300}, {over, -10, 600}, {over, 20, 0},
    };
    for (const Turn& t : turns) {
        wheel(t.at, t.notches);
        frame();
        EXPECT_FLOAT_EQ(v.scroll->offset(), t.offset) << t.notches;
    }
    EXPECT_TRUE(clicked.empty());
}

TEST_F(Scroll, TheScrollbarShowsTheViewAndMovesItWhenSet) {
    View v = view(1600);  // range 1200, a quarter of the content in sight
    Node* barNode = node("Bar", root, {300, 0}, {20, 400});
    auto* bar = barNode->addComponent<Scrollbar>();
    bar->direction = ScrollDirection::BottomToTop;
    Node* handle = node("Handle", barNode, {0, 0}, {0, 0});
    bar->handleRect = handle;
    v.scroll->scrollbar = bar;
    frame();
    EXPECT_FLOAT_EQ(bar->value, 1);
    EXPECT_FLOAT_EQ(bar->size, 0.25f);
    EXPECT_FLOAT_EQ(handle->rect().anchorMin.y, 0.75f);

    v.scroll->scrollBy(300);
    frame();
    EXPECT_FLOAT_EQ(bar->value, 0.75f);
    EXPECT_FLOAT_EQ(v.scroll->position(), 0.75f);

    // Set from outside, as a panel that resets its view does: the view follows in the same frame.
    bar->value = 0;
    frame();
    EXPECT_FLOAT_EQ(v.scroll->offset(), 1200);
    EXPECT_FLOAT_EQ(handle->rect().anchorMin.y, 0);
    bar->value = 1;
    bar->size = 1;
    frame();
    EXPECT_FLOAT_EQ(v.scroll->offset(), 0);
    EXPECT_FLOAT_EQ(bar->size, 0.25f);

    // A content that shrinks below the view: back at the top, the handle the whole bar.
    v.scroll->scrollBy(1000);
    v.content->rect().sizeDelta.y = 300;
    frame();
    EXPECT_FLOAT_EQ(v.scroll->offset(), 0);
    EXPECT_FLOAT_EQ(v.scroll->range(), 0);
    EXPECT_FLOAT_EQ(bar->value, 1);
    EXPECT_FLOAT_EQ(bar->size, 1);
}

TEST_F(Scroll, ATextContentIsAsTallAsItsLinesAtTheContentsWidthInEitherShape) {
    View v = view(10);
    v.scroll->fitToText = true;
    auto* text = v.content->addComponent<Text>();
    text->fontSize = 40;
    for (int i = 0; i < 100; ++i) text->text += "字";
    const float line = kLineHeight * 40;
    frame();
    // 400 units wide: ten characters a line.
    EXPECT_FLOAT_EQ(v.content->rect().sizeDelta.y, 10 * line);
    EXPECT_FLOAT_EQ(v.scroll->range(), 10 * line - 400);

    // As wide as the screen, the same text breaks to fewer lines in landscape than in portrait.
    v.node->rect().anchorMin = {0, 0.5f};
    v.node->rect().anchorMax = {1, 0.5f};
    v.node->rect().sizeDelta = {0, 400};
    frame();
    EXPECT_FLOAT_EQ(v.content->rect().sizeDelta.y, 3 * line);  // 1920: 48 a line
    engine.setOrientation(ScreenOrientation::Portrait);
    frame();
    EXPECT_FLOAT_EQ(v.content->rect().sizeDelta.y, 4 * line);  // 1080: 27 a line
    EXPECT_FLOAT_EQ(v.scroll->range(), 0);
}

// A backend that draws nothing and counts how often it is asked to measure a text.
struct CountingPlatform : test_support::StillPlatform {
    int measured = 0;
    std::optional<float> measureTextHeight(const render::DrawCommand& c) override {
        ++measured;
        return estimateTextHeight(c.text, c.fontSize, c.w, c.wrap);
    }
};

// A long privacy list cost every frame a measurement of all of it: the view measures once per change of the
// text (short or long, however it changed), of its look or of the width, and the height follows each change.
TEST_F(Scroll, ATextIsMeasuredOncePerChangeNotEveryFrame) {
    CountingPlatform platform;
    engine.setPlatform(&platform);
    View v = view(10);
    v.scroll->fitToText = true;
    auto* text = v.content->addComponent<Text>();
    text->fontSize = 40;
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) frame();
    };
    const auto lines = [&] { return v.content->rect().sizeDelta.y / (kLineHeight * 40); };
    struct Step {
        const char* what;
        std::function<void()> change;
        float lines;  // the content's height after it, in lines
        int measures = 1;
    };
    const std::string longText(200000, 'a');  // 200,000 half-em characters: 20 a line at 400 wide
    std::string otherLong = longText;
    otherLong[100010] = '\n';  // the same length, one more line
    const std::vector<Step> steps = {
        {"a short text", [&] { text->text = std::string(30, 'a'); }, 2},
        {"the same text again", [&] { text->text = std::string(30, 'a'); }, 2, 0},
        {"a letter changed in place", [&] { text->text[5] = '\n'; }, 3},
        {"a long text", [&] { text->text = longText; }, 10000},
        {"another of the same length", [&] { text->text = otherLong; }, 10001},
        {"a larger font", [&] { text->fontSize = 80; }, 2 * 20000},
        {"a wider view",
         [&] {
             text->fontSize = 40;
             v.node->rect().sizeDelta = {800, 400};
         },
         5001},
    };
    frames(3);
    for (const Step& s : steps) {
        s.change();
        const int before = platform.measured;
        // An edit in place of a long text may take a call for each 16 KB slice compared, the view and the
        // draw list each calling once a frame (four frames here).
        frames(8);
        EXPECT_EQ(platform.measured - before, s.measures) << s.what;
        EXPECT_FLOAT_EQ(lines(), s.lines) << s.what;
    }
    engine.setPlatform(nullptr);
}

TEST_F(Scroll, AContentNotHeldAtTheViewsTopIsRefused) {
    View v = view(1000);
    EXPECT_EQ(v.scroll->validate(), "");
    v.content->rect().pivot = {0.5f, 0.5f};
    EXPECT_NE(v.scroll->validate().find("content"), std::string::npos);
    serial::Fields f = serial::reflect(*v.scroll);
    for (const char* name : {"content", "scrollbar", "wheelStep", "fitToText", "position", "offset", "range"})
        EXPECT_NE(f.find(name), nullptr) << name;
}

// --- the headless text estimate ----------------------------------------------------------------------------

TEST(TextEstimate, LinesByCharacterWidthWrapAndParagraphs) {
    const float em = 40, line = kLineHeight * em;
    struct Case {
        const char* name;
        std::string text;
        float width;
        bool wrap;
        float lines;
    };
    const std::vector<Case> cases = {
        {"empty", "", 400, true, 0},
        {"one short line", "山海经", 400, true, 1},
        {"exactly full", "一二三四五六七八九十", 400, true, 1},
        {"one over", "一二三四五六七八九十一", 400, true, 2},
        {"Latin is half wide", "abcdefghijklmnopqrst", 400, true, 1},
        {"paragraphs and an empty one", "一\n\n二", 400, true, 3},
        {"no wrap keeps paragraphs only", "一二三四五六七八九十一二", 400, false, 1},
        {"mixed", "OAID、Android ID", 200, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(estimateTextHeight(c.text, em, c.width, c.wrap), c.lines * line);
    }
}

}  // namespace
