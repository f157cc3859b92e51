// Scene files: strict loading with errors that name the file, node path, component and field; references
// resolved in two passes; the message router reaching declared handlers only.
#include <gtest/gtest.h>

#include <pthread.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <unistd.h>

#include "app/world.h"
#include "engine/assets/assets.h"
#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/host/message_router.h"
#include "engine/log/log.h"
#include "engine/serial/fields.h"
#include "engine/serial/registry.h"
#include "engine/serial/scene_loader.h"
#include "engine/ui/controls.h"
#include "platform/posix/folder_content.h"

using namespace engine;

namespace {

// Records what the loader and the router do to a component, so a test can read the outcome off
// plain members. fields() declares the fields under the keys a scene file uses, Bump as a method
// that an onClick entry can bind, and SetEnableAD as a message handler. Scene data reaches the
// members through those declarations, so a renamed key here breaks the scenes and the expected
// errors below.
class Holder : public Component {
    MQ_COMPONENT(Holder)
public:
    int count = 0;
    float speed = 1;
    std::string label;
    Ref<Node> target;
    Ref<ui::Button> button;
    std::vector<Ref<Node>> items;
    // Not declared in fields(), so a scene cannot fill it; what it holds came through SetEnableAD
    // or NotAHandler.
    std::vector<std::string> received;
    void fields(serial::Fields& f) override {
        f.field("count", count);
        f.field("speed", speed);
        f.field("label", label);
        f.field("target", target);
        f.field("button", button);
        f.field("items", items);
        f.method("Bump", this, &Holder::Bump);
        f.handler("SetEnableAD", this, &Holder::SetEnableAD);
    }
    void Bump(int by) { count += by; }
    void SetEnableAD(std::string v) { received.push_back(v); }
    // Left out of fields() on purpose, for the router test. The "!" prefix would tell a wrongly
    // delivered message apart from one that came through SetEnableAD.
    void NotAHandler(std::string v) { received.push_back("!" + v); }
};

// A board with declared rules: two required references, a required list and two lists that pair up.
class Board : public Component {
    MQ_COMPONENT(Board)
public:
    Ref<Node> panel;
    Ref<ui::Button> ok;
    std::vector<Ref<Node>> cards;
    // Not required by itself, but sameLength ties it to cards: leaving it out while cards has one
    // entry gives a mismatch of 1 against 0.
    std::vector<Ref<Node>> labels;
    Ref<Node> optional;
    void fields(serial::Fields& f) override {
        f.field("panel", panel, {.required = true});
        f.field("ok", ok, {.required = true});
        f.field("cards", cards, {.required = true});
        f.field("labels", labels);
        f.field("optional", optional);
        // The names must match the keys given to field() above. The rule compares the number of
        // entries, and is reported next to the required checks instead of replacing them.
        f.sameLength({"cards", "labels"});
    }
};

// Builds an engine from scene text held in memory and keeps the outcome in ok and error. The
// constructor does not assert, so a test of a refused scene can inspect the engine afterwards; a
// test that expects success has to check ok before it uses a component.
struct Loaded {
    Engine engine;
    bool ok = false;
    std::string error;
    explicit Loaded(const std::string& text) {
        app::registerAllComponents();
        auto& r = serial::ComponentRegistry::global();
        // The registry is global to the process while a Loaded is made many times in it, even in a
        // loop within one test, so a type is added only if it is not there yet.
        if (!r.has("Holder")) r.add<Holder>();
        if (!r.has("Board")) r.add<Board>();
        engine.beginBuild();
        // "fixture.json" is just the name that errors begin with; the scene comes from text.
        ok = serial::loadSceneText(engine, text, "fixture.json", error);
        engine.endBuild();
        // Runs after endBuild and also after a failed load, since the constructor does not branch
        // on ok.
        for (auto& root : engine.sceneRoots()) engine.wake(*root);
    }
};

}  // namespace

