/*
 * Plays small JSON animator controllers on an engine with no scene file and checks which state is
 * current, how time runs in it and what its tracks write to nodes. A test parses the JSON, puts an
 * Animator on a node, wakes it, then ticks by fixed steps, so every expected value can be worked
 * out by hand. Flags, triggers and state changes are driven through the animator's methods or
 * through its reflected fields. Warnings and errors are read back from the log ring, which
 * outlives a single test and is therefore cleared in the fixture's set-up. The last part feeds
 * faulty JSON to the parser and compares its messages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/animator.h"
#include "engine/assets/assets.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/serial/fields.h"
#include "engine/ui/graphics.h"
#include "platform/posix/folder_content.h"

namespace fs = std::filesystem;
using engine::anim::Animator;
using engine::anim::AnimatorController;

namespace {

// A parse failure is reported but not fatal: the null controller is still returned and the test
// goes on with it, so read this failure first when later ones follow.
std::shared_ptr<const AnimatorController> parse(const std::string& json) {
    std::string error;
    auto c = engine::anim::parseController("dog", json, "/content/anims/dog.json", error);
    EXPECT_TRUE(c) << error;
    return c;
}

// Both parts must stand in the same warning. Tests pass the node's path and the offending name, so
// a warning about the right name on another node does not count.
bool warned(const std::string& part1, const std::string& part2) {
    for (auto& e : engine::Log::ring())
        if (e.level == engine::LogLevel::Warning && e.text.find(part1) != std::string::npos &&
            e.text.find(part2) != std::string::npos)
            return true;
    return false;
}

// The dog that reacts to answers: a trigger for the cheer, a flag for the sulk, a short intro.
const char* kDog = R"({
  "parameters": [
    {"name": "cheer", "type": "trigger"},
    {"name": "isDogWrong", "type": "bool", "default": false}
  ],
  "states": [
    {"name": "Intro", "length": 1.0},
    {"name": "Idle", "length": 2.0, "loop": true},
    {"name": "Happy", "length": 0.5},
    {"name": "Jump", "length": 4.0},
    {"name": "Wrong", "length": 3.0, "loop": true}
  ],
  "default": "Intro",
  "transitions": [
    {"from": "Intro", "to": "Idle", "exitTime": 0.9},
    {"from": "Idle", "to": "Happy", "conditions": [{"param": "cheer"}]},
    {"from": "Idle", "to": "Jump", "conditions": [{"param": "cheer", "value": true}]},
    {"from": "*", "to": "Jump", "conditions": [{"param": "cheer"}]},
    {"from": "*", "to": "Wrong", "conditions": [{"param": "isDogWrong", "value": true}]},
    {"from": "Wrong", "to": "Idle", "conditions": [{"param": "isDogWrong", "value": false}]}
  ]
})";

// googletest builds a new fixture object for each test, so engine time, time scale and nodes start
// fresh; only the log ring has to be reset by hand.
class AnimTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::clearRing(); }

    // Built as a scene file is: the controller is in place before the animator wakes.
    Animator* makeAnimator(const std::string& json, const std::string& name = "Dog") {
        // Between beginBuild and endBuild the component can be added without waking, which leaves
        // room to assign the controller. A node created outside such a pair wakes its animator as
        // soon as it is added, as the late-controller test shows.
        engine.beginBuild();
        node = engine.createNode(name);
        auto* a = node->addComponent<Animator>();
        a->controller = parse(json);
        engine.endBuild();
        // Waking enters the default state and applies its first frame, so tests may read the state
        // and the track values before the first tick.
        engine.wake(*node);
        return a;
    }
    void frames(int n, double dt) {
        for (int i = 0; i < n; ++i) engine.tick(dt);
    }

    engine::Engine engine;
    // The node built last. A second makeAnimator call points it at the newer node, so a test with
    // two animators must hold on to the Animator pointers instead.
    engine::Node* node = nullptr;
};

// Intro is 1 s long and leaves at 0.9. Four ticks of 0.2 reach 0.8, which is short of it; the
// fifth reaches 1.0 and the transition fires.
TEST_F(AnimTest, ExitTimeWaitsForTheNormalisedTime) {
    auto* a = makeAnimator(kDog);
    EXPECT_EQ(a->currentStateName(), "Intro");
    frames(4, 0.2);
    EXPECT_EQ(a->currentStateName(), "Intro");
    EXPECT_NEAR(a->normalizedTime(), 0.8, 1e-4);
    engine.tick(0.2);
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_NEAR(a->normalizedTime(), 0.0, 1e-6);  // entered at time 0, the overshoot is not carried
}

// Speed multiplies the step: 0.3 s at speed 2 is 0.6 of the 1 s Intro, and 0.2 s more makes 1.0,
// past the exit time of 0.9. At speed 1 the same ticks would reach only 0.5.
TEST_F(AnimTest, SpeedTwoHalvesTheTime) {
    auto* a = makeAnimator(kDog);
    a->speed = 2;
    engine.tick(0.3);
    EXPECT_NEAR(a->normalizedTime(), 0.6, 1e-4);
    EXPECT_EQ(a->currentStateName(), "Intro");
    engine.tick(0.2);
    EXPECT_EQ(a->currentStateName(), "Idle");
}

TEST_F(AnimTest, TimeScaleZeroFreezes) {
    auto* a = makeAnimator(kDog);
    engine.tick(0.2);
    engine.time().setTimeScale(0);
    // Three seconds of ticks would carry Intro far past its exit time if any of them counted.
    frames(30, 0.1);
    EXPECT_EQ(a->currentStateName(), "Intro");
    EXPECT_NEAR(a->normalizedTime(), 0.2, 1e-4);
    engine.time().setTimeScale(1);
    // Continues from the frozen 0.2 to 0.5, so none of the frozen time is made up for afterwards.
    engine.tick(0.3);
    EXPECT_NEAR(a->normalizedTime(), 0.5, 1e-4);

    // One that runs on real time goes on while the game stands still.
    auto* cheer = makeAnimator(kDog, "Cheer");
    // With the scale at 0 the same tick moves this animator by its full 0.2 s and leaves the first
    // one at 0.5.
    cheer->unscaledTime = true;
    engine.time().setTimeScale(0);
    engine.tick(0.2);
    EXPECT_NEAR(cheer->normalizedTime(), 0.2, 1e-4);
    EXPECT_NEAR(a->normalizedTime(), 0.5, 1e-4);
}

// Covers both halves of a trigger's life: setting it changes nothing until the next tick, and the
// transition that uses it clears it within that tick.
TEST_F(AnimTest, TriggerFiresTheFirstTransitionOnceAndIsConsumed) {
    auto* a = makeAnimator(kDog);
    // play switches at once, without a tick, which is why the length read below is already Idle's
    // 2 s and not Intro's 1 s.
    a->play("Idle");
    a->setTrigger("cheer");
    EXPECT_TRUE(a->getBool("cheer"));
    // Read in the frame the trigger is set: still the old state.
    EXPECT_FLOAT_EQ(a->currentStateLength(), 2.0f);
    engine.tick(0.1);
    // Three transitions wait for the trigger; the first in file order wins, the others never see it.
    EXPECT_EQ(a->currentStateName(), "Happy");
    EXPECT_FLOAT_EQ(a->currentStateLength(), 0.5f);
    EXPECT_FALSE(a->getBool("cheer"));
    // 0.3 s stays inside Happy's 0.5 s. Happy has no transition of its own, so only an any-state
    // one could leave it.
    frames(3, 0.1);
    EXPECT_EQ(a->currentStateName(), "Happy");  // the any-state jump would fire if the trigger had stayed set
}

TEST_F(AnimTest, TriggerStaysSetUntilATransitionTakesIt) {
    auto* a = makeAnimator(kDog);
    a->setTrigger("cheer");  // Intro -> Jump via the any-state transition, in the very next frame
    engine.tick(0.1);
    EXPECT_EQ(a->currentStateName(), "Jump");

    // Played by hand because Jump has no way back in this controller except through the flag.
    a->play("Happy");  // only the any-state jump leaves Happy on the trigger
    a->setTrigger("cheer");
    // Withdrawn before any tick has looked at it, so the two frames below find no trigger and
    // Happy stays.
    a->resetTrigger("cheer");
    frames(2, 0.1);
    EXPECT_EQ(a->currentStateName(), "Happy");
}

// A bool differs from a trigger in that taking a transition does not clear it: the condition goes
// on holding while the target state plays.
TEST_F(AnimTest, BoolFlagSwitchesBothWaysAndAnyStateDoesNotReenter) {
    auto* a = makeAnimator(kDog);
    a->play("Idle");
    a->setBool("isDogWrong", true);
    EXPECT_FLOAT_EQ(a->currentStateLength(), 2.0f);
    engine.tick(0.1);
    EXPECT_EQ(a->currentStateName(), "Wrong");
    EXPECT_FLOAT_EQ(a->currentStateLength(), 3.0f);
    frames(5, 0.1);
    // The flag still holds, but "*" -> Wrong must not restart Wrong every frame.
    EXPECT_EQ(a->currentStateName(), "Wrong");
    // Wrong was entered at time 0 by the first tick, and five ticks of 0.1 give 0.5 s of its 3 s.
    // A restart on each frame would keep this near 0.
    EXPECT_NEAR(a->normalizedTime(), 0.5 / 3.0, 1e-4);

    a->setBool("isDogWrong", false);
    engine.tick(0.1);
    EXPECT_EQ(a->currentStateName(), "Idle");
    // With the flag down and no trigger set, no transition out of Idle holds, so the state must
    // not swing back.
    frames(3, 0.1);
    EXPECT_EQ(a->currentStateName(), "Idle");
}

// Each misuse is expected to warn with the node's path and the unknown name, and to leave the
// state alone. Reading an unknown parameter gives false.
TEST_F(AnimTest, UnknownNamesWarnAndChangeNothing) {
    auto* a = makeAnimator(kDog, "Mascot");
    a->setBool("isCatWrong", true);
    EXPECT_TRUE(warned("/Mascot", "isCatWrong"));
    a->setTrigger("boo");
    EXPECT_TRUE(warned("/Mascot", "boo"));
    EXPECT_FALSE(a->getBool("ghost"));
    EXPECT_TRUE(warned("/Mascot", "ghost"));
    a->play("Sleeping");
    EXPECT_TRUE(warned("/Mascot", "Sleeping"));
    EXPECT_EQ(a->currentStateName(), "Intro");
    // A tick follows because setBool and setTrigger take effect there: an unknown name must not
    // start a transition later either.
    engine.tick(0.1);
    EXPECT_EQ(a->currentStateName(), "Intro");
}

TEST_F(AnimTest, ReenablingStartsOverFromTheDefaults) {
    auto* a = makeAnimator(kDog);
    a->setBool("isDogWrong", true);
    engine.tick(0.1);
    // Fatal on purpose: unless the animator has really left Intro, the checks after re-enabling
    // would pass without showing anything.
    ASSERT_EQ(a->currentStateName(), "Wrong");
    node->setActive(false);
    node->setActive(true);
    // No tick lies between, so the restart belongs to the activation itself. Parameters go back
    // too; a flag left true would send the animator to Wrong again on the next frame.
    EXPECT_EQ(a->currentStateName(), "Intro");
    EXPECT_FALSE(a->getBool("isDogWrong"));
}

TEST_F(AnimTest, ControllerAssignedAfterWakingStartsAtTheNextFrame) {
    node = engine.createNode("Late");
    auto* a = node->addComponent<Animator>();  // wakes at once, with nothing to play
    a->controller = parse(kDog);
    engine.tick(0.25);
    EXPECT_EQ(a->currentStateName(), "Intro");
    // The tick that first finds the controller both enters Intro and advances it by the whole
    // step, so 0.25 s of a 1 s state reads 0.25.
    EXPECT_NEAR(a->normalizedTime(), 0.25, 1e-4);
}

// Reflection offers the controller's parameters as fields next to the fixed ones such as state and
// length, which is why the parser refuses a parameter named after one of those.
TEST_F(AnimTest, ReflectionReadsAndDrivesTheAnimator) {
    auto* a = makeAnimator(kDog);
    a->play("Idle");
    auto f = engine::serial::reflect(*a);
    std::string err;
    ASSERT_TRUE(f.find("state") && f.find("length") && f.find("isDogWrong") && f.find("cheer"));
    EXPECT_EQ(f.find("state")->ref.get().get<std::string>(), "Idle");
    EXPECT_DOUBLE_EQ(f.find("length")->ref.get().get<double>(), 2.0);
    // The length follows from the current state, so a write to it is refused.
    EXPECT_FALSE(f.find("length")->ref.set(1.0, nullptr, err));

    ASSERT_TRUE(f.find("isDogWrong")->ref.set(true, nullptr, err)) << err;
    EXPECT_TRUE(a->getBool("isDogWrong"));
    EXPECT_TRUE(f.find("isDogWrong")->ref.get().get<bool>());
    ASSERT_TRUE(f.find("isDogWrong")->ref.set("false", nullptr, err)) << err;  // scenario text
    EXPECT_FALSE(a->getBool("isDogWrong"));

    // Unlike play, which warns, the field reports an unknown state by returning false. A known
    // name switches at once.
    EXPECT_FALSE(f.find("state")->ref.set("Nowhere", nullptr, err));
    ASSERT_TRUE(f.find("state")->ref.set("Happy", nullptr, err)) << err;
    EXPECT_EQ(a->currentStateName(), "Happy");

    // Methods are looked up by name and number of arguments.
    const auto* trig = f.findMethod("SetTrigger", 1);
    ASSERT_TRUE(trig);
    ASSERT_TRUE(trig->invoke({"cheer"}, nullptr, err)) << err;
    // Happy leaves on the trigger through the any-state jump. The flag was set back to false
    // above; its own any-state transition to Wrong comes later in file order and does not hold.
    engine.tick(0.1);
    EXPECT_EQ(a->currentStateName(), "Jump");

    const auto* setBool = f.findMethod("SetBool", 2);
    ASSERT_TRUE(setBool);
    ASSERT_TRUE(setBool->invoke({"isDogWrong", true}, nullptr, err)) << err;
    EXPECT_TRUE(a->getBool("isDogWrong"));
    ASSERT_TRUE(f.findMethod("Play", 1)->invoke({"Intro"}, nullptr, err)) << err;
    EXPECT_EQ(a->currentStateName(), "Intro");
}

// --- tracks ------------------------------------------------------------------------------------------------

class AnimTrackTest : public AnimTest {
protected:
    // The folder carries the test's name so that tests running at the same time do not share one,
    // and it is emptied first because an interrupted run may have left files behind.
    void SetUp() override {
        AnimTest::SetUp();
        root = fs::temp_directory_path() /
               ("mythquiz_anim_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root / "sprites");
        fs::create_directories(root / "anims");
        // The files hold one letter and no image data, which is enough because the tests compare
        // sprites by name only.
        for (const char* s : {"笑脸", "哭脸"}) std::ofstream(root / "sprites" / (std::string(s) + ".png")) << "x";
        engine.assets().setContent(std::make_shared<platform::posix::FolderContent>(root.string()));
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
};

// The state lasts 1 s, so seconds and normalised time agree. Label has a colour track followed by
// an alpha track on purpose: both write its alpha, and their order decides the result.
const char* kTracks = R"({
  "states": [{"name": "Bounce", "length": 1.0, "loop": true, "tracks": [
    {"path": "Body", "property": "position", "keys": [{"t": 0, "value": [0, 0]}, {"t": 0.5, "value": [100, 50]}, {"t": 1, "value": [0, 0]}]},
    {"path": "Body", "property": "scale", "keys": [{"t": 0.2, "value": [1, 1]}, {"t": 0.6, "value": [2, 3]}]},
    {"path": "Body", "property": "rotation", "keys": [{"t": 0, "value": 0}, {"t": 1, "value": 90}]},
    {"path": "", "property": "alpha", "keys": [{"t": 0, "value": 0}, {"t": 1, "value": 1}]},
    {"path": "Body/Face", "property": "sprite", "keys": [{"t": 0, "value": "笑脸"}, {"t": 0.5, "value": "哭脸"}]},
    {"path": "Body/Label", "property": "color", "keys": [{"t": 0, "value": "#FF000000"}, {"t": 1, "value": "#0000FFFF"}]},
    {"path": "Body/Label", "property": "alpha", "keys": [{"t": 0, "value": 0.5}]}
  ]}]
})";

TEST_F(AnimTrackTest, TracksWriteInterpolatedValuesAtAKnownTime) {
    engine.beginBuild();
    node = engine.createNode("Dog");
    auto* ownImage = node->addComponent<engine::ui::Image>();
    auto* body = engine.createNode("Body", node);
    auto* face = engine.createNode("Face", body)->addComponent<engine::ui::Image>();
    auto* label = engine.createNode("Label", body)->addComponent<engine::ui::Text>();
    auto* a = node->addComponent<Animator>();
    a->controller = parse(kTracks);
    engine.endBuild();
    engine.wake(*node);

    // Awake shows the first frame before any time passes.
    EXPECT_FLOAT_EQ(ownImage->color.a, 0.0f);
    // Fatal, since the next line reads through the pointer.
    ASSERT_TRUE(face->sprite);
    EXPECT_EQ(face->sprite->name, "笑脸");

    frames(5, 0.05);  // 0.25 s
    // Taken by reference, so the checks after later ticks see the new values without fetching it
    // again.
    auto& r = body->rect();
    // Halfway between the keys at 0 and 0.5 s, which is half of (100, 50). Rotation and the node's
    // own alpha are a quarter of their 1 s ramps: 22.5 and 0.25.
    EXPECT_NEAR(r.anchoredPosition.x, 50, 1e-3);
    EXPECT_NEAR(r.anchoredPosition.y, 25, 1e-3);
    EXPECT_NEAR(r.scale.x, 1.125, 1e-3);  // 0.05 s into a 0.4 s ramp that starts at 0.2 s
    EXPECT_NEAR(r.rotation, 22.5, 1e-3);
    EXPECT_NEAR(ownImage->color.a, 0.25, 1e-4);
    EXPECT_EQ(face->sprite->name, "笑脸");
    // A quarter of the way from red to blue leaves 0.75 red and 0.25 blue. The colour track alone
    // would put alpha at 0.25 as well.
    EXPECT_NEAR(label->color.r, 0.75, 1e-3);
    EXPECT_NEAR(label->color.b, 0.25, 1e-3);
    EXPECT_FLOAT_EQ(label->color.a, 0.5f);  // the later alpha track wins over the colour's alpha

    frames(10, 0.05);  // 0.75 s
    // 50 again, but now on the way back from 100 at 0.5 s to 0 at 1 s.
    EXPECT_NEAR(r.anchoredPosition.x, 50, 1e-3);
    EXPECT_NEAR(r.scale.x, 2, 1e-4);  // held after the last key
    EXPECT_NEAR(r.scale.y, 3, 1e-4);
    EXPECT_EQ(face->sprite->name, "哭脸");  // sprites step, they do not blend

    frames(10, 0.05);  // 1.25 s: the loop wraps to 0.25
    EXPECT_NEAR(r.anchoredPosition.x, 50, 1e-2);
    EXPECT_NEAR(ownImage->color.a, 0.25, 1e-3);
    EXPECT_EQ(face->sprite->name, "笑脸");
}

TEST_F(AnimTrackTest, NonLoopingStateHoldsItsLastFrame) {
    auto* a = makeAnimator(R"({"states": [{"name": "Slide", "length": 1, "tracks": [
        {"property": "position", "keys": [{"t": 0.25, "value": [10, 0]}, {"t": 0.5, "value": [20, 0]}]}]}]})");
    EXPECT_FLOAT_EQ(node->rect().anchoredPosition.x, 10);  // before the first key: its value
    frames(30, 0.1);
    EXPECT_FLOAT_EQ(node->rect().anchoredPosition.x, 20);
    // A state that does not loop stops moving its tracks, yet its time runs on: 3 s of a 1 s state
    // is well past 1. Code that waits for the end can test for that.
    EXPECT_GT(a->normalizedTime(), 1.0f);
}

// One alpha track must find one target on a node with several candidates. A has a group and an
// image, B an image and a text, C a text alone; the components passed over keep their alpha of 1.
TEST_F(AnimTrackTest, AlphaPrefersCanvasGroupThenImageThenText) {
    const char* json = R"({"states": [{"name": "Fade", "tracks": [
        {"path": "A", "property": "alpha", "keys": [{"t": 0, "value": 0.25}]},
        {"path": "B", "property": "alpha", "keys": [{"t": 0, "value": 0.25}]},
        {"path": "C", "property": "alpha", "keys": [{"t": 0, "value": 0.25}]},
        {"path": "Missing", "property": "alpha", "keys": [{"t": 0, "value": 0.25}]}]}]})";
    engine.beginBuild();
    node = engine.createNode("Panel");
    auto* a = engine.createNode("A", node);
    auto* aImage = a->addComponent<engine::ui::Image>();
    auto* aGroup = a->addComponent<engine::ui::CanvasGroup>();
    auto* b = engine.createNode("B", node);
    // The text is added before the image, so the image is shown to win by its type and not by the
    // order of the components.
    auto* bText = b->addComponent<engine::ui::Text>();
    auto* bImage = b->addComponent<engine::ui::Image>();
    auto* cText = engine.createNode("C", node)->addComponent<engine::ui::Text>();
    node->addComponent<Animator>()->controller = parse(json);
    engine.endBuild();
    engine.wake(*node);
    engine.tick(0.1);
    engine.tick(0.1);

    EXPECT_FLOAT_EQ(aGroup->alpha, 0.25f);
    EXPECT_FLOAT_EQ(aImage->color.a, 1.0f);
    EXPECT_FLOAT_EQ(bImage->color.a, 0.25f);
    EXPECT_FLOAT_EQ(bText->color.a, 1.0f);
    EXPECT_FLOAT_EQ(cText->color.a, 0.25f);
    int reports = 0;
    // Counts entries of any level that hold the quoted name. Waking and two ticks each had a
    // chance to report it.
    for (auto& e : engine::Log::ring()) reports += e.text.find("\"Missing\"") != std::string::npos;
    EXPECT_EQ(reports, 1);  // a missing node is reported once, not every frame
}

TEST_F(AnimTrackTest, ControllersLoadByAssetNameWithTheirSprites) {
    // Registered before the first lookup, so that find can turn a JSON file under anims into a
    // controller.
    engine::anim::registerAnimatorAssets(engine.assets());
    std::ofstream(root / "anims" / "dog.json") << R"({"states": [{"name": "Idle", "tracks": [
        {"property": "sprite", "keys": [{"t": 0, "value": "哭脸"}]}]}]})";
    // No file in the sprites folder has this name, so the whole controller has to be refused
    // rather than loaded with a gap.
    std::ofstream(root / "anims" / "cat.json") << R"({"states": [{"name": "Idle", "tracks": [
        {"property": "sprite", "keys": [{"t": 0, "value": "哈欠"}]}]}]})";
    // The content is installed anew after both files are written, so the lookups work on a folder
    // that holds them.
    engine.assets().setContent(std::make_shared<platform::posix::FolderContent>(root.string()));

    auto dog = engine.assets().find<AnimatorController>("dog");
    ASSERT_TRUE(dog);
    EXPECT_EQ(dog->name, "dog");
    ASSERT_TRUE(dog->states[0].tracks[0].keys[0].spriteRef);
    // A loaded controller already carries the sprite itself in its key, not just the sprite's
    // name.
    EXPECT_EQ(dog->states[0].tracks[0].keys[0].spriteRef->name, "哭脸");

    // A failed load gives null, and the log entry names both the file and the exact place in the
    // JSON.
    EXPECT_FALSE(engine.assets().find<AnimatorController>("cat"));
    bool reported = false;
    for (auto& e : engine::Log::ring())
        reported = reported ||
                   (e.level == engine::LogLevel::Error && e.text.find("cat.json") != std::string::npos &&
                    e.text.find("states[0].tracks[0].keys[0].value: unknown sprite \"哈欠\"") != std::string::npos);
    EXPECT_TRUE(reported);
}

// --- parse errors ------------------------------------------------------------------------------------------

struct BadController {
    const char* json;
    const char* error;  // the whole message after "dog.json: "
};

class AnimParseErrorTest : public ::testing::TestWithParam<BadController> {};

// The full text is compared, so a change of wording in the parser has to be repeated in the table.
// The message holds just the file's name, though the parser is given its whole path.
TEST_P(AnimParseErrorTest, ErrorNamesTheFileAndTheEntry) {
    std::string error;
    auto c = engine::anim::parseController("dog", GetParam().json, "/content/anims/dog.json", error);
    EXPECT_FALSE(c);
    EXPECT_EQ(error, std::string("dog.json: ") + GetParam().error);
}

// Puts two valid states in front of the member under test, so that member is the one fault. The
// argument must be a string literal, since the pieces are joined by the compiler.
#define S(x) R"({"states": [{"name": "Idle"}, {"name": "Wrong"}], )" x "}"
// Declares a trigger and a bool for entries with conditions. It ends in a comma, so another member
// has to follow it.
#define P R"("parameters": [{"name": "go", "type": "trigger"}, {"name": "on", "type": "bool"}], )"
// Each entry breaks one rule, and indexes in the messages count from 0. In the entry with three
// transitions the first two are identical and pass, so the error names transitions[2]. "*" is
// accepted as a source but not as a target.
INSTANTIATE_TEST_SUITE_P(
    Anim, AnimParseErrorTest,
    ::testing::Values(
        BadController{R"({"states": [{"name": "Idle"}], "layers": []})", "layers: unknown key"},
        BadController{R"({"states": []})", "states: needs at least one state"},
        BadController{R"({"parameters": []})", "states: missing"},
        BadController{R"({"states": [{"name": "Idle", "length": "1"}]})",
                      "states[0].length: expects a number, got a string"},
        BadController{R"({"states": [{"name": "Idle", "length": 0}]})", "states[0].length: must be greater than 0"},
        BadController{R"({"states": [{"name": "Idle", "length": 1e300}]})",
                      "states[0].length: expects a finite number from -3.40282e+38 to 3.40282e+38, got 1e+300"},
        BadController{
            R"({"states": [{"name": "Idle", "tracks": [{"property": "scale", "keys": [{"t": 0, "value": [1, 1e39]}]}]}]})",
            "states[0].tracks[0].keys[0].value: expects a finite number from -3.40282e+38 to 3.40282e+38, got 1e+39"},
        BadController{R"({"states": [{"name": "Idle"}, {"name": "Idle"}]})",
                      "states[1].name: a second state named \"Idle\""},
        BadController{R"({"states": [{"name": "Idle", "speed": 2}]})", "states[0].speed: unknown key"},
        BadController{
            R"({"states": [{"name": "Idle", "tracks": [{"property": "size", "keys": [{"t": 0, "value": 1}]}]}]})",
            "states[0].tracks[0].property: unknown property \"size\" (position, scale, rotation, alpha, color or "
            "sprite)"},
        BadController{
            R"({"states": [{"name": "Idle", "tracks": [{"property": "position", "keys": [{"t": 0, "value": 1}]}]}]})",
            "states[0].tracks[0].keys[0].value: expects [x, y], got a number"},
        BadController{
            R"({"states": [{"name": "Idle", "tracks": [{"property": "color", "keys": [{"t": 0, "value": "red"}]}]}]})",
            "states[0].tracks[0].keys[0].value: expects a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"red\""},
        BadController{
            R"({"states": [{"name": "Idle", "tracks": [{"property": "alpha", "keys": [{"t": 0.5, "value": 1}, {"t": 0.2, "value": 0}]}]}]})",
            "states[0].tracks[0].keys[1].t: keys must be in time order"},
        BadController{R"({"states": [{"name": "Idle", "tracks": [{"property": "alpha", "keys": []}]}]})",
                      "states[0].tracks[0].keys: needs at least one key"},
        BadController{R"({"parameters": [{"name": "go", "type": "int"}], "states": [{"name": "Idle"}]})",
                      "parameters[0].type: unknown type \"int\" (bool or trigger)"},
        BadController{R"({"parameters": [{"name": "state", "type": "bool"}], "states": [{"name": "Idle"}]})",
                      "parameters[0].name: \"state\" is taken by the animator itself"},
        BadController{R"({"parameters": [{"name": "unscaledTime", "type": "bool"}], "states": [{"name": "Idle"}]})",
                      "parameters[0].name: \"unscaledTime\" is taken by the animator itself"},
        BadController{R"({"parameters": [{"name": "on", "type": "bool", "default": 1}], "states": [{"name": "Idle"}]})",
                      "parameters[0].default: expects a bool, got a number"},
        BadController{S(R"("default": "Sleep")"), "default: unknown state \"Sleep\""},
        BadController{
            S(R"("transitions": [{"from": "Idle", "to": "Wrong"}, {"from": "Idle", "to": "Wrong"}, {"from": "*", "to": "X"}])"),
            "transitions[2].to: unknown state \"X\""},
        BadController{S(R"("transitions": [{"from": "Nap", "to": "Wrong"}])"),
                      "transitions[0].from: unknown state \"Nap\""},
        BadController{S(R"("transitions": [{"from": "Idle", "to": "*"}])"), "transitions[0].to: unknown state \"*\""},
        BadController{S(P R"("transitions": [{"from": "Idle", "to": "Wrong", "conditions": [{"param": "og"}]}])"),
                      "transitions[0].conditions[0].param: unknown parameter \"og\""},
        BadController{
            S(P R"("transitions": [{"from": "Idle", "to": "Wrong", "conditions": [{"param": "go", "value": false}]}])"),
            "transitions[0].conditions[0].value: a trigger can only be waited for (value true)"},
        BadController{
            S(P R"("transitions": [{"from": "Idle", "to": "Wrong", "conditions": [{"param": "on", "value": "yes"}]}])"),
            "transitions[0].conditions[0].value: expects a bool, got a string"},
        BadController{S(R"("transitions": [{"from": "Idle", "to": "Wrong", "exitTime": "end"}])"),
                      "transitions[0].exitTime: expects a number, got a string"},
        BadController{S(R"("transitions": [{"from": "Idle", "to": "Wrong", "exit": 0.9}])"),
                      "transitions[0].exit: unknown key"}));
#undef S
#undef P

// Numbers fail at two stages: 1e400 does not fit a double and stops the JSON reader here, while
// 1e300 in the table above reads well and is refused by the float range check.
TEST(AnimParse, InvalidJsonNamesTheFile) {
    const std::pair<const char*, const char*> cases[] = {
        {"{\"states\": [", "dog.json: not valid JSON at byte 13: "},
        {R"({"states": [{"name": "Idle", "length": 1e400}]})",
         "dog.json: not valid JSON at byte 44: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
    };
    for (auto& [json, expected] : cases) {
        std::string error;
        EXPECT_FALSE(engine::anim::parseController("dog", json, "/content/anims/dog.json", error));
        // rfind from position 0 tests for a prefix. The first case ends at the colon and leaves
        // the JSON library's own wording open. Its byte 13 is one past the 12 characters of the
        // text.
        EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
    }
}

// Pins what may be left out of a controller: the default state stays empty here, a state lasts 1 s
// without looping, and a condition without a value waits for true.
TEST(AnimParse, DefaultsAreFilledIn) {
    std::string error;
    auto c = engine::anim::parseController(
        "dog", R"({"parameters": [{"name": "on", "type": "bool"}], "states": [{"name": "A"}, {"name": "B"}],
                  "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "on"}]}]})",
        "", error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->defaultState, "");
    EXPECT_FLOAT_EQ(c->states[0].length, 1.0f);
    EXPECT_FALSE(c->states[0].loop);
    EXPECT_TRUE(c->transitions[0].conditions[0].value);
    // Unset rather than 0, so a transition without an exit time depends on its conditions alone.
    EXPECT_FALSE(c->transitions[0].exitTime);
}

}  // namespace
