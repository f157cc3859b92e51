// The ad service: how it reaches the host, how it adapts to the store platform, and how the one live
// service survives scene loads while later copies remove themselves.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/platform.h"
#include "engine/host/host_bridge.h"
#include "engine/host/message_router.h"
#include "engine/log/log.h"
#include "engine/serial/fields.h"
#include "engine/store/store.h"
#include "game/ads/ad_service.h"
#include "tests/game/ads_world.h"

namespace {

using namespace adstest;
using engine::LogLevel;
using engine::ScreenOrientation;

// --- store platform ---------------------------------------------------------------------------------------

struct PlatformCase {
    std::optional<std::string> hostName;  // none: the host has no such field
    // Only the exact strings "MI" and "OPPO" lead away from VIVO. Every other name in the list
    // below, and a missing field, is expected to fall back to it.
    game::AdEmpty::platformName expected;
    // The one host method that must be recorded when ADShowChaPing is called on the service, which
    // takes in both the choice of ad and the absence of an argument.
    const char* interstitialGoesTo;
    // GoogleTest finds this friend through the argument's type and uses it to print the parameter.
    // The quotes make a trailing space visible, so "OPPO " can be told from "OPPO", and an empty
    // name from a host without the field.
    friend void PrintTo(const PlatformCase& c, std::ostream* os) {
        *os << (c.hostName ? '"' + *c.hostName + '"' : std::string("no field"));
    }
};

class PlatformResolution : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(PlatformResolution, ExactUpperCaseNamesOnlyAndOppoTurnsInterstitialsNative) {
    const PlatformCase& c = GetParam();
    AdsWorld w;
    // The name has to be in place before the scene starts, because a live service keeps the
    // platform it resolved and does not look again when the field changes later.
    w.host.setField("platformName", c.hostName);
    w.start("service");
    EXPECT_EQ(game::AdEmpty::CurrentPlatform(), c.expected);