TEST(SceneLoaderTest, ReferencesResolveForwardAndBack) {
    // Manager stands before Canvas, so its target, button and items point forward to nodes not yet
    // read, while Ok's onClick points back to /Manager. A path alone names a node; "#Button" or
    // "#Holder" after it names a component on that node.
    Loaded l(R"({"nodes": [
        {"name": "Manager", "components": [{"type": "Holder", "count": 3, "speed": 2.5, "label": "开始",
            "target": "/Canvas/Board", "button": "/Canvas/Board/Ok#Button", "items": ["/Canvas", "/Canvas/Board/Ok"]}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Board", "active": false, "rect": {"anchoredPosition": [10, 20], "sizeDelta": [300, 100]},
             "children": [{"name": "Ok", "components": [{"type": "Image"}, {"type": "Button",
                "onClick": [{"target": "/Manager#Holder", "method": "Bump", "arg": 5}]}]}]}]}
    ]})");
    ASSERT_TRUE(l.ok) << l.error;
    auto* h = l.engine.findComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->count, 3);
    EXPECT_FLOAT_EQ(h->speed, 2.5f);
    EXPECT_EQ(h->label, "开始");
    EXPECT_EQ(h->target.get(), l.engine.findNode("/Canvas/Board"));
    ASSERT_TRUE(h->button);
    EXPECT_EQ(h->items.size(), 2u);
    // The path still finds Board although the scene makes it inactive.
    EXPECT_FALSE(l.engine.findNode("/Canvas/Board")->activeSelf());
    EXPECT_FLOAT_EQ(l.engine.findNode("/Canvas/Board")->rect().anchoredPosition.y, 20);
    h->button->onClick.invoke();  // the scene-bound listener with its argument
    // The file set count to 3 and the listener's arg is 5, so Bump leaves 8.
    EXPECT_EQ(h->count, 8);
}

// A list that a component computes (a table shown as its values, a list not made yet) has a length and
// entries like a field's list: an address into one called an empty function and aborted the runner.
TEST(FieldValues, AComputedListHasALengthAndEntries) {
    struct Case {
        serial::Json value;
        size_t length;
    };
    for (const Case& c : {Case{serial::Json::array({"甲", 2, true}), 3}, Case{serial::Json::object({{"k", 1}}), 1},
                          Case{serial::Json(), 0}}) {
        // The lambda holds its own copy of the case, so reading the list does not depend on the
        // loop variable.
        const serial::FieldRef list =
            serial::readOnlyValue(serial::FieldKind::List, "List<string>", [c] { return c.value; });
        // An assert, because the lines below call both; a list missing either must stop the test
        // here.
        ASSERT_TRUE(list.size && list.element) << c.value;
        EXPECT_EQ(list.size(), c.length) << c.value;
        // Stepping an iterator works for the object as well as the array, which an index would
        // not. For {"k": 1} entry 0 is the value 1, not the key; for the null value the loop does
        // not run.
        for (size_t i = 0; i < c.length; ++i) EXPECT_EQ(list.element(i).get(), *std::next(c.value.begin(), i));
        EXPECT_TRUE(list.element(c.length).get().is_null()) << "past the end reads as nothing";
        std::string error;
        // For the null case entry 0 is already past the end, and writing to it must fail as well.
        EXPECT_FALSE(list.element(0).set(serial::Json("x"), nullptr, error)) << "entries are read-only too";
    }
    // The entry's kind comes out as that of a text, not as the List kind of the value that holds
    // it.
    EXPECT_EQ(
        serial::readOnlyValue(serial::FieldKind::List, "", [] { return serial::Json::array({"a"}); }).element(0).kind,
        serial::FieldKind::String);
}

