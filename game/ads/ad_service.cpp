#include "game/ads/ad_service.h"

#include "engine/core/engine.h"
#include "engine/core/platform.h"
#include "engine/host/host_bridge.h"
#include "engine/log/log.h"
#include "engine/store/store.h"
#include "engine/ui/controls.h"
#include "engine/ui/ref_writes.h"
#include "game/ads/advertising_system.h"

namespace game {

using engine::Log;

namespace {

void hide(engine::Node* dialog) {
    if (dialog) dialog->setActive(false);
}

}  // namespace

// --- creation -----------------------------------------------------------------------------------------

void AdEmpty::Awake() {
    Log::info("awake()...");
    // The flag clears the store on every copy, the one about to remove itself included.
    if (deleteSavedData) engine().store().deleteAll();

    if (AdEmpty* live = Instance.get(); live && live != this) {
        Log::info("销毁自身");
        engine().destroy(&node());
        return;
    }

    Log::info("赋值自身instance");
    Instance = this;
    engine().keepAcrossLoads(&node());
    resolvePlatform();
}

void AdEmpty::resolvePlatform() {
    engine::Engine* e = engine::Engine::currentOrNull();
    engine::HostBridge* host = e ? e->host() : nullptr;
    if (!host) return;
    const std::optional<std::string> name = host->staticString(host_api::kPlatformNameField);
    if (!name) return;
    // Exact spelling only: the host sends the store's own upper-case names.
    if (*name == "MI")
        platform = MI;
    else if (*name == "VIVO")
        platform = VIVO;
    else if (*name == "OPPO")
        platform = OPPO;
}

void AdEmpty::Start() { Init(); }

void AdEmpty::Init() {}

void AdEmpty::OnDestroy() {
    // The live service normally outlasts the whole run; when it does go (a world torn down and built
    // anew), the next live service must learn the platform afresh rather than inherit this one's.
    if (Instance.id() == id()) {
        Instance.reset();
        platform = VIVO;
    }
}

// --- placements ---------------------------------------------------------------------------------------

// Every caller in the game asks with apply = true. A false request is still sent; the line after it only
// records that the flag asked for nothing on a store whose native ads are not wanted.
void AdEmpty::ADShowNative(bool apply) {
    AdvertisingSystem::ADShowNative();
    if (!apply && platform != MI) Log::info("非小米平台，原生已禁用");
}

// OPPO's store does not take interstitials from us: a native ad goes in its place.
void AdEmpty::ADShowChaPing() {
    if (platform == OPPO) {
        AdvertisingSystem::ADShowNative();
        Log::info("OPPO平台插屏自动转化为原生");
    } else {
        AdvertisingSystem::ADShowChaPing();
    }
}

void AdEmpty::CloseAD() {
    Log::info("关闭广告");
    AdvertisingSystem::CloseAD();
}

void AdEmpty::OpenAD() {
    Log::info("打开广告");
    AdvertisingSystem::OpenAD();
}

void AdEmpty::SignoutOnlyAccount() { AdvertisingSystem::request(host_api::SignOutOnlyAccount); }

void AdEmpty::Btn_DisableShowBanner() {
    Log::info("DisableShowBanner");
    AdvertisingSystem::request(host_api::DisableShowBanner);
}

void AdEmpty::Btn_EnableShowBanner() {
    Log::info("EnableShowBanner");
    AdvertisingSystem::request(host_api::EnableShowBanner);
}

void AdEmpty::Btn_CloseNativeAd() {
    Log::info("CloseNativeAd");
    AdvertisingSystem::request(host_api::DestroyNativeAd);
}

// --- orientation --------------------------------------------------------------------------------------

void AdEmpty::SetLandscape() {
    Log::info("SetLandscape");
    engine().setOrientation(engine::ScreenOrientation::LandscapeLeft);
    AdvertisingSystem::request(host_api::SetLandscape);
    Log::info("SetLandscape End");
}

void AdEmpty::SetPortrait() {
    Log::info("SetPortrait");
    engine().setOrientation(engine::ScreenOrientation::Portrait);
    AdvertisingSystem::request(host_api::SetPortrait);
    Log::info("SetPortrait End");
}

void AdEmpty::SetAdTagToTrue() { AdTag = true; }

// --- rewarded videos ----------------------------------------------------------------------------------

void AdEmpty::ShowRewardPanel(const std::string& dialog, engine::Callback action) {
    const bool editor = engine().runtimePlatform() == engine::RuntimePlatform::Editor;
    if (dialog.empty() || (!AdTag && !editor)) {
        // Nothing to ask the player: the video starts now and the game waits for its outcome.
        engine().time().setTimeScale(0);
        onReward = std::move(action);
        ADShowReward(host_api::kRewardWatched);
        return;
    }
    // The player chooses first; the game runs on under the dialog until "yes".
    if (engine::ui::Text* text = DialogText()) text->text = dialog;
    showDialog(RewardDialog(), kRewardDialogPath);
    onReward = std::move(action);
}

void AdEmpty::ShowRewardPanel(const std::string& dialog) {
    onReward = engine::Callback([] {});
    if (engine::ui::Text* text = DialogText()) text->text = dialog;
    showDialog(RewardDialog(), kRewardDialogPath);
    ADShowReward(host_api::kRewardWatched);
}

void AdEmpty::ADShowReward(const std::string& award) {
    if (AdTag) {
        if (AdvertisingSystem::ADShowReward(award)) return;
        // A request that never reached the host will never be answered, and a game stopped for it would
        // stay stopped: it is answered here, as a video that was not watched.
        Log::warn("ADShowReward: the host could not be reached, the video counts as not watched");
        ReceiveRewardFromAndroid(kUnreachableAnswer);
        return;
    }
    // No video service wanted: the reward is granted on the spot, as if the host had answered.
    Log::info("ADShowReward:" + award);
    ReceiveRewardFromAndroid(award);
}

void AdEmpty::ReceiveRewardFromAndroid(const std::string& rewardIndex) {
    // Only a video watched to the end pays; an unpaid reward stays pending for the next full view. The
    // reward is taken off before it runs, so that one which offers another video keeps that new offer and
    // one that is answered at once inside it cannot pay itself again.
    if (rewardIndex == host_api::kRewardWatched && onReward) {
        engine::Callback reward = std::move(onReward);
        onReward = {};
        engine::runReporting(reward,
                             [](const std::exception& ex) { Log::error(std::string("onReward: ") + ex.what()); });
    }
    engine().time().setTimeScale(1);
    Log::info("激励视频播放结束回调");
    RewardVideoEndCallback.run([](const std::exception& ex) { Log::error(ex.what()); });
}

// --- dialogs ------------------------------------------------------------------------------------------

void AdEmpty::Btn_Yes() {
    engine().time().setTimeScale(0);
    hide(RewardDialog());
    ADShowReward(host_api::kRewardWatched);
}

void AdEmpty::Btn_No() { hide(RewardDialog()); }

void AdEmpty::Btn_YesLoop() {
    engine().time().setTimeScale(0);
    hide(LoopDialog());
    onReward = engine::Callback([] {});
    ADShowReward(host_api::kRewardWatched);
}

void AdEmpty::Btn_NoLoop() {
    hide(LoopDialog());
    ADShowChaPing();
}

void AdEmpty::ShowLoopDialog() {
    // The menu is left alone.
    if (engine().scenes().ActiveSceneBuildIndex() == 0) return;
    ADShowNative(true);
    showDialog(LoopDialog(), kLoopDialogPath);
}

void AdEmpty::Loading(engine::Ref<engine::Node> LoadingPanle) { StartRoutine(showFor(LoadingPanle, 4)); }

engine::Routine AdEmpty::showFor(engine::Ref<engine::Node> panel, double seconds) {
    engine::ui::setActive(panel, true);
    // Real time: a loading panel must go even while a video holds game time still.
    co_await engine::RealSeconds{seconds};
    engine::ui::setActive(panel, false);
}

void AdEmpty::showDialog(engine::Node* dialog, const char* path) {
    if (!dialog) {
        Log::warn(std::string("the ad service has no dialog at ") + path);
        return;
    }
    dialog->setActive(true);
}

engine::Node* AdEmpty::RewardDialog() {
    return lookUpDialog(rewardDialog, kRewardDialogPath, &AdEmpty::Btn_Yes, &AdEmpty::Btn_No);
}

engine::Node* AdEmpty::LoopDialog() {
    return lookUpDialog(loopDialog, kLoopDialogPath, &AdEmpty::Btn_YesLoop, &AdEmpty::Btn_NoLoop);
}

engine::ui::Text* AdEmpty::DialogText() {
    engine::Node* dialog = RewardDialog();
    engine::Node* label = dialog ? dialog->child("Text_Dialog") : nullptr;
    return label ? label->getComponent<engine::ui::Text>() : nullptr;
}

engine::Node* AdEmpty::lookUpDialog(engine::Ref<engine::Node>& cache, const char* path, void (AdEmpty::*yes)(),
                                    void (AdEmpty::*no)()) {
    if (cache) return cache.get();
    engine::Node* found = node().find(path);
    if (!found) return nullptr;
    cache = found;
    // Wired here, once per service: the buttons reach whichever service is live when pressed.
    auto wire = [&](const char* buttonName, void (AdEmpty::*handler)()) {
        engine::Node* n = found->child(buttonName);
        auto* button = n ? n->getComponent<engine::ui::Button>() : nullptr;
        if (!button) {
            Log::warn(std::string("the dialog at ") + path + " has no button " + buttonName);
            return;
        }
        button->onClick.addListener(engine::Callback::owned(this, [handler] {
            if (AdEmpty* live = Instance.get()) (live->*handler)();
        }));
    };
    wire("Button_No", no);
    wire("Button_Yes", yes);
    return found;
}

// --- lookups ------------------------------------------------------------------------------------------

engine::Node* AdEmpty::m_Canvas() {
    if (!canvas) {
        engine::Node* found = node().child("CustomCanvas");
        if (!found) found = engine().findWithTag("CustomCanvas");
        canvas = found;
    }
    return canvas.get();
}

// --- reflection ---------------------------------------------------------------------------------------

void AdEmpty::fields(engine::serial::Fields& f) {
    using engine::serial::FieldKind;
    using engine::serial::FieldRef;
    using engine::serial::Json;

    f.field("AdTag", AdTag, {.tooltip = "true: rewarded videos go to the host; false: rewards are granted at once"});
    f.property("Instance", engine::serial::readOnly(engine::serial::makeRef(Instance)));
    f.field("testPlatform", testPlatform, {.label = "Test Platform"});
    f.field("deleteSavedData", deleteSavedData,
            {.label = "Delete Saved Data", .tooltip = "clears the whole store whenever a service is created"});
    f.property("platform", engine::serial::readOnly(engine::serial::makeRef(platform)));
    // Run-time state: listed for inspection, but a scene must not preset it (a preset cache would
    // bypass the lookups that fill it).
    f.property("delayShowTime", engine::serial::readOnly(engine::serial::makeRef(delayShowTime)));
    f.property("loopShowTime", engine::serial::readOnly(engine::serial::makeRef(loopShowTime)));
    f.property("loopDialog", engine::serial::readOnly(engine::serial::makeRef(loopDialog)));
    f.property("rewardDialog", engine::serial::readOnly(engine::serial::makeRef(rewardDialog)));
    f.property("canvas", engine::serial::readOnly(engine::serial::makeRef(canvas)));

    FieldRef reward;
    reward.kind = FieldKind::Bool;
    reward.typeLabel = "Action";
    reward.get = [this] { return Json(static_cast<bool>(onReward)); };
    f.property("onReward", engine::serial::readOnly(std::move(reward)));

    FieldRef endList;
    endList.kind = FieldKind::Int;
    endList.typeLabel = "CallbackList";
    endList.get = [this] { return Json(RewardVideoEndCallback.size()); };
    f.property("RewardVideoEndCallback", engine::serial::readOnly(std::move(endList)));

    f.field("Loading1", Loading1);
    f.field("Loading2", Loading2);

    FieldRef current = engine::serial::makeRef(platform);
    f.property("CurrentPlatform", engine::serial::readOnly(std::move(current)));
    // The lookups, shown as references: reading one looks it up (and caches and wires it) as a use would.
    auto lookup = [&f](const char* name, const char* typeLabel, std::function<engine::Object*()> find) {
        FieldRef ref;
        ref.kind = FieldKind::Object;
        ref.typeLabel = typeLabel;
        ref.object = find;
        ref.get = [find] {
            engine::Object* o = find();
            return o ? Json(engine::serial::addressOf(o)) : Json(nullptr);
        };
        f.property(name, engine::serial::readOnly(std::move(ref)));
    };
    lookup("m_Canvas", "Node", [this]() -> engine::Object* { return m_Canvas(); });
    lookup("RewardDialog", "Node", [this]() -> engine::Object* { return RewardDialog(); });
    lookup("LoopDialog", "Node", [this]() -> engine::Object* { return LoopDialog(); });
    lookup("DialogText", "Text", [this]() -> engine::Object* { return DialogText(); });

#define MQ_AD_REGISTER(name)               \
    f.method(#name, this, &AdEmpty::name); \
    f.method(#name "_Static", &AdEmpty::name##_Static);
    MQ_AD_PLACEMENTS(MQ_AD_REGISTER, MQ_AD_REGISTER)
#undef MQ_AD_REGISTER
    f.method("CloseAD", this, &AdEmpty::CloseAD);
    f.method("OpenAD", this, &AdEmpty::OpenAD);
    f.method("SignoutOnlyAccount", this, &AdEmpty::SignoutOnlyAccount);
    f.method("Btn_DisableShowBanner", this, &AdEmpty::Btn_DisableShowBanner);
    f.method("Btn_EnableShowBanner", this, &AdEmpty::Btn_EnableShowBanner);
    f.method("Btn_CloseNativeAd", this, &AdEmpty::Btn_CloseNativeAd);
    f.method("SetLandscape", this, &AdEmpty::SetLandscape);
    f.method("SetPortrait", this, &AdEmpty::SetPortrait);
    f.method("SetAdTagToTrue", this, &AdEmpty::SetAdTagToTrue);
    f.method("Init", this, &AdEmpty::Init);
    f.method("ADShowReward", this, &AdEmpty::ADShowReward);
    // The offer with an action is code's alone (a scene cannot give an action), and so is the loop-dialog
    // offer, which nothing calls.
    f.method("ShowRewardPanel", this, static_cast<void (AdEmpty::*)(const std::string&)>(&AdEmpty::ShowRewardPanel));
    f.method("Loading", this, &AdEmpty::Loading);
    // The dialogs' buttons: the lookups wire them, once per service.
    f.wiredMethod("Btn_Yes", this, &AdEmpty::Btn_Yes);
    f.wiredMethod("Btn_No", this, &AdEmpty::Btn_No);
    f.wiredMethod("Btn_YesLoop", this, &AdEmpty::Btn_YesLoop);
    f.wiredMethod("Btn_NoLoop", this, &AdEmpty::Btn_NoLoop);
    f.handler(host_api::kReceiveRewardFromAndroid, this, &AdEmpty::ReceiveRewardFromAndroid);
}

}  // namespace game
