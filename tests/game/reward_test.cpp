// Rewarded videos and unlock buttons: how an offer takes the direct or the dialog way, the order of an
// outcome, the dialogs under the service's canvas, what happens when the host cannot be reached, and the
// unlock buttons' keys and their store.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/callback_list.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/random/random.h"
#include "engine/serial/fields.h"
#include "engine/serial/scene_loader.h"
#include "engine/store/store.h"
#include "engine/ui/back_key.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"
#include "engine/ui/ui_system.h"
#include "game/ads/ad_button.h"
#include "game/ads/ad_service.h"
#include "game/ads/host_api.h"
#include "platform/posix/file_store.h"
#include "tests/game/ads_world.h"

// The loop dialog's offer is private and nothing in the game calls it; the tests reach it here.
class AdEmptyTestAccess {
public:
    // A private member is within reach only because game::AdEmpty befriends this class by name.
    // Renaming it or moving it into the anonymous namespace below would break the build.
    static void ShowLoopDialog(game::AdEmpty& ad) { ad.ShowLoopDialog(); }
};

namespace {

using namespace adstest;
using engine::LogLevel;
using engine::RuntimePlatform;

const std::string kMenu = kScenarios + "unlock_menu.json";
// Full paths from the scene root, to which the tests append a part such as "/Button_Yes". The
// service's own path constants start at its node instead.
const std::string kRewardDialog = "/AdEmpty/CustomCanvas/Panel/RewardDialog";
const std::string kLoopDialog = "/AdEmpty/CustomCanvas/Panel/LoopDialog";

// A reward that counts its runs and notes the game's time scale as it runs.
struct Reward {
    int paid = 0;
    std::vector<float> scaleSeen;
    // The callback keeps the addresses of this Reward and of the engine, so it must not run after
    // either is gone. A pending one may outlast the Reward as long as no later outcome pays it.
    engine::Callback action(engine::Engine& e) {
        return engine::Callback([this, &e] {
            ++paid;
            scaleSeen.push_back(e.time().timeScale());
        });
    }
};

// --- offering a video -------------------------------------------------------------------------------------

struct OfferCase {
    const char* name;
    bool adTag;
    RuntimePlatform platform;
    // An empty text means there is nothing to ask, so no dialog appears.
    const char* text;
    bool dialogShown;
    bool requested;   // a host request went out
    bool paidAtOnce;  // answered inside the call (AdTag false) and paid
    // 0 only while a requested video is still unanswered; an open dialog does not stop time by
    // itself.
    float scaleAfter;
    // Lets a failing case print its name instead of the raw bytes of the struct.
    friend void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }
};

class Offers : public ::testing::TestWithParam<OfferCase> {};

// Makes one offer and checks every trace it leaves: dialog, host calls, payment, pending reward,
// time scale and log. For NoTextWithVideos that means no dialog, one "ADShowReward Reward",
// nothing paid yet and time at 0. For EditorNoText the reward is paid inside the call, no host
// call is made and time is back at 1.
TEST_P(Offers, TakeTheDirectWayOrAskFirst) {
    const OfferCase& c = GetParam();
    AdsWorld w;
    w.engine.setRuntimePlatform(c.platform);
    w.start(kMenu);
    service().AdTag = c.adTag;
    Reward reward;
    // Drops whatever loading the scene recorded, so the exact comparisons below see the offer
    // alone.
    w.clearRecords();

    service().ShowRewardPanel(c.text, reward.action(w.engine));

    EXPECT_EQ(w.shown(kRewardDialog), c.dialogShown);
    if (c.dialogShown) {
        EXPECT_EQ(service().DialogText()->text, c.text);
    }
    EXPECT_EQ(w.calls, c.requested ? std::vector<std::string>{"ADShowReward Reward"} : std::vector<std::string>{});
    EXPECT_EQ(reward.paid, c.paidAtOnce ? 1 : 0);
    // The reward leaves onReward when it is paid; behind a dialog or an unanswered request it has
    // to stay there for the later outcome.
    EXPECT_EQ(static_cast<bool>(service().onReward), !c.paidAtOnce) << "pending until it has run";
    EXPECT_FLOAT_EQ(w.timeScale(), c.scaleAfter);
    if (c.paidAtOnce) {
        // Stopped for the "video", as the direct way always does, and running again by the time it pays.
        EXPECT_EQ(reward.scaleSeen, std::vector<float>{0.0f});
        EXPECT_EQ(w.infoLines(), (std::vector<std::string>{"ADShowReward:Reward", "激励视频播放结束回调"}));
    }
}