// A character parameter (an answer letter) is named by its one-letter text, not by its code.
TEST(FieldValues, ACharacterReadsAndWritesAsOneLetter) {
    // Starts as a letter that is not written below, so reading 'B' afterwards proves that fromJson
    // stored it.
    char c = 'x';
    std::string error;
    EXPECT_TRUE(serial::fromJson(serial::Json("B"), c, nullptr, error)) << error;
    EXPECT_EQ(c, 'B');
    EXPECT_EQ(serial::makeRef(c).get(), serial::Json("B"));
    EXPECT_EQ(serial::makeRef(c).typeLabel, "char");
    // 65 is the character code of 'A' and is still refused: a number is not taken as a letter. A
    // refused value must leave the target alone, so c keeps the 'B' from the successful write
    // through the whole loop.
    for (const serial::Json& wrong : {serial::Json("AB"), serial::Json(""), serial::Json(65), serial::Json(true)}) {
        EXPECT_FALSE(serial::fromJson(wrong, c, nullptr, error)) << wrong;
        EXPECT_EQ(c, 'B');
    }
}

TEST(SceneLoaderTest, AnImageIsMadeAFilledBarByItsImageType) {
    // "type" is the component's key in a scene file, so it cannot also set the image's type.
    Loaded l(
        R"({"nodes": [{"name": "Bar", "components": [{"type": "Image", "imageType": "Filled", "fillAmount": 0.3}]}]})");
    ASSERT_TRUE(l.ok) << l.error;
    auto* bar = l.engine.findNode("/Bar")->getComponent<ui::Image>();
    EXPECT_EQ(bar->type, ui::ImageType::Filled);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.3f);
}

TEST(SceneLoaderTest, ErrorsNameFileNodeComponentAndField) {
    struct Case {
        const char* scene;
        // Just the start of the message, so a case may leave out a tail such as the value that was
        // found.
        const char* expected;
    };
    // The number cases sit just past a type's edge or far beyond it. -2147483649 is one below the
    // smallest int; 1e39 and 1e300 fit a double but not a float, whose limit is about 3.4e38.
    // 1e400 does not fit a double either, so parsing itself fails and the message has a byte
    // position instead of a node path: byte 73 is the last character of 1e400 in that text.
    const Case cases[] = {
        {R"({"nodes": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "fixture.json: /A: unknown component type \"Nope\""},
        {R"({"nodes": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Holder", "cuont": 1}]}]}]})",
         "fixture.json: /A/B: Holder.cuont: unknown field"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "Holder", "count": "many"}]}]})",
         "fixture.json: /A: Holder.count: expects an integer, got \"many\""},
        {R"({"nodes": [{"name": "A", "components": [{"type": "Holder", "count": 1.5}]}]})",
         "fixture.json: /A: Holder.count: expects an integer"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "Holder", "target": "/Nowhere"}]}]})",
         "fixture.json: /A: Holder.target: reference \"/Nowhere\" does not resolve"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "Holder", "button": "/A"}]}]})",
         "fixture.json: /A: Holder.button: \"/A\" is a Node, expects Button"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "Image", "sprite": "no_such_sprite"}]}]})",
         "fixture.json: /A: Image.sprite: Sprite \"no_such_sprite\" not found"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "Button", "onClick": [{"target": "/A#Button", "method": "Fly"}]}]}]})",
         "fixture.json: /A: Button.onClick: [0]: Button has no method Fly"},
        {R"({"nodes": [{"name": "A", "rect": {"sizeDelta": [1]}}]})", "fixture.json: /A: RectTransform.sizeDelta:"},
        {R"({"nodes": [{"name": "A", "actve": true}]})", "fixture.json: /A: unknown node key \"actve\""},
        {R"({"nodes": [{"components": []}]})", "fixture.json: /: a node needs a \"name\" text"},
        {R"({"nodes": [{"name": "A",]})", "fixture.json: not valid JSON at byte"},
        // Numbers beyond what the field's type holds.
        {R"({"nodes": [{"name": "A", "components": [{"type": "Holder", "count": 1e300}]}]})",
         "fixture.json: /A: Holder.count: expects an integer from -2147483648 to 2147483647, got 1e+300"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "Holder", "count": -2147483649}]}]})",
         "fixture.json: /A: Holder.count: expects an integer from -2147483648 to 2147483647, got -2147483649"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "Holder", "speed": -1e39}]}]})",
         "fixture.json: /A: Holder.speed: expects a finite number from -3.40282e+38 to 3.40282e+38, got -1e+39"},
        {R"({"nodes": [{"name": "A", "rect": {"sizeDelta": [1e300, 0]}}]})",
         "fixture.json: /A: RectTransform.sizeDelta: expects a finite number from -3.40282e+38 to 3.40282e+38"},
        {R"({"nodes": [{"name": "A", "components": [{"type": "Image", "color": [0, 1e300, 0]}]}]})",
         "fixture.json: /A: Image.color: expects a finite number from -3.40282e+38 to 3.40282e+38"},
        // Too large for a double: the reader's range error, with where it stands.
        {R"({"nodes": [{"name": "A", "components": [{"type": "Holder", "speed": 1e400}]}]})",
         "fixture.json: not valid JSON at byte 73: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
    };
    for (const auto& c : cases) {
        Loaded l(c.scene);
        EXPECT_FALSE(l.ok) << c.scene;
        // rfind with position 0 can match only at the start of the text, so this is a "starts
        // with" test.
        EXPECT_EQ(l.error.rfind(c.expected, 0), 0u) << "got: " << l.error << "\nwanted: " << c.expected;
        // Nothing of a failed file stays behind once the frame ends.
        l.engine.tick(0);
        EXPECT_TRUE(l.engine.sceneRoots().empty()) << c.scene;
    }
}