    // Drops whatever creation logged or called, so the comparison below sees this one request
    // alone.
    w.clearRecords();
    service().ADShowChaPing();
    // Comparing the whole list also catches a second request: on OPPO an interstitial sent in
    // addition to the native ad would fail as surely as one sent in its place.
    EXPECT_EQ(w.calls, std::vector<std::string>{c.interstitialGoesTo});
}

// The near misses matter as much as the matches: "oppo" and "Oppo" differ in case and "OPPO " by a
// trailing space, so any trimming or case folding in the lookup would turn those rows into OPPO
// and fail here.
INSTANTIATE_TEST_SUITE_P(Ads, PlatformResolution,
                         ::testing::Values(PlatformCase{"MI", game::AdEmpty::MI, "ADShowChaPing"},
                                           PlatformCase{"VIVO", game::AdEmpty::VIVO, "ADShowChaPing"},
                                           PlatformCase{"OPPO", game::AdEmpty::OPPO, "ADShowNative"},
                                           PlatformCase{"oppo", game::AdEmpty::VIVO, "ADShowChaPing"},
                                           PlatformCase{"Oppo", game::AdEmpty::VIVO, "ADShowChaPing"},
                                           PlatformCase{"OPPO ", game::AdEmpty::VIVO, "ADShowChaPing"},
                                           PlatformCase{"HUAWEI", game::AdEmpty::VIVO, "ADShowChaPing"},
                                           PlatformCase{"", game::AdEmpty::VIVO, "ADShowChaPing"},
                                           PlatformCase{std::nullopt, game::AdEmpty::VIVO, "ADShowChaPing"}));

TEST(Ads, OppoInterstitialBecomesNativeWhileTheStaticTwinStillAsksForTheInterstitial) {
    AdsWorld w;
    w.host.setField("platformName", "OPPO");
    w.start("service");

    w.clearRecords();
    service().ADShowChaPing();
    EXPECT_EQ(w.calls, std::vector<std::string>{"ADShowNative"});
    // The order is part of the check: the native request writes its own line first and the note
    // about the conversion follows it.
    EXPECT_EQ(w.infoLines(), (std::vector<std::string>{"ADShowNative", "OPPO平台插屏自动转化为原生"}));

    w.clearRecords();
    // The static form skips the conversion, so on the same OPPO service the host is asked for the
    // interstitial itself and no conversion note is logged.
    game::AdEmpty::ADShowChaPing_Static();
    EXPECT_EQ(w.calls, std::vector<std::string>{"ADShowChaPing"});
    EXPECT_EQ(w.infoLines(), std::vector<std::string>{"ADShowChaPing"});
}

TEST(Ads, NativeWithoutApplyIsStillRequestedAndNotedOffMi) {
    for (const char* store : {"VIVO", "OPPO", "MI"}) {
        SCOPED_TRACE(store);
        AdsWorld w;
        w.host.setField("platformName", store);
        w.start("service");

        w.clearRecords();
        service().ADShowNative(true);
        EXPECT_EQ(w.calls, std::vector<std::string>{"ADShowNative"});
        EXPECT_EQ(w.infoLines(), std::vector<std::string>{"ADShowNative"});

        w.clearRecords();
        // The flag changes only what is logged. With false the host still gets the request, and
        // off MI a second line follows: VIVO and OPPO log two lines, MI logs one.
        service().ADShowNative(false);
        EXPECT_EQ(w.calls, std::vector<std::string>{"ADShowNative"});
        std::vector<std::string> expected{"ADShowNative"};
        if (std::string(store) != "MI") expected.push_back("非小米平台，原生已禁用");
        EXPECT_EQ(w.infoLines(), expected);
    }
}

// --- no host ----------------------------------------------------------------------------------------------

TEST(Ads, WithoutAHostThePlatformIsVivoAndOnlyTheGameSideHappens) {
    // Both ways a host can be missing: none at all, and a bridge whose activity is not there.
    for (bool bridgeWithoutActivity : {false, true}) {
        SCOPED_TRACE(bridgeWithoutActivity ? "absent activity" : "no bridge");
        AdsWorld w;
        // The host does name OPPO, so reading VIVO below proves that the field was not reached,
        // rather than that it happened to be empty.
        w.host.setField("platformName", "OPPO");
        if (bridgeWithoutActivity)
            w.host.setPresent(false);
        else
            w.engine.setHost(nullptr);
        // Both ways of removing the host come before this, since the platform is settled while the
        // service starts.
        w.start("service");
        EXPECT_EQ(game::AdEmpty::CurrentPlatform(), game::AdEmpty::VIVO);

        // Turns the screen away from portrait first; otherwise the checks after SetPortrait could
        // pass without anything having turned.
        w.engine.setOrientation(ScreenOrientation::LandscapeLeft);
        w.clearRecords();
        service().SetPortrait();
        EXPECT_EQ(w.engine.orientation(), ScreenOrientation::Portrait);
        EXPECT_EQ(w.screen.orientation(), ScreenOrientation::Portrait);
        EXPECT_EQ(w.infoLines(), (std::vector<std::string>{"SetPortrait", "SetPortrait End"}));

        w.clearRecords();
        service().ADShowMoreExciting();
        // Compares the full log, not just the Info lines, so a warning or error about the missing
        // host would fail here too.
        EXPECT_EQ(w.log, (std::vector<Line>{{LogLevel::Info, "ADShowMoreExciting"}}));
        EXPECT_TRUE(w.calls.empty());

        w.clearRecords();
        service().ADShowChaPing();
        EXPECT_EQ(w.infoLines(), std::vector<std::string>{"ADShowChaPing"});
    }
}

// --- the one live service ---------------------------------------------------------------------------------

TEST(Ads, CreationLogsAndKeepsTheServiceAcrossLoads) {
    AdsWorld w;
    w.start("service");
    // The records are not cleared first: the log sink is attached when AdsWorld is built, so these
    // are the lines written while the scene loads and runs its first frame.
    EXPECT_EQ(w.infoLines(), (std::vector<std::string>{"awake()...", "赋值自身instance"}));
    game::AdEmpty& ad = service();
    EXPECT_TRUE(ad.node().persistent());
    EXPECT_EQ(ad.node().path(), "/AdEmpty");
}

TEST(Ads, ALaterCopyRemovesItselfWhileTheFirstKeepsItsPlatformAndCaches) {
    AdsWorld w;
    w.host.setField("platformName", "OPPO");
    w.start("service");
    game::AdEmpty* first = game::AdEmpty::Instance.get();
    ASSERT_NE(first, nullptr);
    // Asked for before the next load so that the pointer can be compared afterwards: the node must
    // outlive its scene along with the service.
    engine::Node* canvas = first->m_Canvas();
    ASSERT_NE(canvas, nullptr);
    // Plants a key for the later copy to delete, which shows that the copy does part of its
    // start-up work before it goes.
    w.engine.store().setInt("HasBeenShowChestPanel", 1);

    // The host now names another store: the live service must not look again.
    w.host.setField("platformName", "MI");
    w.clearRecords();
    // The load is requested, built at the end of the first frame and followed by one more, so the
    // copy has removed itself by the time of the checks.
    w.load("later_copy");

    EXPECT_EQ(w.infoLines(), (std::vector<std::string>{"awake()...", "销毁自身"}));
    EXPECT_EQ(game::AdEmpty::Instance.get(), first);
    EXPECT_EQ(game::AdEmpty::CurrentPlatform(), game::AdEmpty::OPPO);
    EXPECT_EQ(first->m_Canvas(), canvas);
    EXPECT_FALSE(first->AdTag) << "the copy's scene values must not reach the live service";
    EXPECT_EQ(w.engine.countComponents("AdEmpty"), 1u);
    // The scene really was replaced: the new root is there and the old one is gone, so the service
    // survived a true load and not one that did nothing.
    EXPECT_NE(w.engine.findNode("/LaterScene"), nullptr);
    EXPECT_EQ(w.engine.findNode("/FirstScene"), nullptr);
    // The copy's flag clears the store even though the copy then goes.
    EXPECT_FALSE(w.engine.store().hasKey("HasBeenShowChestPanel"));

    w.clearRecords();
    // Asks for behaviour as well as state: the host now says MI, yet the interstitial still
    // becomes native because the service remains on OPPO.
    first->ADShowChaPing();
    EXPECT_EQ(w.calls, std::vector<std::string>{"ADShowNative"});
}

TEST(Ads, TheSecondOfTwoCopiesInOneSceneRemovesItself) {
    AdsWorld w;
    w.start("two_copies");
    // The two start-ups do not interleave: the first copy finishes claiming the instance before
    // the second one wakes, finds it taken and removes itself.
    EXPECT_EQ(w.infoLines(), (std::vector<std::string>{"awake()...", "赋值自身instance", "awake()...", "销毁自身"}));
    EXPECT_EQ(w.engine.countComponents("AdEmpty"), 1u);
    EXPECT_FALSE(service().AdTag);
    EXPECT_TRUE(service().node().persistent());
}

TEST(Ads, InstanceReadsAsNoneOnceTheServiceIsDestroyed) {
    AdsWorld w;
    w.start("service");
    ASSERT_TRUE(game::AdEmpty::Instance);
    w.engine.destroy(&service().node());
    // No frame runs between the destroy and this check, so the handle must read as empty at once.
    EXPECT_FALSE(game::AdEmpty::Instance);
}

// Each block has its own world, so the first service is gone before the second fixture starts and
// cannot turn that one into a later copy.
TEST(Ads, CanvasIsTheCustomCanvasChildElseTheTaggedNode) {
    {
        AdsWorld w;
        w.start("service");
        EXPECT_EQ(service().m_Canvas(), w.engine.findNode("/AdEmpty/CustomCanvas"));
    }
    {
        AdsWorld w;
        w.start("tagged_canvas");
        EXPECT_EQ(service().m_Canvas(), w.engine.findNode("/Overlay"));
    }
}

// --- forwarders -------------------------------------------------------------------------------------------

struct ForwardCase {
    const char* operation;
    // The count matters as well as the values, since AdsWorld::invoke looks the operation up by
    // its name and number of arguments.
    std::vector<engine::serial::Json> args;
    // The exact Info lines in order; an empty list means that the operation must log none.
    std::vector<std::string> lines;
    // Recorded without a suffix only when the host call carries no argument, so a bare name here
    // also says that none was passed.
    std::string hostMethod;
};

// Runs on a service that resolved to VIVO, so ADShowChaPing is not converted. ADShowNative gets
// true because false would add the extra note that is logged off MI.
TEST(Ads, EveryOperationReachesItsHostMethodWithItsLine) {
    const std::vector<ForwardCase> cases = {
        {"ADShowKaiPing", {}, {"ADShowKaiPing"}, "ADShowKaiPing"},
        {"ADShowKaiPing_Static", {}, {"ADShowKaiPing"}, "ADShowKaiPing"},
        {"ADShowBanner", {}, {"ADShowBanner"}, "ADShowBanner"},
        {"ADShowBanner_Static", {}, {"ADShowBanner"}, "ADShowBanner"},
        {"ADShowNative", {true}, {"ADShowNative"}, "ADShowNative"},
        {"ADShowNative_Static", {}, {"ADShowNative"}, "ADShowNative"},
        {"ADShowNative_IntervalTime", {}, {"ADShowNative_IntervalTime"}, "ADShowNative_IntervalTime"},
        {"ADShowNative_IntervalTime_Static", {}, {"ADShowNative_IntervalTime"}, "ADShowNative_IntervalTime"},
        {"ADShowNative_IntervalNumber", {}, {"ADShowNative_IntervalNumber"}, "ADShowNative_IntervalNumber"},
        {"ADShowNative_IntervalNumber_Static", {}, {"ADShowNative_IntervalNumber"}, "ADShowNative_IntervalNumber"},
        {"ADShowChaPing", {}, {"ADShowChaPing"}, "ADShowChaPing"},
        {"ADShowChaPing_Static", {}, {"ADShowChaPing"}, "ADShowChaPing"},
        {"ADShowQuit", {}, {}, "ADShowQuit"},
        {"ADShowQuit_Static", {}, {}, "ADShowQuit"},
        // The host names these two differently from the game.
        {"ADShowMoreExciting", {}, {"ADShowMoreExciting"}, "MoreExciting"},
        {"ADShowMoreExciting_Static", {}, {"ADShowMoreExciting"}, "MoreExciting"},
        {"Btn_CloseNativeAd", {}, {"CloseNativeAd"}, "DestroyNativeAd"},
        {"ADShowMobileType", {}, {"ADShowMobileType"}, "ADShowMobileType"},
        {"ADShowMobileType_Static", {}, {"ADShowMobileType"}, "ADShowMobileType"},
        {"YinSiZhengCe", {}, {"YinSiZhengCe"}, "YinSiZhengCe"},
        {"YinSiZhengCe_Static", {}, {"YinSiZhengCe"}, "YinSiZhengCe"},
        {"CloseAD", {}, {"关闭广告"}, "CloseAD"},
        {"OpenAD", {}, {"打开广告"}, "OpenAD"},
        {"SignoutOnlyAccount", {}, {}, "SignOutOnlyAccount"},
        {"Btn_DisableShowBanner", {}, {"DisableShowBanner"}, "DisableShowBanner"},
        {"Btn_EnableShowBanner", {}, {"EnableShowBanner"}, "EnableShowBanner"},
        {"SetLandscape", {}, {"SetLandscape", "SetLandscape End"}, "SetLandscape"},
        {"SetPortrait", {}, {"SetPortrait", "SetPortrait End"}, "SetPortrait"},
    };
    AdsWorld w;
    w.start("service");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        w.clearRecords();
        // Going through reflection instead of calling the method also proves that a scene binding
        // can reach each operation, the static forms included.
        w.invoke(service(), c.operation, c.args);
        EXPECT_EQ(w.infoLines(), c.lines);
        EXPECT_EQ(w.calls, std::vector<std::string>{c.hostMethod});
    }
}