// Among these rows a text brings up the dialog except on a device with AdTag false, and an empty
// text never does. The names become part of the test names, so each must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Reward, Offers,
    ::testing::Values(
        OfferCase{"DeviceWithoutVideos", false, RuntimePlatform::AndroidDevice, "观看视频解锁", false, false, true, 1},
        OfferCase{"DeviceWithoutVideosNoText", false, RuntimePlatform::AndroidDevice, "", false, false, true, 1},
        OfferCase{"EditorWithoutVideos", false, RuntimePlatform::Editor, "观看视频解锁", true, false, false, 1},
        OfferCase{"EditorNoText", false, RuntimePlatform::Editor, "", false, false, true, 1},
        OfferCase{"DeviceWithVideos", true, RuntimePlatform::AndroidDevice, "观看视频解锁", true, false, false, 1},
        OfferCase{"EditorWithVideos", true, RuntimePlatform::Editor, "看一看", true, false, false, 1},
        OfferCase{"NoTextWithVideos", true, RuntimePlatform::AndroidDevice, "", false, true, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Two offers in a row: the first leaves a reward pending, the second, without an action, must
// replace it.
TEST(Reward, TheOfferWithoutAnActionShowsTheDialogAndAsksAtOnceWithoutStoppingTime) {
    AdsWorld w;
    w.start(kMenu);
    service().AdTag = true;
    Reward earlier;
    service().ShowRewardPanel("", earlier.action(w.engine));
    // The first offer stopped time. Setting it running again is what lets the later check show
    // that the second offer leaves it alone.
    w.engine.time().setTimeScale(1);
    w.clearRecords();

    // Invoked by name with one text, which selects the form of the offer that has no action.
    w.invoke(service(), "ShowRewardPanel", {"免费看看"});
    EXPECT_TRUE(w.shown(kRewardDialog));
    EXPECT_EQ(service().DialogText()->text, "免费看看");
    EXPECT_EQ(w.calls, std::vector<std::string>{"ADShowReward Reward"});
    EXPECT_FLOAT_EQ(w.timeScale(), 1);

    // It offers nothing: the reward pending before it is replaced, and a full view pays nothing.
    service().ReceiveRewardFromAndroid("Reward");
    EXPECT_EQ(earlier.paid, 0);
    EXPECT_FALSE(service().onReward);
}

// --- the outcome ------------------------------------------------------------------------------------------

TEST(Reward, AnOutcomePaysFirstThenRunsTimeThenLogsThenTellsSubscribersInTheirOrder) {
    AdsWorld w;
    w.start(kMenu);
    std::vector<std::string> order;
    // Starting from 0 makes the order visible: the reward still sees 0.000000 and the subscribers
    // already see 1.000000.
    w.engine.time().setTimeScale(0);
    service().onReward = engine::Callback([&] { order.push_back("reward at " + std::to_string(w.timeScale())); });
    // Reads the last log line at the moment it runs, which proves that the outcome was logged
    // before any subscriber was told.
    service().RewardVideoEndCallback.add(engine::Callback(
        [&] { order.push_back("first at " + std::to_string(w.timeScale()) + " after " + w.log.back().text); }));
    service().RewardVideoEndCallback.add(engine::Callback([&] { order.push_back("second"); }));

    service().ReceiveRewardFromAndroid("Reward");
    EXPECT_EQ(order, (std::vector<std::string>{"reward at 0.000000", "first at 1.000000 after 激励视频播放结束回调",
                                               "second"}));
}

// The comparison is exact: "reward" in lower case and "Reward " with a trailing space pay nothing.
// Everything else about an outcome happens whatever the text.
TEST(Reward, OnlyTheExactTextRewardPaysAndEveryOutcomeRunsTimeAndTheSubscribers) {
    AdsWorld w;
    w.start(kMenu);
    int ended = 0;
    service().RewardVideoEndCallback.add(engine::Callback([&] { ++ended; }));
    for (const char* text : {"Reward fail: closed", "fail", "reward", "Reward ", "", "Reward"}) {
        SCOPED_TRACE(text);
        Reward reward;
        // Replaces what the previous text left pending. That callback points at a Reward which
        // ended with its pass of the loop, so it must be gone before the next outcome.
        service().onReward = reward.action(w.engine);
        w.engine.time().setTimeScale(0);
        // The subscriber stays on the list for all six texts, so the count starts again for each.
        ended = 0;
        service().ReceiveRewardFromAndroid(text);
        const bool watched = std::string(text) == "Reward";
        EXPECT_EQ(reward.paid, watched ? 1 : 0);
        EXPECT_EQ(static_cast<bool>(service().onReward), !watched) << "an unpaid reward stays pending";
        EXPECT_FLOAT_EQ(w.timeScale(), 1);
        EXPECT_EQ(ended, 1);
    }
}

TEST(Reward, SubscribersAddAndRemoveThemselvesByIdentity) {
    AdsWorld w;
    w.start(kMenu);
    // A subscriber as the chest is one: a component whose method is on the list.
    struct Chest : engine::Component {
        const char* typeName() const override { return "Chest"; }
        int filled = 0;
        void SetFillAmountTarget() { ++filled; }
    };
    auto* chest = w.engine.createNode("Chest")->addComponent<Chest>();
    // The entry is identified by its object and method together, so an equal one can be built
    // again later without keeping this copy.
    const auto entry = engine::Callback::method(chest, &Chest::SetFillAmountTarget);
    auto& list = service().RewardVideoEndCallback;
    // Remove, then add: the way a subscriber makes sure it is on the list exactly once.
    for (int i = 0; i < 2; ++i) {
        // In the first pass there is nothing to remove, and that must do no harm. In the second it
        // takes off the entry just added; without it one outcome would count 2.
        list.remove(entry);
        list.add(entry);
    }
    service().ReceiveRewardFromAndroid("fail");
    EXPECT_EQ(chest->filled, 1);

    // Removes with a newly built callback instead of the stored entry, so success here shows that
    // equality rests on object and method.
    EXPECT_TRUE(list.remove(engine::Callback::method(chest, &Chest::SetFillAmountTarget)));
    service().ReceiveRewardFromAndroid("Reward");
    EXPECT_EQ(chest->filled, 1);
}

// The pending reward is taken off just before it runs (not after): a reward that offers another video keeps
// that new offer pending, one answered at once inside it cannot pay itself again, and one that throws still
// lets game time run.
TEST(Reward, ARewardThatOffersAgainOrThrowsLeavesTheFlowSound) {
    {
        AdsWorld w;
        w.start(kMenu);
        service().AdTag = true;
        Reward next;
        // The reward itself makes a new offer, which goes to the host and waits. Clearing onReward
        // after the reward had run would wipe out that new offer.
        service().onReward = engine::Callback([&] { service().ShowRewardPanel("", next.action(w.engine)); });
        service().ReceiveRewardFromAndroid("Reward");
        ASSERT_TRUE(service().onReward) << "the new offer must stay pending";
        EXPECT_EQ(w.calls, std::vector<std::string>{"ADShowReward Reward"});
        service().ReceiveRewardFromAndroid("Reward");
        EXPECT_EQ(next.paid, 1);
    }
    {
        AdsWorld w;
        w.start(kMenu);
        service().AdTag = false;  // the inner offer is answered inside the outer reward
        int paid = 0;
        service().onReward = engine::Callback([&] {
            ++paid;
            // Runs as 0, then 1 from the outer reward, then 11 from the inner one answered inside
            // this call. Another run of the outer reward would spoil that total, and the check on
            // paid keeps such a fault from nesting without end.
            if (paid < 5) service().ShowRewardPanel("", engine::Callback([&] { paid += 10; }));
        });
        service().ReceiveRewardFromAndroid("Reward");
        EXPECT_EQ(paid, 11) << "each reward once, the outer one not again";
        EXPECT_FALSE(service().onReward);
        EXPECT_FLOAT_EQ(w.timeScale(), 1);
    }
    {
        AdsWorld w;
        w.start(kMenu);
        int ended = 0;
        service().RewardVideoEndCallback.add(engine::Callback([&] { ++ended; }));
        service().onReward = engine::Callback([] { throw std::runtime_error("store full"); });
        w.engine.time().setTimeScale(0);
        // The exception has to end inside the service as an error in the log; time and the
        // subscribers are still served afterwards.
        EXPECT_NO_THROW(service().ReceiveRewardFromAndroid("Reward"));
        EXPECT_TRUE(w.logged(LogLevel::Error, "store full"));
        EXPECT_FLOAT_EQ(w.timeScale(), 1);
        EXPECT_EQ(ended, 1);
    }
}

// --- a host that cannot be reached ------------------------------------------------------------------------

struct UnreachableCase {
    const char* name;
    // Applied before the scene is loaded, so the service meets the broken host from its first
    // frame.
    std::function<void(AdsWorld&)> breakHost;
    bool reachedHostLog;  // the call got as far as the host (it threw there)
    friend void PrintTo(const UnreachableCase& c, std::ostream* os) { *os << c.name; }
};

class UnreachableHost : public ::testing::TestWithParam<UnreachableCase> {};

// The test never delivers an answer itself. The running time, the one call to the subscriber and
// the closing log line therefore show that the service took the usual outcome path inside
// ShowRewardPanel.
TEST_P(UnreachableHost, AnswersAtOnceAsNotWatchedWithOneWarning) {
    const UnreachableCase& c = GetParam();
    AdsWorld w;
    c.breakHost(w);
    w.start(kMenu);
    service().AdTag = true;
    Reward reward;
    int ended = 0;
    service().RewardVideoEndCallback.add(engine::Callback([&] { ++ended; }));
    // Also discards warnings that loading against a broken host may have given, so that the single
    // warning counted below belongs to the offer.
    w.clearRecords();

    service().ShowRewardPanel("", reward.action(w.engine));

    EXPECT_EQ(reward.paid, 0);
    EXPECT_TRUE(service().onReward) << "like any unwatched video, the reward stays pending";
    EXPECT_FLOAT_EQ(w.timeScale(), 1) << "game time must not stay stopped";
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(w.count(LogLevel::Warning), 1);
    EXPECT_EQ(w.infoLines(), (std::vector<std::string>{"ADShowReward:Reward", "激励视频播放结束回调"}));
    // Only the throwing host records the call, since it is noted before the exception; the other
    // two are never reached.
    EXPECT_EQ(w.calls.size(), c.reachedHostLog ? 1u : 0u);
    // The service's own answer must read as a failure and can therefore never equal the one text
    // that pays.
    EXPECT_NE(std::string(game::AdEmpty::kUnreachableAnswer).find("fail"), std::string::npos);
}

// Three different breaks: the bridge is there but has no activity behind it, there is no bridge at
// all, or the one method throws when called.
INSTANTIATE_TEST_SUITE_P(
    Reward, UnreachableHost,
    ::testing::Values(UnreachableCase{"NoHostActivity", [](AdsWorld& w) { w.host.setPresent(false); }, false},
                      UnreachableCase{"NoBridge", [](AdsWorld& w) { w.engine.setHost(nullptr); }, false},
                      UnreachableCase{"HostThrows", [](AdsWorld& w) { w.host.setThrows("ADShowReward"); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Reward, AHostWithoutTheVideoMethodIsUnreachableToo) {
    engine::HostProfile profile = game::hostActivity();
    // The profile lists methods with and without a text separately, so the name is erased from
    // both. This is a local copy, and other tests keep the full profile.
    profile.methods.erase(host_api::ADShowReward.name);
    profile.methodsWithText.erase(host_api::ADShowReward.name);
    AdsWorld w({}, profile);
    w.start(kMenu);
    service().AdTag = true;
    w.clearRecords();
    // Asked for directly with a text of its own, which then shows up in the log line in place of
    // "Reward".
    w.invoke(service(), "ADShowReward", {"宝箱激励"});
    EXPECT_FLOAT_EQ(w.timeScale(), 1);
    EXPECT_EQ(w.count(LogLevel::Warning), 1);
    EXPECT_EQ(w.infoLines(), (std::vector<std::string>{"ADShowReward:宝箱激励", "激励视频播放结束回调"}));
}

// --- the dialogs --------------------------------------------------------------------------------------------

TEST(RewardDialogs, EverySceneHoldsBothDialogsHiddenWithTheirParts) {
    AdsWorld w;
    for (const auto& entry : w.engine.scenes().buildList()) {
        // An entry without a path has no file to load.
        if (entry.path.empty()) continue;
        SCOPED_TRACE(entry.name);
        w.engine.beginBuild();
        std::string error;
        ASSERT_TRUE(engine::serial::loadSceneFile(w.engine, entry.path, error)) << error;
        w.engine.endBuild();
        engine::Node* ad = w.engine.findNode("/AdEmpty");
        ASSERT_NE(ad, nullptr);
        // These paths are relative to the service's node, so they are looked up from it and not
        // from the scene root.
        for (const char* path : {game::AdEmpty::kRewardDialogPath, game::AdEmpty::kLoopDialogPath}) {
            SCOPED_TRACE(path);
            engine::Node* dialog = ad->find(path);
            ASSERT_NE(dialog, nullptr);
            // Checks the dialog's own flag; a hidden parent would not do, because showing the
            // parent would then reveal the dialog.
            EXPECT_FALSE(dialog->activeSelf()) << "hidden at start";
            for (const char* b : {"Button_Yes", "Button_No"}) {
                ASSERT_NE(dialog->child(b), nullptr) << b;
                EXPECT_NE(dialog->child(b)->getComponent<engine::ui::Button>(), nullptr) << b;
            }
            EXPECT_NE(dialog->child("Button_No")->getComponent<engine::ui::BackKey>(), nullptr)
                << "the back key says no";
        }
        engine::Node* text = ad->find(std::string(game::AdEmpty::kRewardDialogPath) + "/Text_Dialog");
        ASSERT_NE(text, nullptr);
        EXPECT_NE(text->getComponent<engine::ui::Text>(), nullptr);
        // Clears the world and runs a frame before the next scene is loaded, so that the next
        // lookup of /AdEmpty finds that scene's own service and not a leftover.
        for (auto& r : w.engine.sceneRoots()) w.engine.destroy(r.get());
        w.tick();
    }
}

TEST(RewardDialogs, AShownDialogTakesEveryTapAndTheBackKeyInBothOrientations) {
    for (auto o : {engine::ScreenOrientation::Portrait, engine::ScreenOrientation::LandscapeLeft}) {
        SCOPED_TRACE(engine::orientationName(o));
        AdsWorld w;
        w.start(kMenu);
        w.engine.setOrientation(o);
        service().AdTag = true;
        // A frame after the turn, so that the positions below are those of the new orientation.
        w.tick();
        auto* ui = engine::ui::UiSystem::of(w.engine);
        engine::Node* lock = w.engine.findNode("/Canvas/Cards/Game4/Lock");
        // The baseline: this lock can be pressed before the dialog opens, so finding no button
        // there later is the dialog's doing.
        ASSERT_EQ(ui->buttonAt(ui->screenCenter(*lock)), lock->getComponent<engine::ui::Button>());

        w.tap("/Canvas/Cards/Game2/Lock");
        ASSERT_TRUE(w.shown(kRewardDialog));
        // The whole card and its buttons are on screen.
        const engine::Rect screen{0, 0, ui->canvasSize().x, ui->canvasSize().y};
        for (const char* part : {"/Card", "/Button_Yes", "/Button_No"}) {
            // Compares all four edges with the canvas, so a card that is merely cut off at one
            // side fails too.
            const engine::Rect r = ui->worldRect(*w.engine.findNode(kRewardDialog + part));
            EXPECT_TRUE(r.x >= screen.x && r.y >= screen.y && r.x + r.w <= screen.w && r.y + r.h <= screen.h) << part;
        }
        for (const char* game : {"/Canvas/Cards/Game4/Lock", "/Canvas/Again", "/Canvas/Cards/Bonus/Lock"}) {
            engine::Node* n = w.engine.findNode(game);
            EXPECT_EQ(ui->buttonAt(ui->screenCenter(*n)), nullptr) << game << " is pressable under the dialog";
        }
        // Of all the buttons in the scene, the back key must pick the dialog's "no".
        EXPECT_EQ(engine::ui::backKeyTarget(w.engine),
                  w.engine.findNode(kRewardDialog + "/Button_No")->getComponent<engine::ui::Button>());

        w.clearRecords();
        w.tap("/Canvas/Cards/Game4/Lock");
        EXPECT_TRUE(w.log.empty()) << "a tap on the game beneath reached it";
    }
}

TEST(RewardDialogs, ButtonsAreWiredOnceAndReachTheLiveService) {
    AdsWorld w;
    w.start(kMenu);
    service().AdTag = true;
    // Looked up again and again (offers, the inspector's reads): wired the first time only.
    for (int i = 0; i < 3; ++i) {
        service().RewardDialog();
        service().ShowRewardPanel("观看视频解锁", engine::Callback([] {}));
    }
    // Reading the field through reflection looks the dialog up as the inspector does, and must not
    // add listeners either.
    engine::serial::reflect(service()).find("LoopDialog")->ref.get();
    service().LoopDialog();
    w.clearRecords();
    w.tap(kRewardDialog + "/Button_Yes");
    // An exact list with one request: a button wired twice would have asked the host twice.
    EXPECT_EQ(w.calls, std::vector<std::string>{"ADShowReward Reward"});
    EXPECT_FALSE(w.shown(kRewardDialog));
    EXPECT_FLOAT_EQ(w.timeScale(), 0);

    // A scene that brings another copy of the service: the live one keeps its dialogs and their wiring.
    engine::Node* dialog = service().RewardDialog();
    // The second copy arrives while the first service is alive. The same dialog pointer afterwards
    // shows that the live one did not switch to the newcomer's.
    w.load("later_copy");
    EXPECT_EQ(service().RewardDialog(), dialog);
    service().ShowRewardPanel("观看视频解锁", engine::Callback([] {}));
    w.clearRecords();
    w.tap(kRewardDialog + "/Button_No");
    EXPECT_FALSE(w.shown(kRewardDialog));
    EXPECT_TRUE(w.calls.empty());
    EXPECT_TRUE(service().onReward) << "\"no\" leaves the reward pending";
}

TEST(RewardDialogs, TheLoopDialogOffersAVideoForNothingOrAnInterstitial) {
    AdsWorld w;
    // The host's platform name decides how an interstitial is requested, so it is set before the
    // scene starts.
    w.host.setField("platformName", "OPPO");
    // A game scene, because in the menu the loop dialog does nothing.
    w.startScene("Game1");
    Reward pending;
    service().AdTag = true;
    service().onReward = pending.action(w.engine);
    w.clearRecords();

    AdEmptyTestAccess::ShowLoopDialog(service());
    EXPECT_EQ(w.calls, std::vector<std::string>{"ADShowNative"});
    EXPECT_TRUE(w.shown(kLoopDialog));
    w.tap(kLoopDialog + "/Button_Yes");
    EXPECT_FALSE(w.shown(kLoopDialog));
    // "Yes" stops time for the video just as a direct offer does, and the outcome delivered below
    // sets it running again.
    EXPECT_FLOAT_EQ(w.timeScale(), 0);
    EXPECT_EQ(w.calls.back(), "ADShowReward Reward");
    service().ReceiveRewardFromAndroid("Reward");
    EXPECT_EQ(pending.paid, 0) << "the loop dialog's video replaces what was pending";

    AdEmptyTestAccess::ShowLoopDialog(service());
    // Showing the dialog already asked for one native ad. Clearing here makes the single
    // "ADShowNative" below the work of the "no" button.
    w.clearRecords();
    w.tap(kLoopDialog + "/Button_No");
    EXPECT_FALSE(w.shown(kLoopDialog));
    EXPECT_EQ(w.calls, std::vector<std::string>{"ADShowNative"}) << "the interstitial, as OPPO takes it";
    EXPECT_FLOAT_EQ(w.timeScale(), 1);
}

TEST(RewardDialogs, TheLoopDialogLeavesTheMenuAloneAndItsButtonsAreMarkedWiredInCode) {
    AdsWorld w;
    // Init is the menu scene, where the call must return without an ad or a dialog.
    w.startScene("Init");
    w.clearRecords();
    AdEmptyTestAccess::ShowLoopDialog(service());
    EXPECT_TRUE(w.calls.empty());
    EXPECT_FALSE(w.shown(kLoopDialog));

    const engine::serial::Fields f = engine::serial::reflect(service());
    EXPECT_EQ(f.findMethod("ShowLoopDialog"), nullptr) << "nothing calls it";
    for (const char* wired : {"Btn_Yes", "Btn_No", "Btn_YesLoop", "Btn_NoLoop"}) {
        const auto* m = f.findMethod(wired);
        ASSERT_NE(m, nullptr) << wired;
        // The mark tells that code already adds the listener; a scene binding on top would run the
        // method twice for one tap.
        EXPECT_TRUE(m->wiredInCode) << wired << " could be bound a second time by a scene";
    }
}

// This board has the service but no dialogs beneath it. The offer names the missing path in a
// warning, keeps its reward pending, and both lookups answer null instead of failing.
TEST(RewardDialogs, AServiceWithoutDialogsWarnsAndGoesOn) {
    AdsWorld w;
    w.start("service");
    service().AdTag = true;
    w.clearRecords();
    service().ShowRewardPanel("观看视频解锁", engine::Callback([] {}));
    EXPECT_TRUE(w.logged(LogLevel::Warning, game::AdEmpty::kRewardDialogPath));
    EXPECT_TRUE(service().onReward);
    EXPECT_EQ(service().RewardDialog(), nullptr);
    EXPECT_EQ(service().DialogText(), nullptr);
    w.tick();
    EXPECT_TRUE(game::AdEmpty::Instance);
}

// --- unlock buttons ---------------------------------------------------------------------------------------

TEST(UnlockButtons, GuidKeysAreNewAtEveryCreationAndFollowTheSeed) {
    // Lowercase hexadecimal in groups of 8, 4, 4, 4 and 12 digits.
    const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    std::vector<std::string> seen;
    for (uint32_t seed : {9u, 9u, 10u}) {
        AdsWorld w;
        // Seeded before the scene is loaded, because the button draws its key while that happens.
        engine::Random::seed(seed);
        w.start(kMenu);
        auto* b = w.engine.findNode("/Canvas/Cards/Bonus/Lock")->getComponent<game::ADButton>();
        EXPECT_TRUE(std::regex_match(b->key, uuid)) << b->key;
        seen.push_back(b->key);
        // A button made again in the same run takes a new one.
        engine::Node* again = w.engine.createNode("Again", w.engine.findNode("/Canvas/Cards/Bonus"));
        again->addComponent<engine::ui::Button>();
        auto* second = again->addComponent<game::ADButton>();
        EXPECT_TRUE(std::regex_match(second->key, uuid));
        EXPECT_NE(second->key, b->key);
    }
    // Seeds 9, 9 and 10 in that order: the first two runs must agree and the third must differ.
    EXPECT_EQ(seen[0], seen[1]) << "a seeded run is reproducible";
    EXPECT_NE(seen[0], seen[2]);
}

TEST(UnlockButtons, KeysByKindAndAnInputButtonNeedsItsKey) {
    AdsWorld w;
    w.start(kMenu);
    auto key = [&](const char* path) { return w.engine.findNode(path)->getComponent<game::ADButton>()->key; };
    // Two locks at different paths under nodes named Game2 get the same key, so they share one
    // entry in the store.
    EXPECT_EQ(key("/Canvas/Cards/Game2/Lock"), "Game2");
    EXPECT_EQ(key("/Canvas/Copy/Game2/Lock"), "Game2");
    EXPECT_EQ(key("/Canvas/Cards/Game4/Lock"), "unlock_game4");

    std::string error;
    w.engine.beginBuild();
    // A button of kind Input without a key makes the whole load fail, and the error has to name
    // both the component and the field. The build is closed after the failure as well.
    EXPECT_FALSE(engine::serial::loadSceneText(
        w.engine,
        R"({"nodes": [{"name": "Lock", "components": [{"type": "Button"}, {"type": "ADButton", "adKeyType": "Input"}]}]})",
        "input.json", error));
    w.engine.endBuild();
    EXPECT_NE(error.find("ADButton"), std::string::npos) << error;
    EXPECT_NE(error.find("key"), std::string::npos) << error;
}

TEST(UnlockButtons, OneTapOffersOnceThroughTheListenerAddedInCode) {
    AdsWorld w;
    w.start(kMenu);
    service().AdTag = false;
    auto* button = w.engine.findNode("/Canvas/Cards/Game4/Lock")->getComponent<engine::ui::Button>();
    // One listener and no more, added by the component itself and not by the scene.
    EXPECT_EQ(button->onClick.listenerCount(), 1u);
    const auto listed =
        engine::serial::reflect(*w.engine.findNode("/Canvas/Cards/Game4/Lock")->getComponent<game::ADButton>());
    ASSERT_NE(listed.findMethod("UnlockRewardAD"), nullptr);
    EXPECT_TRUE(listed.findMethod("UnlockRewardAD")->wiredInCode) << "a scene binding it as well would offer twice";
    w.tap("/Canvas/Cards/Game4/Lock");
    EXPECT_EQ(w.count(LogLevel::Info, "解锁"), 1);
}

TEST(UnlockButtons, TheUnlockIsOnDiskBeforeTheTapReturns) {
    // The process id keeps test runs side by side out of each other's folder, and the removal
    // below clears what an earlier run with the same id left.
    const std::string dir = ::testing::TempDir() + "unlock-durable-" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    app::WorldOptions options;
    options.dataDir = dir;
    AdsWorld w(options);
    w.start(kMenu);
    service().AdTag = false;
    auto* button = w.engine.findNode("/Canvas/Cards/Game4/Lock")->getComponent<engine::ui::Button>();
    button->onClick.invoke();  // what the input phase does with a tap
    // Read back by another store, as the next start of the game would.
    engine::Store fresh;
    // Opens the file that the world's own store writes in its data folder. Reading through the
    // world's store would show only what it holds in memory.
    fresh.open(std::make_unique<platform::posix::FileStoreBackend>(dir + "/prefs.json"));
    // No frame has run since the click, so the value must have been written within the click
    // itself and not by a later save.
    EXPECT_EQ(fresh.getInt("unlock_game4"), 1);
    EXPECT_FLOAT_EQ(w.timeScale(), 1);
    std::filesystem::remove_all(dir);
}

// Between the request and the answer the whole canvas is destroyed, lock included. The pending
// reward must carry what it needs, here the key, without reaching back to the button.
TEST(UnlockButtons, AVideoWatchedAfterTheButtonIsGoneStillPays) {
    AdsWorld w;
    w.start(kMenu);
    service().AdTag = true;
    w.tap("/Canvas/Cards/Game4/Lock");
    w.tap(kRewardDialog + "/Button_Yes");
    w.engine.destroy(w.engine.findNode("/Canvas"));
    // Lets the destruction finish, so that the button is really gone when the outcome arrives.
    w.tick();
    service().ReceiveRewardFromAndroid("Reward");
    EXPECT_EQ(w.engine.store().getInt("unlock_game4"), 1);
}

TEST(UnlockButtons, WithoutAServiceATapWarnsAndChangesNothing) {
    AdsWorld w;
    w.start(kMenu);
    // Takes the service away while the buttons stay, so the tap below finds none.
    w.engine.destroy(&service().node());
    w.tick();
    w.clearRecords();
    w.tap("/Canvas/Cards/Game4/Lock");
    EXPECT_TRUE(w.logged(LogLevel::Warning, "no ad service"));
    // Neither the store nor the lock may change: an unlock without a video would otherwise be
    // given away for good.
    EXPECT_FALSE(w.engine.store().hasKey("unlock_game4"));
    EXPECT_TRUE(w.shown("/Canvas/Cards/Game4/Lock"));
}

}  // namespace