// A chain of nodes, each the only child of the one before: "n0" at the top.
std::string nestedScene(int depth) {
    // A depth of 2 gives n0 holding n1, whose children list is empty. Each node adds two levels of
    // brackets, its object and its children list, which matters for the separate limit on the
    // text's nesting.
    std::string text = R"({"nodes": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "n)" + std::to_string(i) + R"(", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

TEST(SceneLoaderTest, NestingHasALimitWithAClearError) {
    {
        Loaded l(nestedScene(serial::kDeepestNesting));
        ASSERT_TRUE(l.ok) << l.error;
        std::string deepest;
        // Builds the path to the last node, "/n0/n1/..." up to kDeepestNesting - 1, to prove that
        // the whole chain was made and not cut short.
        for (int i = 0; i < serial::kDeepestNesting; ++i) deepest += "/n" + std::to_string(i);
        EXPECT_NE(l.engine.findNode(deepest), nullptr);
    }
    {
        // So deep that the text itself is refused before a node is made, naming the line.
        Loaded l(nestedScene(100000));
        EXPECT_FALSE(l.ok);
        EXPECT_EQ(l.error.rfind("fixture.json: nested deeper than 256 levels at line 1 (byte ", 0), 0u) << l.error;
    }
    // One node over the node limit, yet shallow enough for the text limit, so the error comes from
    // the node walk and carries a node path.
    for (int depth : {serial::kDeepestNesting + 1}) {
        Loaded l(nestedScene(depth));
        EXPECT_FALSE(l.ok);
        const std::string limit = std::to_string(serial::kDeepestNesting);
        EXPECT_EQ(l.error.rfind("fixture.json: /n0/n1/n2/", 0), 0u) << l.error.substr(0, 200);
        // Counting starts at n0, so n(kDeepestNesting - 1) is the last node allowed, and the error
        // is reported there, on the parent whose children go too deep.
        EXPECT_NE(l.error.find("/n" + std::to_string(serial::kDeepestNesting - 1) + ": children nested deeper than " +
                               limit + " levels"),
                  std::string::npos)
            << l.error.substr(0, 200);
        l.engine.tick(0);
        EXPECT_TRUE(l.engine.sceneRoots().empty());
    }
}

namespace {

// Runs `body` on a thread with a 1 MB stack, as a phone's main thread or a worker has.
void onSmallStack(const std::function<void()>& body) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    // 1 << 20 is 1,048,576 bytes. The size has to be set before pthread_create, which reads the
    // attributes.
    pthread_attr_setstacksize(&attr, size_t{1} << 20);
    pthread_t thread;
    // pthread_create takes a plain function pointer, so this lambda captures nothing and gets the
    // body through its void* argument.
    auto run = [](void* f) -> void* {
        (*static_cast<const std::function<void()>*>(f))();
        return nullptr;
    };
    // Passing the address of body is sound because the join below keeps this function from
    // returning before the thread ends. The const_cast only gets the pointer through void*; run
    // casts it back to const. If the thread cannot be made, the assert leaves this function
    // without running body.
    ASSERT_EQ(pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&body)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

std::string nestedList(int depth, const std::string& inside = "1") {
    // nestedList(2) gives "[[1]]".
    return std::string(static_cast<size_t>(depth), '[') + inside + std::string(static_cast<size_t>(depth), ']');
}

std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

std::string labelScene(const std::string& value) {
    return "{\"nodes\": [{\"name\": \"A\",\n \"components\": [{\"type\": \"Holder\",\n \"label\": " + value + "}]}]}";
}

}  // namespace

// A field's value nests as deep as the file lets it: the depth limit is the text's, before any walk.
TEST(SceneLoaderTest, DeepOrLongValuesAreRefusedWithAShortMessage) {
    struct Case {
        const char* name;
        std::string value;
        std::string starts;  // the error's start
    };
    // With the five levels around it, the 250-deep list reaches 255 of the 256 allowed, so it gets
    // past the text limit and fails on its type instead; 257 is over the limit by itself. The long
    // number has 200,000 digits, beyond a double's range. Brackets inside quotes are characters,
    // not nesting, so the last case must load.
    const std::vector<Case> cases = {
        {"80,000 deep", nestedList(80000), "fixture.json: nested deeper than 256 levels at line 3 (byte "},
        {"257 deep", nestedList(257), "fixture.json: nested deeper than 256 levels at line 3 (byte "},
        {"250 deep, the wrong type", nestedList(250), "fixture.json: /A: Holder.label: expects a string, got [[[["},
        {"a long list", "[1" + repeated(",1", 100000) + "]",
         "fixture.json: /A: Holder.label: expects a string, got [1,1"},
        {"a long number", std::string(200000, '1'), "fixture.json: not valid JSON at byte "},
        {"brackets in a text", "\"" + std::string(1000, '[') + "\"", ""},
    };
    for (const Case& c : cases) {
        Loaded l(labelScene(c.value));
        // A case without an expected start is one that has to load.
        if (c.starts.empty()) {
            EXPECT_TRUE(l.ok) << c.name << ": " << l.error;
            continue;
        }
        EXPECT_FALSE(l.ok) << c.name;
        EXPECT_EQ(l.error.rfind(c.starts, 0), 0u) << c.name << ": " << l.error.substr(0, 300);
        // The long list is 200,003 characters and the long number 200,000, so an error that quoted
        // the value in full would fail here.
        EXPECT_LT(l.error.size(), 300u) << c.name;
    }
    // The 10,000-deep value that used to overflow a worker's stack.
    std::string error;
    // Starts as true so that the test fails if the body does not run at all.
    bool ok = true;
    onSmallStack([&] {
        // The Loaded is made and destroyed on the small stack; ok and error are copied out because
        // it is gone when the thread ends.
        Loaded l(labelScene(nestedList(10000)));
        ok = l.ok;
        error = l.error;
    });
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find("nested deeper than 256 levels"), std::string::npos) << error.substr(0, 300);
}

