// Every public operation of the game's components is reachable by name: a scenario's `call` finds it, with
// its parameters converted, on the live component of each scene. Operations that the code adds to a button
// itself are listed as well, marked so, and a scene that binds one of them is refused when it loads.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "app/scenario.h"
#include "app/world.h"
#include "engine/core/engine.h"
#include "engine/serial/fields.h"
#include "engine/serial/registry.h"
#include "engine/serial/scene_loader.h"

namespace {

// One row of the table. The two tests that walk the table split `args` on spaces, so the number of
// words in it is the number of parameters. That is why ShowChestPanel can appear twice: with "" it
// names the form without parameters, with "1.5" the form with one.
struct Operation {
    const char* type;
    const char* method;
    const char* args;  // as a scenario writes them
    // The expected value of the method's `wiredInCode` mark. A row with true here also belongs in
    // the list of refused bindings further down.
    bool wired;
};

// By scene: each holds the components whose operations follow, as the game places them.
struct SceneOperations {
    // Used as it stands after `start` in the generated script, so it must be a scene name the
    // runner knows.
    const char* scene;
    std::vector<Operation> operations;
    // Read-only properties of the same interfaces, read by `print`.
    std::vector<const char*> properties = {};
};

// Built on the first call and shared by the tests after that. The order of rows matters: within a
// scene they become `call` lines from top to bottom in one run, so each operation meets the state
// that the ones before it left. Moving a row can change what a later one finds.
const std::vector<SceneOperations>& everyPublicOperation() {
    static const std::vector<SceneOperations> table = {
        {"Init",
         {
             {"AdEmpty", "ADShowKaiPing", "", false},
             {"AdEmpty", "ADShowKaiPing_Static", "", false},
             {"AdEmpty", "ADShowBanner", "", false},
             {"AdEmpty", "ADShowBanner_Static", "", false},
             {"AdEmpty", "ADShowNative", "true", false},
             {"AdEmpty", "ADShowNative_Static", "", false},
             {"AdEmpty", "ADShowNative_IntervalTime", "", false},
             {"AdEmpty", "ADShowNative_IntervalTime_Static", "", false},
             {"AdEmpty", "ADShowNative_IntervalNumber", "", false},
             {"AdEmpty", "ADShowNative_IntervalNumber_Static", "", false},
             {"AdEmpty", "ADShowChaPing", "", false},
             {"AdEmpty", "ADShowChaPing_Static", "", false},
             {"AdEmpty", "ADShowQuit", "", false},
             {"AdEmpty", "ADShowQuit_Static", "", false},
             {"AdEmpty", "ADShowMoreExciting", "", false},
             {"AdEmpty", "ADShowMoreExciting_Static", "", false},
             {"AdEmpty", "ADShowMobileType", "", false},
             {"AdEmpty", "ADShowMobileType_Static", "", false},
             {"AdEmpty", "YinSiZhengCe", "", false},
             {"AdEmpty", "YinSiZhengCe_Static", "", false},
             {"AdEmpty", "CloseAD", "", false},
             {"AdEmpty", "OpenAD", "", false},
             {"AdEmpty", "SignoutOnlyAccount", "", false},
             {"AdEmpty", "Btn_DisableShowBanner", "", false},
             {"AdEmpty", "Btn_EnableShowBanner", "", false},
             {"AdEmpty", "Btn_CloseNativeAd", "", false},
             {"AdEmpty", "SetLandscape", "", false},
             {"AdEmpty", "SetPortrait", "", false},
             {"AdEmpty", "SetAdTagToTrue", "", false},
             {"AdEmpty", "Init", "", false},
             {"AdEmpty", "ShowRewardPanel", "观看视频解锁", false},
             {"AdEmpty", "ADShowReward", "Reward", false},
             {"AdEmpty", "ReceiveRewardFromAndroid", "Reward", false},
             {"AdEmpty", "Btn_Yes", "", true},
             {"AdEmpty", "Btn_No", "", true},
             {"AdEmpty", "Btn_YesLoop", "", true},
             {"AdEmpty", "Btn_NoLoop", "", true},
             {"AdEmpty", "Loading", "/LoadingCanvas/Loading", false},
             {"ADButton", "UnlockRewardAD", "", true},
             {"AdModuleManager", "SetEnableAD", "false", false},
             {"AdModuleManager", "ShowChestPanel", "", false},
             {"AdModuleManager", "ShowChestPanel", "1.5", false},
             {"AdModuleManager", "HideChestPanel", "0.5", false},
             {"AdModuleManager", "AddChestPanelReward", "/Canvas 恭喜你解锁新模式", false},
             {"ChestPanel", "OpenChest", "", true},
             {"ChestPanel", "SetFillAmountTarget", "", false},
             {"ChestPanel", "ClosePanel", "", true},
             {"gameInit", "loadGame", "1", false},
             {"ExtraInfoModule", "ShowExtraInfoPanel", "", false},
             {"ParentGate", "Open", "", false},
             {"ParentGate", "Answer", "21", false},
             {"ParentGate", "Close", "", true},
         },
         {"@AdEmpty.Instance", "@AdEmpty.CurrentPlatform", "@AdEmpty.m_Canvas", "@AdEmpty.RewardDialog",
          "@AdEmpty.LoopDialog", "@AdEmpty.DialogText", "@AdModuleManager.Instance",
          "@AdModuleManager.ScreenOrientation", "@ExtraInfoModule.Instance"}},
        {"Game1",
         {
             {"AudioManager", "PlayRightAnswer", "", false},
             {"AudioManager", "PlayWrongAnswer", "", false},
         },
         {"@AudioManager.Instance"}},
        {"Game2",
         {
             {"AIGameManager2", "nameGet", "", false},
             {"AIGameManager2", "countDownPlay", "", false},
         }},
        {"Game3",
         {
             {"QuizManager", "initGame", "", false},
             {"QuizManager", "LoadCSV", "", false},
             {"QuizManager", "pause", "", false},
             {"QuizManager", "resume", "", false},
             {"QuizManager", "RestartGame", "", false},
             {"QuizManager", "Menu", "", false},
         }},
        {"Game4",
         {
             {"QuizManager2", "initGame", "", false},
             {"QuizManager2", "LoadCSV", "", false},
             {"QuizManager2", "pause", "", false},
             {"QuizManager2", "resume", "", false},
             {"QuizManager2", "RestartGame", "", false},
             {"QuizManager2", "Menu", "", false},
         }},
    };
    return table;
}

// Runs a script held in memory and returns its whole trace. The path handed to the parser places
// the text in the scenarios directory, as if it were a file there. A parse error is reported as a
// failure of the calling test but does not stop it, so the trace that follows may then come from
// an incomplete scenario.
std::string runScript(const std::string& text) {
    app::Scenario s;
    std::string error;
    EXPECT_TRUE(app::parseScenarioText(text, MYTHQUIZ_TEST_DIR "/scenarios/inline.scn", s, error)) << error;
    std::ostringstream out;
    app::runScenario(s, app::RunnerOptions{}, out);
    return out.str();
}

// Picks the trace lines in which "fail" is a field of its own. The tabs on both sides are part of
// the search, so a message or a node name that merely contains the word is not counted.
std::vector<std::string> failLines(const std::string& trace) {
    std::vector<std::string> out;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);)
        if (line.find("\tfail\t") != std::string::npos) out.push_back(line);
    return out;
}

