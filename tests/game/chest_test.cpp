// The reward chest: the module's registration, start-up, rules, panel choice, hiding and rewards, and the
// panel's taps, video step, opening and showings. Played on the chest's test menu (two panels, three locked
// modes) through real taps, a scripted host and the store.
#include <gtest/gtest.h>

#include <locale>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/callback_list.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/host/message_router.h"
#include "engine/serial/fields.h"
#include "engine/serial/registry.h"
#include "engine/store/store.h"
#include "engine/ui/graphics.h"
#include "game/ads/ad_button.h"
#include "game/ads/ad_service.h"
#include "game/ads/host_api.h"
#include "game/chest/ad_module_manager.h"
#include "game/chest/chest_panel.h"
#include "tests/game/ads_world.h"

namespace {

using namespace adstest;
using engine::LogLevel;
using engine::RuntimePlatform;
using engine::ScreenOrientation;
using game::VORN::AdModule::AdModuleManager;
using game::VORN::AdModule::ChestPanel;

// One menu scene serves the tests that need panels, and the node paths below must match its names.
// Both panels hang under the same canvas, so destroying /ChestCanvas takes them together.
const std::string kMenu = MYTHQUIZ_TEST_DIR "/scenarios/chest/chest_menu.json";
const std::string kPanelH = "/ChestCanvas/ChestPanel_H";
const std::string kPanelV = "/ChestCanvas/ChestPanel_V";
// Taken from the module's own constant, so the tests look under the same store key as the code
// that writes it.
const std::string kKey = AdModuleManager::kShownKey;

// A reflected value of a component, as a scenario reads it.
engine::serial::Json read(engine::Component& c, const char* name) {
    // Goes through reflection, which lets the tests see values by the names that scenes use. A
    // missing name is reported as a failure and gives an empty Json, so the null entry is not
    // dereferenced.
    engine::serial::Fields f = engine::serial::reflect(c);
    const auto* e = f.find(name);
    EXPECT_NE(e, nullptr) << name;
    return e ? e->ref.get() : engine::serial::Json();
}

struct ChestWorld : AdsWorld {
    // The platform is set before a scene is loaded, because the module decides during start-up
    // whether to ask the host for its switch. Setting it after open would be too late for that.
    explicit ChestWorld(RuntimePlatform platform = RuntimePlatform::AndroidDevice) {
        engine.setRuntimePlatform(platform);
    }
    // The menu with its first frame run; videos answered at once unless a test wants the host.
    void open(bool videosAtOnce = true) {
        // The scene comes first and the tag is cleared after it. On a device a false tag keeps the
        // chest from asking for a video, so taps alone must fill the bar; tests that want the host
        // to answer pass false and keep the tag as it was.
        start(kMenu);
        if (videosAtOnce) service().AdTag = false;
    }
    // The menu built but its first frame not yet run, for settings that the first frame reads.
    void enter() {
        // Stops after loadNow, without a tick. A test can then change a field such as
        // showChestOnGameStart and run the first frame itself; with open the change would come
        // after that frame.
        const int index = engine.scenes().addScene({"chest_menu", kMenu});
        ASSERT_TRUE(engine.scenes().loadNow(engine, index));
    }
    // Dereferences the result directly, so a scene with a module must be loaded first. A bare
    // module made by Instance() is to be reached through Instance(), not through here.
    AdModuleManager& module() { return *engine.findComponent<AdModuleManager>(); }
    // Takes the panel's full path and also works while the panel is hidden, which the reward tests
    // use to read the panel that is not on screen.
    ChestPanel& panel(const std::string& path) { return *engine.findNode(path)->getComponent<ChestPanel>(); }
    // The fill that the player sees. It runs after the target below over several frames, so a test
    // that has just raised the target must let time pass before it reads the bar.
    float bar(const std::string& path) { return panel(path).progressBar->fillAmount; }
    float target(const std::string& path) { return read(panel(path), "fillAmountTarget").get<float>(); }
    bool isOpen(const std::string& path) { return read(panel(path), "chestIsOpen").get<bool>(); }
    bool videoAsked(const std::string& path) { return read(panel(path), "rewardVideoPlayed").get<bool>(); }
    // Taps the chest `n` times, `spacing` seconds apart (the frames after each tap included).
    void tapChest(const std::string& path, int n, double spacing = 0.15) {
        // The half added before the cast rounds to the nearest frame: with frames of 1/60 s, 0.15
        // s gives 9. The tap counts as one of them, so 8 more follow. A spacing that rounds to 0
        // frames would ask for -1 ticks, so keep it at a frame or more.
        const int frames = static_cast<int>(spacing / kFrame + 0.5);
        for (int i = 0; i < n; ++i) {
            tap(path + "/Chest/Body");
            tick(frames - 1);
        }
    }
    // Rounds to whole frames rather than cutting off, since a quotient such as 0.2 / (1/60) may
    // come out just under 12 and would otherwise lose a frame.
    void seconds(double s) { tick(static_cast<int>(s / kFrame + 0.5)); }
    bool locked(const char* mode) { return shown(std::string("/Canvas/Modes/") + mode + "/Lock"); }
};

// --- what scenes and the editor see ---------------------------------------------------------------------

struct DeclaredField {
    // One expected row for expectDeclared: the name, the value on a fresh component, and whether a
    // scene may write it. The three texts default to null, which is compared as an empty text.
    const char* name;
    engine::serial::Json start;  // on construction
    bool sceneSets;
    const char* header = nullptr;
    const char* label = nullptr;
    const char* tooltip = nullptr;
};

// `editorTexts`: the headers, labels and tooltips are the game's own and are checked too.
void expectDeclared(const char* type, const std::vector<DeclaredField>& declared, bool editorTexts) {
    // Creates a component by its registered name, then compares its reflected fields with the rows
    // one by one, by position. The component is never put on a node, so the values seen are those
    // of construction alone.
    SCOPED_TRACE(type);
    app::registerAllComponents();
    auto made = engine::serial::ComponentRegistry::global().create(type);
    ASSERT_NE(made, nullptr) << "registered under the name scenes use";
    engine::serial::Fields f = engine::serial::reflect(*made);
    const auto& entries = f.entries();
    // At least as many fields as rows, because the loop indexes both lists together. Further
    // fields after the declared ones are accepted and not looked at.
    ASSERT_GE(entries.size(), declared.size());
    auto same = [](const char* a, const char* b) { return std::string(a ? a : "") == std::string(b ? b : ""); };
    for (size_t i = 0; i < declared.size(); ++i) {
        const DeclaredField& d = declared[i];
        SCOPED_TRACE(d.name);
        // Fatal, since one missing or moved field shifts the rest, and comparing on would report a
        // false difference for each later row.
        ASSERT_EQ(entries[i].name, d.name);
        const engine::serial::Json value = entries[i].ref.get();
        EXPECT_EQ(value, d.start);
        std::string error;
        // Writes back the value just read, so a refusal comes from the field being closed to
        // scenes and not from an unsuitable value.
        EXPECT_EQ(entries[i].ref.set(value, nullptr, error), d.sceneSets) << error;
        if (!editorTexts) continue;
        EXPECT_TRUE(same(entries[i].meta.header, d.header));
        EXPECT_TRUE(same(entries[i].meta.label, d.label)) << (entries[i].meta.label ? entries[i].meta.label : "");
        EXPECT_TRUE(same(entries[i].meta.tooltip, d.tooltip));
    }
}

TEST(ChestFields, TheModuleInDeclaredOrderWithItsEditorTexts) {
    ChestWorld w;  // no module registered: `instance` reads none
    // The rows stand in the order in which the fields must be declared. An empty reference reads
    // as null and the orientation reads as its name in text, which is why "Unknown" stands here
    // and not a number.
    expectDeclared("AdModuleManager",
                   {{"instance", nullptr, false},
                    {"showChestOnGameStart", false, true, "----------宝箱面板设置----------", "开始时显示",
                     "在游戏开始时自动弹出宝箱面板"},
                    {"showChestOnlyOnce", false, true, nullptr, "只显示一次", "勾选后宝箱面板只会显示一次"},
                    {"showChestHaveCD", false, true, nullptr, "设置冷却时间", "勾选后宝箱面板显示会有冷却时间"},
                    {"showChestCD", 300, true, nullptr, "冷却时间(秒)"},
                    {"activeByEnableAD", false, true, nullptr, "由EnableAD控制",
                     "勾选后会根据安卓端的EnableAD值判断是否可以弹出宝箱面板"},
                    {"EnableAD", true, false},
                    {"chestPanel_H", nullptr, true, "----------引用----------"},
                    {"chestPanel_V", nullptr, true},
                    {"currentChestPanel", nullptr, false},
                    {"debugAdTag", false, true, "----------调试----------"},
                    {"debugScreenOrientation", "Unknown", true},
                    {"chestCDTimer", 0, false}},
                   true);
}

TEST(ChestFields, ThePanelInDeclaredOrder) {
    // The final false skips the editor texts, so the rows carry none. Here fillAmountTarget and
    // hitTimer can be written from outside while chestIsOpen and the video flags cannot;
    // ATapNeverTakesTheTargetPastFull relies on the first of these.
    expectDeclared("ChestPanel",
                   {{"chestAnim", nullptr, true},
                    {"openChestButton", nullptr, true},
                    {"okButton", nullptr, true},
                    {"progressBar", nullptr, true},
                    {"TipRewardPanel", nullptr, true},
                    {"fillAmountTarget", 0, true},
                    {"hitTimer", 0, true},
                    {"chestIsOpen", false, false},
                    {"rewardVideoPlayed", false, false},
                    {"adTag", false, false},
                    {"videoRewardAction", false, false},
                    {"rewardString", "", false}},
                   false);
}

// --- the registered module --------------------------------------------------------------------------------

TEST(ChestModule, InstanceIsTheSceneModuleElseAFreshBareOneEveryTime) {
    ChestWorld w;
    AdModuleManager* first = AdModuleManager::Instance();
    // The id is copied now because the next call to Instance() destroys this bare module, after
    // which the pointer must no longer be followed. The id can still be looked up, and finding
    // nothing proves the removal.
    const engine::ObjectId firstId = first->id();
    EXPECT_EQ(first->showChestCD, 300);
    EXPECT_TRUE(first->EnableAD);
    EXPECT_EQ(first->debugScreenOrientation, ScreenOrientation::Unknown);
    AdModuleManager* second = AdModuleManager::Instance();
    EXPECT_NE(second->id(), firstId) << "a bare module never counts as registered";
    EXPECT_EQ(engine::Object::find(firstId), nullptr) << "the older bare module is gone";
    EXPECT_EQ(read(*second, "instance"), "bare");

    w.open();
    AdModuleManager& scene = w.module();
    EXPECT_EQ(AdModuleManager::Instance(), &scene) << "a module with a scene takes the bare one's place";
    EXPECT_EQ(read(scene, "instance"), "/AdModuleManager#AdModuleManager");

    // A second module in the same scene removes only itself.
    engine::Node* other = w.engine.createNode("OtherModule");
    // The copy withdraws while it is being added, so it already reads as not alive on the next
    // line, with no tick in between. Its node has to survive, as it may carry other components.
    auto* copy = other->addComponent<AdModuleManager>();
    EXPECT_FALSE(copy->alive());
    EXPECT_TRUE(other->alive());
    EXPECT_EQ(AdModuleManager::Instance(), &scene);
}

// A start-up case: what the host offers, and the switch, log lines and warning expected from it.
// The lines are compared whole and in order, so a line logged twice fails too.
struct StartCase {
    const char* name;
    RuntimePlatform platform;
    // No value means the host lacks the field, which is a different case from a field that holds
    // an unusable text, although both end in a warning and the starting value.
    std::optional<std::string> hostSwitch;  // the host's EnableAD field; none: it has none
    bool enableAD;
    std::vector<std::string> lines;
    bool warned;
    // GoogleTest calls this when it describes a parameter, so a failure shows the case name
    // instead of the raw bytes of the struct. The other case types below do the same.
    friend void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }
};