TEST(MessageRouterTest, DeliversDeclaredHandlersAndDropsTheRest) {
    Loaded l(R"({"nodes": [{"name": "AdModuleManager", "components": [{"type": "Holder"}]}]})");
    ASSERT_TRUE(l.ok) << l.error;
    auto* h = l.engine.findComponent<Holder>();
    std::vector<std::string> warnings;
    // Added after the load, so warnings from loading are not counted.
    int sink = Log::addSink([&](LogLevel lv, const std::string& t) {
        if (lv == LogLevel::Warning) warnings.push_back(t);
    });
    // The one message of the four that has both a node of that name and a declared handler for it.
    l.engine.router().sendMessage("AdModuleManager", "SetEnableAD", "TRUE");
    l.engine.router().sendMessage("AdModuleManager", "NotAHandler", "x");  // a real method, but not declared
    l.engine.router().sendMessage("AdModuleManager", "Bump", "1");         // a bindable method is no handler
    l.engine.router().sendMessage("Nobody", "SetEnableAD", "true");
    EXPECT_TRUE(h->received.empty());  // nothing before the next frame
    l.engine.tick(1.0 / 60);
    // The sink refers to the local warnings list, so it must be removed before the test returns.
    Log::removeSink(sink);
    EXPECT_EQ(h->received, (std::vector<std::string>{"TRUE"}));
    // A delivered Bump with "1" would have left 1 here.
    EXPECT_EQ(h->count, 0);
    // One warning for each dropped message: NotAHandler, Bump and the node Nobody.
    EXPECT_EQ(warnings.size(), 3u);
}