TEST(Ads, AThrowingHostIsSwallowedAndTheGameGoesOn) {
    AdsWorld w;
    w.host.setThrows("SetLandscape");
    w.host.setThrows("ADShowChaPing");
    w.start("service");

    w.clearRecords();
    EXPECT_NO_THROW(service().SetLandscape());
    // The screen turns although the host call threw, and the "End" line below shows that the
    // method ran on past the failure.
    EXPECT_EQ(w.engine.orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(w.infoLines(), (std::vector<std::string>{"SetLandscape", "SetLandscape End"}));

    EXPECT_NO_THROW(service().ADShowChaPing());
    service().ADShowBanner();
    // The records were last cleared before SetLandscape, so all three calls appear. A call that
    // throws is still recorded, and the banner after it goes through as usual.
    EXPECT_EQ(w.calls, (std::vector<std::string>{"SetLandscape", "ADShowChaPing", "ADShowBanner"}));
    // An empty text matches every line, so this rules out any error at all.
    EXPECT_FALSE(w.logged(LogLevel::Error, "")) << "a host failure is dropped without a message";

    w.engine.tick(1.0 / 60);
    EXPECT_TRUE(game::AdEmpty::Instance);
}

TEST(Ads, HostNeverSeesAnOrientationBeforeTheScreenHasTurned) {
    AdsWorld w;
    w.start("service");
    std::vector<ScreenOrientation> atCall;
    // Replaces the recorder that AdsWorld installed, so w.calls stays empty here. It is set after
    // the start so that only the two calls below are sampled.
    w.host.onCall = [&](const std::string&, const std::string*) { atCall.push_back(w.engine.orientation()); };
    service().SetLandscape();
    service().SetPortrait();
    // If SetPortrait told the host before turning the screen, the second entry would still be
    // LandscapeLeft.
    EXPECT_EQ(atCall, (std::vector<ScreenOrientation>{ScreenOrientation::LandscapeLeft, ScreenOrientation::Portrait}));
}

// --- call-backs -------------------------------------------------------------------------------------------

TEST(Ads, OnlyTheDeclaredCallBackReachesTheService) {
    AdsWorld w;
    w.start("service");

    w.clearRecords();
    // SetAdTagToTrue is a public method that C++ code may call, but it is not a declared handler,
    // so the router drops the message with a warning that names it.
    w.engine.router().sendMessage("AdEmpty", "SetAdTagToTrue", "");
    w.engine.tick(1.0 / 60);
    EXPECT_FALSE(service().AdTag);
    EXPECT_TRUE(w.logged(LogLevel::Warning, "SetAdTagToTrue"));

    w.clearRecords();
    // Stops the clock to show two things: the message is still delivered at time scale 0, and the
    // call-back sets the scale back to 1.
    w.engine.time().setTimeScale(0);
    w.engine.router().sendMessage("AdEmpty", "ReceiveRewardFromAndroid", "Reward");
    w.engine.tick(1.0 / 60);
    EXPECT_EQ(w.infoLines(), std::vector<std::string>{"激励视频播放结束回调"});
    EXPECT_FLOAT_EQ(w.engine.time().timeScale(), 1.0f);
}

TEST(Ads, RewardGoesToTheHostOnlyWhileAdTagIsSet) {
    AdsWorld w;
    w.start("service");
    int paid = 0;
    // Set once for the whole test. The first outcome below is not "Reward", so it neither pays nor
    // uses up the call-back, which is still there to pay at the end.
    service().onReward = engine::Callback([&] { ++paid; });

    // Off: granted at once, inside the call.
    w.clearRecords();
    service().ADShowReward("宝箱激励");
    EXPECT_TRUE(w.calls.empty());
    EXPECT_EQ(w.infoLines(), (std::vector<std::string>{"ADShowReward:宝箱激励", "激励视频播放结束回调"}));
    EXPECT_EQ(paid, 0) << "only the outcome \"Reward\" pays";

    // Comes before the records are cleared, so that nothing it logs mixes with the request.
    service().SetAdTagToTrue();
    w.clearRecords();
    service().ADShowReward("Reward");
    EXPECT_EQ(w.calls, std::vector<std::string>{"ADShowReward Reward"});
    // The end-of-video line is missing this time: with the tag set, the outcome waits for the host
    // to report it.
    EXPECT_EQ(w.infoLines(), std::vector<std::string>{"ADShowReward:Reward"});
    EXPECT_EQ(paid, 0);

    service().ReceiveRewardFromAndroid("Reward");
    service().ReceiveRewardFromAndroid("Reward");
    EXPECT_EQ(paid, 1) << "a reward runs once";
}

// --- reflection -------------------------------------------------------------------------------------------

// Declared order, starting values, and which of them a scene may write: only the scene-set ones; the rest
// is run-time state that a scene file presetting it (a cache above all) would corrupt.
TEST(Ads, FieldsInDeclaredOrderWithTheirStartingValuesAndOnlySceneValuesWritable) {
    using engine::serial::Json;
    // One reflected field: its name, its value as JSON after the first frame, and whether a write
    // through reflection is accepted.
    struct Expected {
        const char* name;
        Json start;
        bool sceneSets;
    };
    // Position counts, as entry i is compared with row i. Fields may be added after these, but one
    // inserted among them shifts the rest and fails. The canvas is still null here, although
    // m_Canvas() finds a node in this same fixture.
    const std::vector<Expected> declared = {
        {"AdTag", false, true},           {"Instance", "/AdEmpty#AdEmpty", false},
        {"testPlatform", "VIVO", true},   {"deleteSavedData", false, true},
        {"platform", "VIVO", false},      {"delayShowTime", 300, false},
        {"loopShowTime", 30, false},      {"loopDialog", nullptr, false},
        {"rewardDialog", nullptr, false}, {"canvas", nullptr, false},
        {"onReward", false, false},       {"RewardVideoEndCallback", 0, false},
        {"Loading1", nullptr, true},      {"Loading2", nullptr, true},
    };
    AdsWorld w;
    w.start("service");
    engine::serial::Fields f = engine::serial::reflect(service());
    const auto& entries = f.entries();
    ASSERT_GE(entries.size(), declared.size());
    for (size_t i = 0; i < declared.size(); ++i) {
        const Expected& e = declared[i];
        SCOPED_TRACE(e.name);
        // Stops the test at the first wrong name, since every later row would then be compared
        // with the wrong field.
        ASSERT_EQ(entries[i].name, e.name);
        const Json value = entries[i].ref.get();
        EXPECT_EQ(value, e.start);
        std::string error;
        // Writing the value it already holds changes nothing; only whether the write is allowed shows.
        EXPECT_EQ(entries[i].ref.set(value, nullptr, error), e.sceneSets) << error;
    }
}

TEST(Ads, ASceneCannotPresetTheCanvasCache) {
    AdsWorld w;
    const int index = w.engine.scenes().addScene({"preset_canvas", kFixtures + "preset_canvas.json"});
    // The whole load is refused, rather than the field being skipped. The scene is added by hand
    // because AdsWorld::start asserts that loading succeeds.
    EXPECT_FALSE(w.engine.scenes().loadNow(w.engine, index));
}

}  // namespace