class StartUp : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartUp, TheDeviceReadsTheHostSwitchAndEveryPlatformLogsIt) {
    const StartCase& c = GetParam();
    ChestWorld w(c.platform);
    // Has to come before open, since the value is read while the scene starts.
    w.host.setField(host_api::kEnableADField, c.hostSwitch);
    w.open();
    EXPECT_EQ(w.module().EnableAD, c.enableAD);
    // Keeps just the lines that mention EnableAD, so other start-up messages cannot upset the
    // exact comparison.
    std::vector<std::string> lines;
    for (const std::string& l : w.infoLines())
        if (l.find("EnableAD") != std::string::npos) lines.push_back(l);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(w.logged(LogLevel::Warning, "EnableAD: the host's field could not be read"), c.warned);
}

// On a device a readable field gives two lines, the fetch and the final value; an unreadable one
// gives only the final value and a warning, with the switch left at true. So "yes" leaves
// advertising on here, whereas the same text sent later through SetEnableAD turns it off.
INSTANTIATE_TEST_SUITE_P(
    Chest, StartUp,
    ::testing::Values(
        StartCase{
            "DeviceOn", RuntimePlatform::AndroidDevice, "true", true, {"获取 EnableAD:True", "EnableAD : True"}, false},
        StartCase{"DeviceOff",
                  RuntimePlatform::AndroidDevice,
                  "false",
                  false,
                  {"获取 EnableAD:False", "EnableAD : False"},
                  false},
        StartCase{
            "DeviceWithoutTheField", RuntimePlatform::AndroidDevice, std::nullopt, true, {"EnableAD : True"}, true},
        StartCase{"DeviceWithABrokenField", RuntimePlatform::AndroidDevice, "yes", true, {"EnableAD : True"}, true},
        StartCase{"EditorDoesNotAsk", RuntimePlatform::Editor, "false", true, {"EnableAD : True"}, false},
        StartCase{"DesktopDoesNotAsk", RuntimePlatform::Desktop, "false", true, {"EnableAD : True"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChestModule, ItAsksForTheChestItselfThreeSecondsAfterItsFirstFrame) {
    ChestWorld w;
    w.enter();
    // Set between enter and the first tick, as the first frame is when the module reads it. The
    // two waits then bracket the delay: hidden at 2.9 s, shown by 3.1 s.
    w.module().showChestOnGameStart = true;
    w.tick();
    w.seconds(2.9);
    EXPECT_FALSE(w.shown(kPanelV));
    w.seconds(0.2);
    EXPECT_TRUE(w.shown(kPanelV));
}

// --- the rules --------------------------------------------------------------------------------------------

struct RuleCase {
    const char* name;
    // The rule switches together with the state they test. A rule and its state vary separately,
    // so a case can hold a state that would refuse the request while its rule is off.
    bool activeByEnableAD, enableAD, onlyOnce, keyStored, haveCD;
    float timer;
    bool shown;
    friend void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }
};

class Rules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(Rules, ARequestIsRefusedSilentlyWhileARuleSaysNo) {
    const RuleCase& c = GetParam();
    ChestWorld w;
    w.open();
    AdModuleManager& m = w.module();
    m.activeByEnableAD = c.activeByEnableAD;
    m.EnableAD = c.enableAD;
    m.showChestOnlyOnce = c.onlyOnce;
    m.showChestHaveCD = c.haveCD;
    // The timer is put straight into the wanted state instead of waiting for it. No tick runs
    // between here and the checks, so the values are compared before a fixed step can change them.
    m.chestCDTimer = c.timer;
    if (c.keyStored) w.engine.store().setInt(kKey, 1);
    // Drops what start-up logged, so the check for an empty log speaks of this one request.
    w.clearRecords();

    m.ShowChestPanel();

    EXPECT_EQ(w.shown(kPanelV), c.shown);
    EXPECT_TRUE(w.log.empty()) << "refused or not, a request writes no log line";
    // The key is written, and the cool-down started, only by a showing and only under its rule.
    EXPECT_EQ(w.engine.store().getInt(kKey, 0), c.keyStored || (c.shown && c.onlyOnce) ? 1 : 0);
    if (c.shown) {
        // A showing with the cool-down rule starts the timer at the full showChestCD, so AllPass
        // goes from 0 to 300. Without the rule the timer is left alone, so CoolDownOff keeps its
        // 5.
        EXPECT_FLOAT_EQ(m.chestCDTimer, c.haveCD ? m.showChestCD : c.timer);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Chest, Rules,
    ::testing::Values(RuleCase{"NoRules", false, true, false, false, false, 0, true},
                      RuleCase{"HostSwitchOffButNotAsked", false, false, false, false, false, 0, true},
                      RuleCase{"HostSwitchOff", true, false, false, false, false, 0, false},
                      RuleCase{"HostSwitchOn", true, true, false, false, false, 0, true},
                      RuleCase{"OnceAndNotYet", false, true, true, false, false, 0, true},
                      RuleCase{"OnceAndShownBefore", false, true, true, true, false, 0, false},
                      RuleCase{"KeyWithoutTheRule", false, true, false, true, false, 0, true},
                      RuleCase{"CoolDownRunning", false, true, false, false, true, 0.01f, false},
                      RuleCase{"CoolDownOverBelowZero", false, true, false, false, true, -0.01f, true},
                      RuleCase{"CoolDownOff", false, true, false, false, false, 5, true},
                      RuleCase{"AllPass", true, true, true, false, true, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChestModule, TheCoolDownCountsFixedStepsAndStandsStillWithTime) {
    ChestWorld w;
    w.open();
    AdModuleManager& m = w.module();
    m.showChestHaveCD = true;
    m.showChestCD = 1;
    m.ShowChestPanel();
    EXPECT_FLOAT_EQ(m.chestCDTimer, 1);
    w.seconds(0.5);
    // The fixed step is 0.02 s, so the count may be one step off from the frame time; 0.021 allows
    // that step and a little rounding.
    EXPECT_NEAR(m.chestCDTimer, 0.5, 0.021);
    w.engine.time().setTimeScale(0);
    w.seconds(3);
    EXPECT_NEAR(m.chestCDTimer, 0.5, 0.021) << "no fixed step while time stands still";
    w.engine.time().setTimeScale(1);
    w.seconds(0.55);
    EXPECT_LE(m.chestCDTimer, 0);
    // The timer had about 0.5 left and 0.55 s were run. The step that crosses zero may leave it up
    // to 0.02 below; had it gone on counting, it would have sunk further, to about -0.05.
    EXPECT_GT(m.chestCDTimer, -0.021f) << "it stops counting once it is over";
}

TEST(ChestModule, ADelayedRequestTestsTheRulesWhenMadeAndShowsWhenItsWaitEnds) {
    ChestWorld w;
    w.open();
    AdModuleManager& m = w.module();
    m.activeByEnableAD = true;
    m.showChestOnlyOnce = true;
    // Passing the rules now earns a showing after the wait. The once key is not written until the
    // panel comes up, which is why a second request made during the wait is accepted as well.
    m.ShowChestPanel(1.5f);
    m.ShowChestPanel(1.5f);  // both pass: nothing is written until one comes up
    EXPECT_EQ(w.engine.store().getInt(kKey, 0), 0);
    m.SetEnableAD("false");  // the host turns advertising off during the wait
    w.seconds(1.4);
    EXPECT_FALSE(w.shown(kPanelV));
    w.seconds(0.2);
    EXPECT_TRUE(w.shown(kPanelV));
    EXPECT_EQ(w.engine.store().getInt(kKey, 0), 1);
    // Refused now that a rule says no.
    m.SetEnableAD("true");
    // Removes the mark left by the showing above. Otherwise the once rule would refuse the next
    // requests and nothing would be learnt about the host switch.
    w.engine.store().deleteKey(kKey);
    m.ShowChestPanel(0.5f);
    m.SetEnableAD("false");
    m.ShowChestPanel(0.5f);
    // Takes down the panel from the first half, so that seeing it again after 0.6 s can come only
    // from a delayed request made just before.
    w.panel(kPanelV).ClosePanel();
    w.seconds(0.6);
    EXPECT_TRUE(w.shown(kPanelV)) << "the first, made while the switch was on";
}

// --- the panel for the screen -------------------------------------------------------------------------------

struct ScreenCase {
    const char* name;
    RuntimePlatform platform;
    ScreenOrientation screen;       // the engine's
    ScreenOrientation debugScreen;  // the module's stand-in inside the editor
    const char* panel;
    friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }
};

class Screens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(Screens, PortraitTakesThePortraitPanelAndEverythingElseTheLandscapeOne) {
    const ScreenCase& c = GetParam();
    ChestWorld w(c.platform);
    w.open();
    // Both sources are set in each case, whichever one the platform should use. The module is
    // expected to read the engine's orientation on a device and its own debug value in the editor.
    w.engine.setOrientation(c.screen);
    AdModuleManager& m = w.module();
    m.debugScreenOrientation = c.debugScreen;
    m.ShowChestPanel();
    // Compares the module's chosen panel by address, then checks the screen separately: the right
    // panel is up and the other one stays down.
    EXPECT_EQ(m.currentChestPanel.get(), &w.panel(c.panel));
    EXPECT_TRUE(w.shown(c.panel));
    EXPECT_FALSE(w.shown(std::string(c.panel) == kPanelH ? kPanelV : kPanelH));
}

// In every row the source that should be ignored points to the opposite panel. EditorPortrait, for
// example, has the engine at LandscapeLeft and the debug value at Portrait and must show the
// portrait panel, so a module reading the wrong source fails. The path pointers stay valid because
// the two constants live as long as the program.
INSTANTIATE_TEST_SUITE_P(
    Chest, Screens,
    ::testing::Values(ScreenCase{"Portrait", RuntimePlatform::AndroidDevice, ScreenOrientation::Portrait,
                                 ScreenOrientation::LandscapeLeft, kPanelV.c_str()},
                      ScreenCase{"UpsideDown", RuntimePlatform::AndroidDevice, ScreenOrientation::PortraitUpsideDown,
                                 ScreenOrientation::Portrait, kPanelH.c_str()},
                      ScreenCase{"LandscapeLeft", RuntimePlatform::AndroidDevice, ScreenOrientation::LandscapeLeft,
                                 ScreenOrientation::Portrait, kPanelH.c_str()},
                      ScreenCase{"LandscapeRight", RuntimePlatform::AndroidDevice, ScreenOrientation::LandscapeRight,
                                 ScreenOrientation::Portrait, kPanelH.c_str()},
                      ScreenCase{"AutoRotation", RuntimePlatform::AndroidDevice, ScreenOrientation::AutoRotation,
                                 ScreenOrientation::Portrait, kPanelH.c_str()},
                      ScreenCase{"EditorUnknown", RuntimePlatform::Editor, ScreenOrientation::Portrait,
                                 ScreenOrientation::Unknown, kPanelH.c_str()},
                      ScreenCase{"EditorPortrait", RuntimePlatform::Editor, ScreenOrientation::LandscapeLeft,
                                 ScreenOrientation::Portrait, kPanelV.c_str()},
                      ScreenCase{"EditorUpsideDown", RuntimePlatform::Editor, ScreenOrientation::Portrait,
                                 ScreenOrientation::PortraitUpsideDown, kPanelH.c_str()}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the host's call-backs ---------------------------------------------------------------------------------

TEST(ChestModule, TheHostSwitchIsTrueOnlyForTrueInAnyLetterCase) {
    // Letter case is ignored but nothing else is: a blank before or after, an extra letter, "1"
    // and the empty text all count as false. Bad text is thus taken as off rather than leaving the
    // old value.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"true", true}, {"TRUE", true}, {"True", true},   {"tRuE", true},   {"false", false}, {"1", false},
        {"yes", false}, {"", false},    {" true", false}, {"true ", false}, {"truee", false}};
    ChestWorld w;
    w.open();
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE("\"" + text + "\"");
        // Starts from the opposite value, so a message that got lost or was ignored cannot look
        // like a correct answer.
        w.module().EnableAD = !expected;
        // Through the router, as the host sends it to the module's node.
        w.engine.router().sendMessage(AdModuleManager::kNodeName, host_api::kSetEnableAD, text);
        w.tick();
        EXPECT_EQ(w.module().EnableAD, expected);
    }
    // Checks that the router found a receiver for the name on the module's node; this warning
    // would mean that the method is no longer declared to it.
    EXPECT_FALSE(w.logged(LogLevel::Warning, "no component declares it"));
}

// A locale whose decimal mark is a comma, as on many of the phones the game runs on.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

// No value and 0 are different expectations here: the first also demands a warning, while 0 is a
// proper delay that happens to be over at once.
struct HideCase {
    const char* text;
    std::optional<double> seconds;  // none: not a delay, the panel hides at once
};

TEST(ChestModule, HideChestPanelReadsItsDelayWithAPointWhateverTheLocale) {
    // The texts try both ends of what counts as a delay. Surrounding blanks, a plus sign and an
    // exponent pass, and -1 passes without any wait. "0,5" must fail although the locale would
    // accept it, "1e400" is too large for a double, and "1e39" fits a double but lies beyond the
    // largest float, about 3.4e38.
    const HideCase cases[] = {{"0.5", 0.5},
                              {"2", 2},
                              {" 1.25 ", 1.25},
                              {"+0.5", 0.5},
                              {"1e0", 1},
                              {"0", 0},
                              {"-1", -1},
                              {"0,5", std::nullopt},
                              {"abc", std::nullopt},
                              {"", std::nullopt},
                              {"0.5s", std::nullopt},
                              {"nan", std::nullopt},
                              {"inf", std::nullopt},
                              {"1e400", std::nullopt},
                              {"1e39", std::nullopt}};
    // The call returns the earlier global locale, which is kept so that it can be put back. The
    // locale object owns the facet and frees it with its last copy, so the bare new has no
    // matching delete.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    for (const HideCase& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        // A new world for each text, so no delay still running from the text before can hide this
        // panel.
        ChestWorld w;
        w.open();
        w.module().ShowChestPanel();
        w.clearRecords();
        w.engine.router().sendMessage(AdModuleManager::kNodeName, host_api::kHideChestPanel, c.text);
        w.tick();
        if (!c.seconds) {
            EXPECT_FALSE(w.shown(kPanelV)) << "hidden at once";
            EXPECT_EQ(w.count(LogLevel::Warning, "is not a number of seconds"), 1);
            continue;
        }
        EXPECT_TRUE(w.log.empty());
        if (*c.seconds > 0) {
            // Looks 0.05 s before the end and again 0.05 s after it. The margin also covers the
            // frame already run by the tick above, which counts towards the delay.
            w.seconds(*c.seconds - 0.05);
            EXPECT_TRUE(w.shown(kPanelV)) << "still waiting";
            w.seconds(0.1);
        } else {
            // Zero and negative delays get one more frame and must be done by then.
            w.tick();
        }
        EXPECT_FALSE(w.shown(kPanelV));
    }
    // The locale is global to the process and would reach later tests. A fatal ASSERT written
    // straight into the loop would return before this line, so the loop uses EXPECT.
    std::locale::global(before);
}

TEST(ChestModule, AHideWaitsInGameTimeAndHidesTheLastChosenPanel) {
    ChestWorld w;
    w.open();
    AdModuleManager& m = w.module();
    m.ShowChestPanel();
    m.HideChestPanel("1");
    // With time at a standstill, two seconds of frames go by without using up the one-second
    // delay, so the wait follows game time and not frames or real time.
    w.engine.time().setTimeScale(0);
    w.seconds(2);
    EXPECT_TRUE(w.shown(kPanelV));
    w.engine.time().setTimeScale(1);
    // Meanwhile the screen turned and the landscape panel came up: the hide takes that one.
    w.engine.setOrientation(ScreenOrientation::LandscapeLeft);
    // This choice replaces the module's current panel while the hide is still waiting. The target
    // is looked up when the wait ends, so the landscape panel goes and the portrait one, now no
    // longer current, is left up.
    m.ShowChestPanel();
    w.seconds(1.1);
    EXPECT_FALSE(w.shown(kPanelH));
    EXPECT_TRUE(w.shown(kPanelV)) << "the panel the last choice did not make stays";
}

// --- a request without a panel ---------------------------------------------------------------------------

TEST(ChestModule, ARequestThatFindsNoPanelIsRefusedWithOneWarningAndWritesNothing) {
    const char* const kNoPanel = "no chest panel for the";
    {
        SCOPED_TRACE("a bare module");
        ChestWorld w;
        // No scene is open, so Instance() hands out a bare module, which has no panels to offer.
        // The rules are switched on to show that a request that fails for want of a panel uses up
        // neither the once key nor the cool-down.
        AdModuleManager* bare = AdModuleManager::Instance();
        bare->showChestOnlyOnce = true;
        bare->showChestHaveCD = true;
        bare->ShowChestPanel();
        EXPECT_EQ(w.count(LogLevel::Warning, kNoPanel), 1);
        EXPECT_EQ(w.engine.store().getInt(kKey, 0), 0);
        EXPECT_FLOAT_EQ(bare->chestCDTimer, 0);
        // A delayed request on a bare module ends in a different warning, about the missing scene,
        // so the count of the other message stays at 1 until the reward call raises it to 2.
        bare->ShowChestPanel(1.5f);
        EXPECT_EQ(w.count(LogLevel::Warning, "no chest module in this scene"), 1);
        bare->AddChestPanelReward(engine::Callback([] {}), "x");
        EXPECT_EQ(w.count(LogLevel::Warning, kNoPanel), 2);
        EXPECT_EQ(w.count(LogLevel::Error, ""), 0);
    }
    {
        SCOPED_TRACE("a module whose scene lacks the portrait panel");
        ChestWorld w;
        w.open();
        AdModuleManager& m = w.module();
        // The screen is upright here, so the panel that is needed is the one taken away, while the
        // landscape panel is still there to be wrongly picked.
        m.chestPanel_V = nullptr;
        m.showChestOnlyOnce = true;
        m.showChestHaveCD = true;
        w.clearRecords();
        m.ShowChestPanel(0.5f);
        w.seconds(0.6);
        m.ShowChestPanel();
        m.AddChestPanelReward(engine::Callback([] {}), "x");
        m.HideChestPanel("oops");
        // One warning comes from each of three calls: the delayed request, the immediate one and
        // the reward. Hiding has its own message, since no panel was ever chosen.
        EXPECT_EQ(w.count(LogLevel::Warning, kNoPanel), 3);
        EXPECT_EQ(w.count(LogLevel::Warning, "no chest panel is shown"), 1);
        EXPECT_EQ(w.engine.store().getInt(kKey, 0), 0);
        EXPECT_FLOAT_EQ(m.chestCDTimer, 0);
        EXPECT_FALSE(w.shown(kPanelH)) << "no stand-in from the other orientation";
        EXPECT_EQ(w.count(LogLevel::Error, ""), 0);
    }
}

// --- rewards ------------------------------------------------------------------------------------------------

TEST(ChestModule, ARewardGoesToThePanelForTheScreenAtTheTimeAndStays) {
    ChestWorld w;
    w.open();
    AdModuleManager& m = w.module();
    int paid = 0;
    w.engine.setOrientation(ScreenOrientation::LandscapeLeft);
    // The panel is picked when the reward is handed over. Turning the screen later does not move
    // the reward, so a caller that wants it on both panels has to give it in both orientations.
    m.AddChestPanelReward(engine::Callback([&paid] { ++paid; }), "横屏");
    EXPECT_EQ(w.panel(kPanelH).rewardString, "横屏");
    EXPECT_FALSE(w.panel(kPanelV).videoRewardAction);
    EXPECT_TRUE(w.panel(kPanelV).rewardString.empty());

    // Shown upright, the portrait panel comes up with what it had: nothing.
    w.engine.setOrientation(ScreenOrientation::Portrait);
    m.ShowChestPanel();
    w.tapChest(kPanelV, 40);
    w.seconds(0.6);
    EXPECT_TRUE(w.isOpen(kPanelV));
    EXPECT_EQ(paid, 0);
    // With no reward text given, the notice shows this standard line. The chest still opens and
    // the notice still comes; there is simply nothing to pay.
    EXPECT_EQ(w.engine.findNode(kPanelV + "/Tip/RewardText")->getComponent<engine::ui::Text>()->text, "宝箱打开啦！");
    w.panel(kPanelV).ClosePanel();

    // The landscape panel pays its reward at every showing.
    w.engine.setOrientation(ScreenOrientation::LandscapeLeft);
    // The second round gives no new reward, so a payment there shows that the panel keeps its
    // reward after paying it once. The count must equal the number of showings so far.
    for (int showing = 1; showing <= 2; ++showing) {
        m.ShowChestPanel();
        w.tapChest(kPanelH, 40);
        w.seconds(0.6);
        EXPECT_EQ(paid, showing);
        EXPECT_EQ(w.engine.findNode(kPanelH + "/Tip/RewardText")->getComponent<engine::ui::Text>()->text, "横屏");
        w.panel(kPanelH).ClosePanel();
    }
}

// Collects the three lock buttons in menu order, which is also the order in which the reward tries
// them. The paths are followed without a check, so the menu must be open.
std::vector<engine::Ref<game::ADButton>> modes(ChestWorld& w) {
    std::vector<engine::Ref<game::ADButton>> out;
    for (const char* m : {"ModeA", "ModeB", "ModeC"})
        out.emplace_back(
            w.engine.findNode(std::string("/Canvas/Modes/") + m + "/Lock")->getComponent<game::ADButton>());
    return out;
}

TEST(ChestModule, EachOpeningUnlocksTheNextLockedButtonAndNothingOnceAllAre) {
    ChestWorld w;
    w.open();
    const std::vector<engine::Ref<game::ADButton>> buttons = modes(w);
    w.engine.store().setInt("ModeA", 1);  // unlocked before: its button hides itself
    // Gives ModeA's button a frame to notice the stored unlock and hide itself before the reward
    // is set up.
    w.tick();
    ASSERT_FALSE(w.locked("ModeA"));
    w.module().AddChestPanelReward(buttons, "恭喜你解锁新模式");

    // One row per opening, in the order A, B, C, with true for still locked. A was unlocked
    // beforehand, so the first opening takes B and the second takes C. The third finds nothing
    // locked and must pass without harm.
    const std::vector<std::vector<bool>> lockedAfter = {
        {false, false, true}, {false, false, false}, {false, false, false}};
    for (size_t opening = 0; opening < lockedAfter.size(); ++opening) {
        SCOPED_TRACE("opening " + std::to_string(opening + 1));
        w.module().ShowChestPanel();
        w.tapChest(kPanelV, 40);
        ASSERT_TRUE(w.isOpen(kPanelV));
        EXPECT_EQ((std::vector<bool>{w.locked("ModeA"), w.locked("ModeB"), w.locked("ModeC")}), lockedAfter[opening]);
        w.panel(kPanelV).ClosePanel();
    }
    EXPECT_EQ(w.engine.store().getInt("ModeB", 0), 1);
    EXPECT_EQ(w.engine.store().getInt("ModeC", 0), 1);
}

TEST(ChestModule, TheButtonRewardReadsTheArrayWhenItRunsNotWhenItWasGiven) {
    ChestWorld w;
    w.open();
    std::vector<engine::Ref<game::ADButton>> buttons = modes(w);
    // The reward refers to the caller's array and does not take a copy of it, as the change below
    // shows. The array must therefore stay alive for as long as the chest can still open.
    w.module().AddChestPanelReward(buttons, "恭喜你解锁新模式");
    // Changed after it was handed over: a button that is gone (passed over) and the order turned round.
    const std::vector<engine::Ref<game::ADButton>> given = buttons;
    // The array now reads null, C, B, A. The empty entry is skipped and C is the first locked one,
    // so C opens; a copy taken at hand-over would have opened A instead.
    buttons = {nullptr, given[2], given[1], given[0]};
    w.module().ShowChestPanel();
    w.tapChest(kPanelV, 40);
    EXPECT_TRUE(w.locked("ModeA"));
    EXPECT_TRUE(w.locked("ModeB"));
    EXPECT_FALSE(w.locked("ModeC"));
}

// --- taps ------------------------------------------------------------------------------------------------

struct TapCase {
    // A number of taps, the time from one tap to the next, and whether the chest should be open at
    // the end.
    const char* name;
    int taps;
    double spacing;
    bool opens;
    friend void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }
};

class Taps : public ::testing::TestWithParam<TapCase> {};

TEST_P(Taps, WithoutAVideoFortyQuickTapsOpenTheChest) {
    const TapCase& c = GetParam();
    ChestWorld w;
    w.open();
    w.module().ShowChestPanel();
    w.tapChest(kPanelV, c.taps, c.spacing);
    // Leaves time for the bar to catch up with its target, so a chest that is still shut
    // afterwards lacked taps and not time.
    w.seconds(3);
    EXPECT_EQ(w.isOpen(kPanelV), c.opens);
    EXPECT_FALSE(w.videoAsked(kPanelV)) << "AdTag false: no video to ask for";
    if (!c.opens) {
        EXPECT_LT(w.bar(kPanelV), 0.99f);
    }
}

// A tap adds 0.025, so 40 make exactly 1 and 39 stop at 0.975. At 0.5 s apart the target sinks for
// about 0.2 s in each gap, at 0.01 a second: 39 gaps lose about 0.08 and the sum ends near 0.92.
// FortyOne shows that a tap too many does no harm.
INSTANTIATE_TEST_SUITE_P(Chest, Taps,
                         ::testing::Values(TapCase{"FortyAsAChildTaps", 40, 0.15, true},
                                           TapCase{"ThirtyNine", 39, 0.15, false},
                                           TapCase{"FortyJustUnderTheIdleTime", 40, 0.28, true},
                                           // past 0.3 s between taps the target sinks a little each time
                                           TapCase{"FortySlowly", 40, 0.5, false}, TapCase{"FortyOne", 41, 0.15, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChestPanel, ATapNeverTakesTheTargetPastFull) {
    ChestWorld w;
    w.open();
    w.module().ShowChestPanel();
    ChestPanel& p = w.panel(kPanelV);
    std::string error;
    // Places the target close to the top without 39 taps. One tap would make it 0.99 + 0.025 =
    // 1.015, so the value 1 afterwards shows the limit at work.
    engine::serial::reflect(p).find("fillAmountTarget")->ref.set(0.99, nullptr, error);
    p.OpenChest();
    EXPECT_FLOAT_EQ(w.target(kPanelV), 1);
    p.OpenChest();
    EXPECT_FLOAT_EQ(w.target(kPanelV), 1);
}

TEST(ChestPanel, AfterAPauseTheTargetSinksAHundredthASecondButNotOnceOpen) {
    ChestWorld w;
    w.open();
    w.module().ShowChestPanel();
    w.tapChest(kPanelV, 10);
    EXPECT_FLOAT_EQ(w.target(kPanelV), 0.25f);
    // Uses up the 0.3 s of rest that a tap grants before the sinking begins. The next two seconds
    // then take 2 * 0.01 = 0.02 off, with a small tolerance for the steps around the change.
    w.seconds(0.3);
    w.seconds(2);
    EXPECT_NEAR(w.target(kPanelV), 0.25 - 0.02, 0.003);
    // From about 0.23, 32 taps of 0.025 add 0.8, which is just enough to pass 1 and open the
    // chest. The target read after that must stay put for three seconds.
    w.tapChest(kPanelV, 32);
    ASSERT_TRUE(w.isOpen(kPanelV));
    const float open = w.target(kPanelV);
    w.seconds(3);
    EXPECT_FLOAT_EQ(w.target(kPanelV), open);
}

// --- the video ------------------------------------------------------------------------------------------

struct VideoCase {
    // The columns are the switches that decide about a video, followed by the two outcomes. Both
    // outcomes may be false, when the step is not taken at all, but no case expects both to be
    // true.
    const char* name;
    RuntimePlatform platform;
    bool adTag;       // the ad service's
    bool debugAdTag;  // the module's stand-in inside the editor
    bool enableAD;
    bool asked;       // a video was asked for
    bool notEnabled;  // "未启用广告 …" was logged
    friend void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.name; }
};

class Videos : public ::testing::TestWithParam<VideoCase> {};

TEST_P(Videos, AQuarterFullAsksForOneVideoWhereOneMayBeShown) {
    const VideoCase& c = GetParam();
    ChestWorld w(c.platform);
    w.open(false);
    service().AdTag = c.adTag;
    w.module().debugAdTag = c.debugAdTag;
    // Makes the editor cases use the portrait panel, which is the one tapped below; a device
    // ignores this field.
    w.module().debugScreenOrientation = ScreenOrientation::Portrait;  // the editor's stand-in for the screen
    w.module().EnableAD = c.enableAD;
    w.module().ShowChestPanel();
    w.clearRecords();
    // Twelve taps come to 0.30. Ten would reach the quarter exactly, so the two extra ones put the
    // bar past the threshold without coming near an opening by taps alone.
    w.tapChest(kPanelV, 12);
    w.seconds(0.5);  // an answer at once has the bar at the top by now
    int asks = 0;
    // Adds 1 for each matching call, as a bool counts as 1 in a sum. The host is reached only when
    // the service's own AdTag is true; otherwise the service answers by itself and the count stays
    // 0.
    for (auto& call : w.calls) asks += call == "ADShowReward 宝箱激励";
    const bool askedAtOnce = c.asked && !c.adTag;  // answered inside the call: the bar runs to the top
    EXPECT_EQ(asks, c.asked && c.adTag ? 1 : 0);
    EXPECT_EQ(w.videoAsked(kPanelV), c.asked);
    EXPECT_EQ(w.count(LogLevel::Info, "ADShowReward:宝箱激励"), c.asked ? 1 : 0);
    EXPECT_EQ(w.logged(LogLevel::Info, c.enableAD ? "未启用广告 EnableAD:True" : "未启用广告 EnableAD:False"),
              c.notEnabled);
    // At 0.30 from taps the chest can open only through an answered video. No host answer is
    // arranged in these cases, so an open chest means that the service answered inside the call.
    EXPECT_EQ(w.isOpen(kPanelV), askedAtOnce);
    // Subscribed whenever the step ran, exactly once, whether or not a video could be asked for.
    EXPECT_EQ(service().RewardVideoEndCallback.size(), c.asked || c.notEnabled ? 1u : 0u);
    EXPECT_FLOAT_EQ(w.timeScale(), 1) << "the chest's video does not stop the game";
}

// On a device EnableAD and AdTag must both be true, and a false AdTag skips the step without a log
// line. In the editor debugAdTag alone decides, even with EnableAD false. Desktop and web have no
// videos and log the refusal although EnableAD is true.
INSTANTIATE_TEST_SUITE_P(
    Chest, Videos,
    ::testing::Values(VideoCase{"DeviceWithTheHost", RuntimePlatform::AndroidDevice, true, false, true, true, false},
                      VideoCase{"DeviceHostSwitchOff", RuntimePlatform::AndroidDevice, true, false, false, false, true},
                      VideoCase{"DeviceWithoutVideos", RuntimePlatform::AndroidDevice, false, true, true, false, false},
                      VideoCase{"EditorDebugTagAnsweredAtOnce", RuntimePlatform::Editor, false, true, false, true,
                                false},
                      VideoCase{"EditorDebugTagToTheHost", RuntimePlatform::Editor, true, true, false, true, false},
                      VideoCase{"EditorDebugTagClear", RuntimePlatform::Editor, true, false, true, false, false},
                      VideoCase{"Desktop", RuntimePlatform::Desktop, true, false, true, false, true},
                      VideoCase{"Web", RuntimePlatform::Web, true, false, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChestPanel, WithoutTheHostsSwitchTheLineRepeatsEveryStepAndTappingStillOpens) {
    ChestWorld w;
    w.open(false);
    // Changed after open, because start-up on a device may set the switch from the host's field.
    w.module().EnableAD = false;
    w.module().ShowChestPanel();
    w.tapChest(kPanelV, 40);
    w.seconds(0.5);
    ASSERT_TRUE(w.isOpen(kPanelV));
    w.clearRecords();
    w.seconds(1);  // 50 fixed steps
    // Fixed steps of 0.02 s give 50 in a second, and the line comes in each of them because no
    // video was ever marked as asked for. The single entry checked next shows that the repeated
    // step does not subscribe again.
    EXPECT_EQ(w.count(LogLevel::Info, "未启用广告 EnableAD:False"), 50) << "also after the chest has opened";
    EXPECT_EQ(service().RewardVideoEndCallback.size(), 1u);
}

TEST(ChestPanel, OneVideoAShowingAndOneRewardEvenWhenTheHostAnswersTwice) {
    ChestWorld w;
    w.open(false);
    // The scripted host answers half a second after it is asked, so the list of calls can be
    // checked while the video is still running.
    w.host.setRewardAnswer(std::string("Reward"), 0.5);
    int paid = 0;
    w.module().AddChestPanelReward(engine::Callback([&paid] { ++paid; }), "恭喜你解锁新模式");
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE("showing " + std::to_string(showing));
        // Emptied for each showing, so the comparison with a list of one means exactly one request
        // in this showing.
        w.calls.clear();
        w.module().ShowChestPanel();
        w.tapChest(kPanelV, 12);
        EXPECT_EQ(w.calls, std::vector<std::string>{"ADShowReward 宝箱激励"});
        w.seconds(1);
        ASSERT_TRUE(w.isOpen(kPanelV)) << "the answer ran the bar to the top";
        // A second answer to the same video, and a failed one: the bar is full already, nothing is paid again.
        w.engine.router().sendMessage(game::AdEmpty::kNodeName, host_api::kReceiveRewardFromAndroid, "Reward");
        w.engine.router().sendMessage(game::AdEmpty::kNodeName, host_api::kReceiveRewardFromAndroid, "fail");
        w.seconds(1);
        EXPECT_EQ(w.calls, std::vector<std::string>{"ADShowReward 宝箱激励"}) << "asked once this showing";
        EXPECT_EQ(paid, showing);
        // Still one entry in the second round: asking again does not add the panel a second time,
        // which would have its method called twice for one answer.
        EXPECT_EQ(service().RewardVideoEndCallback.size(), 1u);
        w.panel(kPanelV).ClosePanel();
    }
}

TEST(ChestPanel, AFailedVideoStillOpensTheChestAndPays) {
    ChestWorld w;
    w.open(false);
    // The answer reports a failure. The chest reacts to the end of the video and not to its
    // result, so the bar fills and the reward is paid as after a success.
    w.host.setRewardAnswer(std::string("Reward fail"), 0.2);
    int paid = 0;
    w.module().AddChestPanelReward(engine::Callback([&paid] { ++paid; }), "");
    w.module().ShowChestPanel();
    w.tapChest(kPanelV, 12);
    w.seconds(1);
    EXPECT_TRUE(w.isOpen(kPanelV));
    EXPECT_EQ(paid, 1);
}

// --- opening and the notice -------------------------------------------------------------------------------

TEST(ChestPanel, OpeningShowsTheOpenChestPlaysItsSoundAndBringsTheNoticeHalfASecondLater) {
    ChestWorld w;
    w.open();
    w.module().AddChestPanelReward(engine::Callback([] {}), "恭喜你解锁新模式");
    w.module().ShowChestPanel();
    auto* anim = w.engine.findNode(kPanelV + "/Chest")->getComponent<engine::anim::Animator>();
    EXPECT_FLOAT_EQ(anim->speed, 1);
    // Twenty taps bring the bar to 0.5 and the animation speed from 1 to 1.5. Once the chest is
    // open the speed is 2.5, as checked further down.
    w.tapChest(kPanelV, 20);
    EXPECT_FLOAT_EQ(anim->speed, 1.5f) << "the shake quickens with the bar";
    w.tapChest(kPanelV, 19);
    // The fortieth tap is made on its own, without the frames that tapChest adds. The loop below
    // can then stop on the very frame of the opening, and the half second of the notice is
    // measured from there.
    w.tap(kPanelV + "/Chest/Body");
    // Gives up after 60 frames, so a chest that does not open fails at the ASSERT instead of
    // hanging the run.
    int steps = 0;
    while (!w.isOpen(kPanelV) && steps++ < 60) w.tick();
    ASSERT_TRUE(w.isOpen(kPanelV));
    EXPECT_FLOAT_EQ(anim->speed, 2.5f);
    EXPECT_TRUE(anim->getBool(ChestPanel::kOpenParameter));
    ASSERT_FALSE(w.screen.sounds().empty());
    EXPECT_EQ(w.screen.sounds().back().clip, "chest_open");
    w.seconds(0.45);
    EXPECT_FALSE(w.shown(kPanelV + "/Tip"));
    w.seconds(0.1);
    EXPECT_TRUE(w.shown(kPanelV + "/Tip"));
    EXPECT_EQ(w.engine.findNode(kPanelV + "/Tip/RewardText")->getComponent<engine::ui::Text>()->text,
              "恭喜你解锁新模式");
    EXPECT_EQ(anim->currentStateName(), "Shine");
}

TEST(ChestPanel, AHiddenPanelComesBackWithAnEmptyBarAndItsNoticeAsItWas) {
    ChestWorld w;
    w.open();
    w.module().AddChestPanelReward(engine::Callback([] {}), "第一次");
    w.module().ShowChestPanel();
    w.tapChest(kPanelV, 40);
    w.seconds(0.6);
    ASSERT_TRUE(w.shown(kPanelV + "/Tip"));
    w.module().HideChestPanel("0");
    // Lets the hide finish; even a delay of "0" is given frames to take effect here.
    w.tick(2);
    ASSERT_FALSE(w.shown(kPanelV));

    w.module().ShowChestPanel();
    EXPECT_TRUE(w.shown(kPanelV + "/Tip")) << "the module's hide leaves the notice up";
    EXPECT_EQ(w.engine.findNode(kPanelV + "/Tip/RewardText")->getComponent<engine::ui::Text>()->text, "第一次");
    // Showing resets the bar, the target, the open flag and the animator's parameter, so the chest
    // has to be filled again. The notice is left out of that reset, which is why it can be up over
    // a closed chest.
    EXPECT_FLOAT_EQ(w.bar(kPanelV), 0);
    EXPECT_FLOAT_EQ(w.target(kPanelV), 0);
    EXPECT_FALSE(w.isOpen(kPanelV));
    EXPECT_FALSE(w.engine.findNode(kPanelV + "/Chest")->getComponent<engine::anim::Animator>()->getBool("open"));
    // Its own close button takes the notice down with it.
    w.tap(kPanelV + "/Close");
    EXPECT_FALSE(w.shown(kPanelV));
    // Asks for the node's own flag. The panel above it is hidden by now, so shown would be false
    // for the notice even if the close button had left it switched on.
    EXPECT_FALSE(w.engine.findNode(kPanelV + "/Tip")->activeSelf());
}

TEST(ChestPanel, ClosedBeforeTheNoticeTheNoticeNeverComes) {
    ChestWorld w;
    w.open();
    w.module().ShowChestPanel();
    w.tapChest(kPanelV, 40);
    ASSERT_TRUE(w.isOpen(kPanelV));
    // Pressed within the half second between the opening and the notice. The waiting notice must
    // be dropped for good, not merely held back until the panel is shown again.
    w.tap(kPanelV + "/Close");
    w.seconds(1);
    // The panel has to be up for the last check to mean anything, since a notice inside a hidden
    // panel would read as not shown in any case.
    w.module().ShowChestPanel();
    w.seconds(1);
    EXPECT_FALSE(w.shown(kPanelV + "/Tip"));
}

TEST(ChestPanel, ARewardThatFailsStillBringsUpTheNotice) {
    ChestWorld w;
    w.open();
    // The exception from the reward must end inside the opening: it is logged as an error with its
    // text, and the steps that follow, such as the notice, still take place.
    w.module().AddChestPanelReward(engine::Callback([] { throw std::runtime_error("no such mode"); }), "好");
    w.module().ShowChestPanel();
    w.tapChest(kPanelV, 40);
    w.seconds(0.6);
    EXPECT_TRUE(w.logged(LogLevel::Error, "no such mode"));
    EXPECT_TRUE(w.shown(kPanelV + "/Tip"));
}

TEST(ChestPanel, ARewardWhoseOwnerIsGoneIsNotPaid) {
    ChestWorld w;
    w.open();
    engine::Node* owner = w.engine.createNode("Launcher");
    int paid = 0;
    // Ties the call-back to the node. Once the node is destroyed the call-back is passed over, so
    // it does not touch what its owner held, and the chest opens and shows its text as usual.
    w.module().AddChestPanelReward(engine::Callback::owned(owner, [&paid] { ++paid; }), "好");
    w.engine.destroy(owner);
    w.module().ShowChestPanel();
    w.tapChest(kPanelV, 40);
    w.seconds(0.6);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(w.shown(kPanelV + "/Tip"));
}

TEST(ChestPanel, APanelThatIsGoneIsTakenOffTheEndOfVideoList) {
    ChestWorld w;
    w.open(false);
    w.module().EnableAD = false;  // subscribes without asking
    w.module().ShowChestPanel();
    w.tapChest(kPanelV, 12);
    ChestPanel& panel = w.panel(kPanelV);
    ASSERT_EQ(service().RewardVideoEndCallback.size(), 1u);
    // An equal entry made while the panel is alive. It matches by object and method, so it can be
    // used after the panel is destroyed to ask whether the list still holds that subscription.
    const engine::Callback entry = engine::Callback::method(&panel, &ChestPanel::SetFillAmountTarget);
    int others = 0;
    // A second listener that has nothing to do with the panel. It must still be called, and must
    // be the one entry left, so the clean-up may not empty the whole list.
    service().RewardVideoEndCallback.add(engine::Callback([&others] { ++others; }));

    w.engine.destroy(w.engine.findNode("/ChestCanvas"));
    w.tick();
    // remove answers false when it finds no such entry, so this is a question about the list and
    // not a clean-up by the test.
    EXPECT_FALSE(service().RewardVideoEndCallback.remove(entry)) << "the entry went with its panel";
    service().ReceiveRewardFromAndroid("Reward");
    EXPECT_EQ(others, 1);
    EXPECT_EQ(service().RewardVideoEndCallback.size(), 1u);
}

}  // namespace