TEST(MessageRouterTest, MessagesFromAnotherThreadArriveInOrder) {
    Loaded l(R"({"nodes": [{"name": "M", "components": [{"type": "Holder"}]}]})");
    auto* h = l.engine.findComponent<Holder>();
    std::thread t([&] {
        for (int i = 0; i < 100; ++i) l.engine.router().sendMessage("M", "SetEnableAD", std::to_string(i));
    });
    // The sender is finished before the tick, so the hundred messages are waiting when delivery
    // starts, and received is read without a second thread running.
    t.join();
    l.engine.tick(1.0 / 60);
    // An assert, because the loop below indexes a hundred entries.
    ASSERT_EQ(h->received.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(h->received[static_cast<size_t>(i)], std::to_string(i));
}

// One row of the rules test. The members in board are placed straight after the component's "type"
// and a comma, so they must not begin with a comma themselves.
struct RuleCase {
    const char* name;
    const char* board;  // the Board component's fields, as JSON members
    const char* error;  // null: loads
};

class DeclaredRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(DeclaredRules, RequiredFieldsAndPairedListsAreCheckedAtLoad) {
    const RuleCase& c = GetParam();
    // A, B and Ok are there for the rows to refer to; Board sits on Manager, which is why the
    // errors begin with /Manager.
    Loaded l(std::string(R"({"nodes": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "A"}, {"name": "B"}, {"name": "Ok", "components": [{"type": "Image"}, {"type": "Button"}]}]},
        {"name": "Manager", "components": [{"type": "Board", )") +
             c.board + "}]}]}");
    if (!c.error) {
        EXPECT_TRUE(l.ok) << l.error;
        return;
    }
    EXPECT_FALSE(l.ok);
    // Compares the whole message, so an extra problem or a different order of problems fails the
    // row.
    EXPECT_EQ(l.error, std::string("fixture.json: /Manager: ") + c.error);
    // No tick has run since the load, so a refused root may still be in the list, but then it must
    // no longer be alive.
    EXPECT_TRUE(l.engine.sceneRoots().empty() || !l.engine.sceneRoots().front()->alive())
        << "nothing of a refused file stays";
}

// A missing reference and a null one give the same error. EmptyList leaves both lists at 0
// entries, so the length rule holds and just the emptiness is reported; in HoleInList both have 2,
// so just the null at index 1 is. The last row breaks four checks at once: panel, ok, cards being
// empty, and 0 cards against 1 label. No row sets optional, and AllSet still loads.
INSTANTIATE_TEST_SUITE_P(
    Loader, DeclaredRules,
    ::testing::Values(
        RuleCase{"AllSet",
                 R"("panel": "/Canvas/A", "ok": "/Canvas/Ok", "cards": ["/Canvas/A"], "labels": ["/Canvas/B"])",
                 nullptr},
        RuleCase{"MissingReference", R"("ok": "/Canvas/Ok", "cards": ["/Canvas/A"], "labels": ["/Canvas/B"])",
                 "Board.panel: is not set"},
        RuleCase{"NullReference",
                 R"("panel": null, "ok": "/Canvas/Ok", "cards": ["/Canvas/A"], "labels": ["/Canvas/B"])",
                 "Board.panel: is not set"},
        RuleCase{"EmptyList", R"("panel": "/Canvas/A", "ok": "/Canvas/Ok", "cards": [], "labels": [])",
                 "Board.cards: is empty"},
        RuleCase{
            "HoleInList",
            R"("panel": "/Canvas/A", "ok": "/Canvas/Ok", "cards": ["/Canvas/A", null], "labels": ["/Canvas/B", "/Canvas/A"])",
            "Board.cards[1]: is not set"},
        RuleCase{
            "ListsDiffer",
            R"("panel": "/Canvas/A", "ok": "/Canvas/Ok", "cards": ["/Canvas/A", "/Canvas/B"], "labels": ["/Canvas/B"])",
            "Board.cards (2): must have as many entries as labels (1)"},
        RuleCase{"EveryProblemInOneLine", R"("labels": ["/Canvas/B"])",
                 "Board.panel: is not set; Board.ok: is not set; Board.cards: is empty; Board.cards (0): must have as "
                 "many entries as labels (1)"}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// A content folder holding two prefabs, for scenes that place them.
struct PrefabWorld {
    // A folder of its own: CTest runs each test in a process of its own, several at once.
    std::string root = ::testing::TempDir() + "prefab-content-" + std::to_string(::getpid());
    Engine engine;
    std::string error;
    ~PrefabWorld() {
        std::error_code ec;
        // The error_code overload reports a failure through ec rather than throwing, which matters
        // in a destructor.
        std::filesystem::remove_all(root, ec);
    }
    PrefabWorld() {
        app::registerAllComponents();
        if (!serial::ComponentRegistry::global().has("Holder")) serial::ComponentRegistry::global().add<Holder>();
        std::filesystem::create_directories(root + "/prefabs");
        // The reference path begins with the prefab's own top node, so it resolves when Service is
        // placed at the top of a scene.
        write("Service", R"({"name": "Service", "components": [{"type": "Holder", "target": "/Service/Canvas"}],
                            "children": [{"name": "Canvas", "components": [{"type": "Canvas"}]}]})");
        // Here the top of the prefab file is itself a placement, which is refused. Placing a
        // prefab among a prefab's children is allowed, as the P0 to P23 chain below does.
        write("Nested", R"({"prefab": "Service"})");
        write("Huge", R"({"name": "Huge", "components": [{"type": "Holder", "speed": 1e400}]})");
        engine.assets().setContent(std::make_shared<platform::posix::FolderContent>(root));
        serial::registerPrefabAssets(engine.assets());
    }
    void write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete when write returns. The prefabs folder must exist by then; the constructor
        // makes it before its first write.
        std::ofstream(root + "/prefabs/" + name + ".json") << text;
    }
    // May be called more than once on the same engine, as the node limit test does. Look at error
    // only when this returns false.
    bool load(const std::string& text) {
        engine.beginBuild();
        const bool ok = serial::loadSceneText(engine, text, "scene.json", error);
        engine.endBuild();
        for (auto& r : engine.sceneRoots()) engine.wake(*r);
        return ok;
    }
};

}  // namespace

TEST(Prefabs, APlacedPrefabBuildsItsNodeWithReferencesInsideIt) {
    PrefabWorld w;
    ASSERT_TRUE(w.load(R"({"nodes": [{"prefab": "Service"}, {"name": "Other"}]})")) << w.error;
    auto* h = w.engine.findComponent<Holder>();
    ASSERT_NE(h, nullptr);
    // The target is written in the prefab's file, not in the scene, and must point at the Canvas
    // made for this placement.
    EXPECT_EQ(h->target.get(), w.engine.findNode("/Service/Canvas"));
    EXPECT_NE(w.engine.findNode("/Other"), nullptr);
}

TEST(Prefabs, NameAndActiveMayBeGivenWherePlaced) {
    PrefabWorld w;
    ASSERT_TRUE(w.load(R"({"nodes": [{"prefab": "Service", "active": false}]})")) << w.error;
    // The prefab's file says nothing about active, so the false can come only from the place in
    // the scene.
    EXPECT_FALSE(w.engine.findNode("/Service")->activeSelf());
}

// Prefabs that each place the next twice would make 2^(N-1) nodes: the load stops at the limit and names
// the chain of prefabs it was in.
TEST(Prefabs, ExpansionStopsAtTheNodeLimitNamingThePrefabChain) {
    PrefabWorld w;
    // Expanded in full, P0 would make 2^24 - 1 = 16,777,215 nodes, 2^23 of them leaves.
    constexpr int kPrefabs = 24;
    for (int i = 0; i < kPrefabs; ++i) {
        const std::string next = "\"P" + std::to_string(i + 1) + "\"";
        // The last file, P23, holds a single node named Leaf and places nothing; the others hold a
        // node with their own name and two placements of the next file.
        w.write("P" + std::to_string(i), i + 1 == kPrefabs
                                             ? R"({"name": "Leaf"})"
                                             : R"({"name": "P)" + std::to_string(i) + R"(", "children": [{"prefab": )" +
                                                   next + R"(}, {"prefab": )" + next + "}]}");
    }
    EXPECT_FALSE(w.load(R"({"nodes": [{"name": "Scene", "children": [{"prefab": "P0"}]}]})"));
    // The path lists node names, starting with the scene's own node, while the chain checked below
    // lists prefab names and so starts at P0.
    EXPECT_EQ(w.error.rfind("scene.json: /Scene/P0/P1/P2/", 0), 0u) << w.error;
    EXPECT_NE(w.error.find(": more than " + std::to_string(serial::kMostNodes) +
                           " nodes (placed through prefab P0 > P1 > P2 > P3 > "),
              std::string::npos)
        << w.error;
    // Clears out the refused nodes, so that the next load begins with an engine that has no roots.
    w.engine.tick(0);
    EXPECT_TRUE(w.engine.sceneRoots().empty());
    // Twelve of them make 4095 nodes, under the limit.
    ASSERT_TRUE(w.load(R"({"nodes": [{"prefab": "P12"}]})")) << w.error;
    // P12 to P22 and then Leaf are 12 levels, so 2^12 - 1 = 4095 nodes. Siblings share a name
    // here, so the path fits many nodes; finding one shows that the expansion reached the bottom.
    EXPECT_NE(w.engine.findNode("/P12/P13/P14/P15/P16/P17/P18/P19/P20/P21/P22/Leaf"), nullptr);
}

// One refused placement: the scene that holds it and the complete error, which is compared whole.
struct BadPrefab {
    const char* name;
    const char* scene;
    const char* error;
};

class PrefabErrors : public ::testing::TestWithParam<BadPrefab> {};

TEST_P(PrefabErrors, AreRefusedWithTheFileAndThePlace) {
    PrefabWorld w;
    EXPECT_FALSE(w.load(GetParam().scene));
    EXPECT_EQ(w.error, GetParam().error);
}

// The placements stand at the top of the scene, so the errors give the place as "/". For Huge the
// scene's error says only that the prefab could not be read, without the position of the number.
INSTANTIATE_TEST_SUITE_P(
    Loader, PrefabErrors,
    ::testing::Values(
        BadPrefab{"Unknown", R"({"nodes": [{"prefab": "Nope"}]})",
                  "scene.json: /: prefab \"Nope\" not found or unreadable"},
        BadPrefab{"OtherKeys", R"({"nodes": [{"prefab": "Service", "components": []}]})",
                  "scene.json: /: prefab Service: unknown key \"components\" (a placed prefab may give only name and "
                  "active)"},
        BadPrefab{"NotAText", R"({"nodes": [{"prefab": 3}]})", "scene.json: /: \"prefab\" must be a text"},
        BadPrefab{"Nested", R"({"nodes": [{"prefab": "Nested"}]})",
                  "scene.json: /: prefab Nested: a prefab cannot place another prefab"},
        // A number beyond a double is the prefab file's error (logged by the asset loader), not an abort.
        BadPrefab{"NumberOverflow", R"({"nodes": [{"prefab": "Huge"}]})",
                  "scene.json: /: prefab \"Huge\" not found or unreadable"}),
    [](const auto& info) { return std::string(info.param.name); });