TEST(PublicOperations, CallReachesEachOneOnTheLiveComponentOfItsSceneAndPrintReadsTheProperties) {
    for (const SceneOperations& scene : everyPublicOperation()) {
        SCOPED_TRACE(scene.scene);
        // For Game1 the finished script reads `start Game1`, `frames 1`, `print
        // @AudioManager.Instance`, `call @AudioManager PlayRightAnswer` and so on, one command to
        // a line. The single frame lets the scene run before anything is looked up in it.
        std::string script = std::string("start ") + scene.scene + "\nframes 1\n";
        // The properties are printed before the first call, so they are read from the scene as it
        // started and not after some operation has changed it.
        for (const char* property : scene.properties) script += std::string("print ") + property + "\n";
        for (const Operation& op : scene.operations)
            script += std::string("call @") + op.type + " " + op.method + " " + op.args + "\n";
        const std::string trace = runScript(script);
        EXPECT_TRUE(failLines(trace).empty()) << trace;
    }
}

TEST(PublicOperations, TheOnesTheCodeWiresItselfAreMarkedAndNoOthers) {
    engine::Engine engine;  // the world registers the game's components
    app::WorldOptions options;
    std::string error;
    ASSERT_TRUE(app::setupWorld(engine, options, error)) << error;
    for (const SceneOperations& scene : everyPublicOperation())
        for (const Operation& op : scene.operations) {
            SCOPED_TRACE(std::string(op.type) + "." + op.method);
            // The component is created by its type name alone, without a scene or a node: the
            // marks are a matter of what it declares, not of where it is placed.
            auto component = engine::serial::ComponentRegistry::global().create(op.type);
            ASSERT_NE(component, nullptr);
            const engine::serial::Fields f = engine::serial::reflect(*component);
            std::istringstream args(op.args);
            size_t arity = 0;
            // Counts the words: "" gives 0, "21" gives 1, and "/Canvas 恭喜你解锁新模式" gives 2. The
            // lookup below needs this number to tell apart methods that share a name.
            for (std::string arg; args >> arg;) ++arity;
            const auto* m = f.findMethod(op.method, arity);
            ASSERT_NE(m, nullptr);
            // Compared for equality, so the check works both ways: a wired operation without the
            // mark fails, and so does an ordinary one that carries it.
            EXPECT_EQ(m->wiredInCode, op.wired);
        }
}

// A scene that binds a button to an operation the code wires itself names the file, the button's node, the
// component and the operation, and loads nothing.
TEST(PublicOperations, ASceneBindingAWiredOperationIsRefusedAtLoad) {
    // The same eight operations that the table above marks as wired. The list is written out by
    // hand, so an operation newly wired in code has to be added in both places.
    const struct {
        const char* type;
        const char* method;
    } cases[] = {{"AdEmpty", "Btn_Yes"},         {"AdEmpty", "Btn_No"},       {"AdEmpty", "Btn_YesLoop"},
                 {"AdEmpty", "Btn_NoLoop"},      {"ChestPanel", "OpenChest"}, {"ChestPanel", "ClosePanel"},
                 {"ADButton", "UnlockRewardAD"}, {"ParentGate", "Close"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        // Each case gets its own engine and world, so nothing loaded or refused for one operation
        // can influence the next.
        engine::Engine engine;
        app::WorldOptions options;
        std::string error;
        ASSERT_TRUE(app::setupWorld(engine, options, error)) << error;
        // The scene has two root nodes. /Target carries the component under test beside a button,
        // and /Panel/Tap carries the button whose click is bound to it, for example to
        // "/Target#AdEmpty" with the method "Btn_Yes". Tap sits one level down so that the message
        // has to give its full path.
        const std::string text =
            std::string(R"({"nodes": [{"name": "Target", "components": [{"type": "Button"}, {"type": ")") + c.type +
            R"("}]}, {"name": "Panel", "children": [{"name": "Tap", "components": [)" +
            R"({"type": "Button", "onClick": [{"target": "/Target#)" + c.type + R"(", "method": ")" + c.method +
            R"("}]}]}]}]})";
        // The load stands between beginBuild and endBuild, and endBuild is called whether or not
        // it succeeded, so the checks below look at an engine that is no longer building.
        engine.beginBuild();
        const bool loaded = engine::serial::loadSceneText(engine, text, "wired.json", error);
        engine.endBuild();
        EXPECT_FALSE(loaded);
        for (const std::string& part : {std::string("wired.json"), std::string("/Panel/Tap"), std::string(c.type),
                                        std::string(c.method), std::string("run twice")})
            EXPECT_NE(error.find(part), std::string::npos) << part << " missing in: " << error;
        // /Target has no fault of its own and comes first in the text, so finding it gone shows
        // that the refusal takes back the whole scene and not just the button with the bad
        // binding.
        EXPECT_EQ(engine.findNode("/Target"), nullptr) << "nothing of the refused scene stays";
    }
}

}  // namespace
