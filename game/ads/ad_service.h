// The ad service: the one component through which the game reaches the host activity for advertising,
// screen orientation and account requests. The first one created becomes AdEmpty::Instance and survives
// every scene load; a copy met in a later scene removes its own node. It learns the store platform once,
// from the host, and bends interstitial requests into native ones where the store demands it.
#pragma once

#include <array>
#include <string>

#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/serial/fields.h"
#include "engine/ui/graphics.h"
#include "game/ads/advertising_system.h"

class AdEmptyTestAccess;  // the tests' own

namespace game {

// The placements, in the order the service lists them: PLAIN(name) for a request whose instance form and
// static twin both simply forward, RULED(name) for one whose instance form has a rule of its own. A new
// placement is one entry here and its method in game/ads/host_api.h and AdvertisingSystem.
// clang-format off
#define MQ_AD_PLACEMENTS(PLAIN, RULED)                                                                 \
    PLAIN(ADShowKaiPing) PLAIN(ADShowBanner) RULED(ADShowNative) PLAIN(ADShowNative_IntervalTime)       \
    PLAIN(ADShowNative_IntervalNumber) RULED(ADShowChaPing) PLAIN(ADShowQuit) PLAIN(ADShowMoreExciting) \
    PLAIN(ADShowMobileType) PLAIN(YinSiZhengCe)
// clang-format on

class AdEmpty : public engine::Component {
    MQ_COMPONENT(AdEmpty)

public:
    // The scenes give the service's node this name; the host addresses its call-backs to it.
    static constexpr const char* kNodeName = "AdEmpty";

    enum platformName { VIVO = 0, MI = 1, OPPO = 2 };

    // Data members stand in the order the inspector lists them, so public and private sections alternate.

    // true: rewarded videos go to the host activity; false: rewards are granted at once.
    bool AdTag = false;
    // The live service. A weak reference: it reads as none once the service's node is destroyed, so
    // callers test it before use: `if (AdEmpty::Instance) AdEmpty::Instance->ADShowChaPing();`
    static inline engine::Ref<AdEmpty> Instance;

private:
    platformName testPlatform = VIVO;
    bool deleteSavedData = false;
    static inline platformName platform = VIVO;
    float delayShowTime = 300;
    float loopShowTime = 30;
    engine::Ref<engine::Node> loopDialog;
    engine::Ref<engine::Node> rewardDialog;
    engine::Ref<engine::Node> canvas;

public:
    // The pending reward of a rewarded video and the subscribers told when any video ends.
    engine::Callback onReward;
    engine::CallbackList RewardVideoEndCallback;

    engine::Ref<engine::Node> Loading1;
    engine::Ref<engine::Node> Loading2;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void fields(engine::serial::Fields& f) override;

    // --- placements: instance form and the static twin that needs no service ------------------------
    // Each twin forwards to the AdvertisingSystem request of its name; so does each instance form, but for
    // the two with a rule of their own, declared after the table.
    // clang-format off
#define MQ_AD_PLAIN(name)                      \
    void name() { AdvertisingSystem::name(); } \
    static void name##_Static() { AdvertisingSystem::name(); }
#define MQ_AD_RULED(name) static void name##_Static() { AdvertisingSystem::name(); }
    // clang-format on
    MQ_AD_PLACEMENTS(MQ_AD_PLAIN, MQ_AD_RULED)
#undef MQ_AD_PLAIN
#undef MQ_AD_RULED
    void ADShowNative(bool apply);
    // On OPPO the interstitial becomes a native request; the static twin always asks for the interstitial.
    void ADShowChaPing();

    void CloseAD();
    void OpenAD();
    void SignoutOnlyAccount();

    // Scene-button handlers.
    void Btn_DisableShowBanner();
    void Btn_EnableShowBanner();
    void Btn_CloseNativeAd();

    // The screen turns even when the host cannot be told.
    void SetLandscape();
    void SetPortrait();

    void SetAdTagToTrue();

    // --- rewarded videos ------------------------------------------------------------------------------
    // Offers a video whose reward is `action`. With no text, or on a device while AdTag is false, the video
    // is asked for at once and game time stops until its outcome; otherwise the reward dialog offers it
    // and game time goes on until the player says yes.
    void ShowRewardPanel(const std::string& dialog, engine::Callback action);
    // Shows the dialog with `dialog` and asks for a video at once, for nothing; time is not stopped.
    void ShowRewardPanel(const std::string& dialog);
    // AdTag true: the host plays the video and answers later; false: answered at once, inside this call.
    // A request that cannot reach the host is answered at once as failed, so time never stays stopped.
    void ADShowReward(const std::string& award);
    // The outcome of a video; the host reaches it by name on the service's node.
    void ReceiveRewardFromAndroid(const std::string& rewardIndex);

    // The two dialogs under the service's canvas, found by path and cached; the first lookup that finds
    // one wires its buttons. Null while the scene lacks it.
    engine::Node* RewardDialog();
    engine::Node* LoopDialog();
    // The offer text on the reward dialog, looked up at each use.
    engine::ui::Text* DialogText();

    // The dialogs' buttons, wired in code by the lookups (a scene that binds them as well is refused).
    void Btn_Yes();
    void Btn_No();
    void Btn_YesLoop();
    void Btn_NoLoop();

    // Shows the panel for four seconds of real time, paused game or not.
    void Loading(engine::Ref<engine::Node> LoadingPanle);

    // The answer given in the host's place when a request cannot reach it.
    static constexpr const char* kUnreachableAnswer = "Reward fail: the host could not be reached";
    // Paths below the service's node.
    static constexpr const char* kRewardDialogPath = "CustomCanvas/Panel/RewardDialog";
    static constexpr const char* kLoopDialogPath = "CustomCanvas/Panel/LoopDialog";

    static platformName CurrentPlatform() { return platform; }
    // The service's canvas: its child "CustomCanvas", else the node tagged "CustomCanvas"; cached.
    engine::Node* m_Canvas();

    // Runs on the service's first frame; nothing to prepare in this game.
    void Init();

private:
    friend class ::AdEmptyTestAccess;  // the tests' way to the private loop-dialog offer

    static void resolvePlatform();
    // Offers the loop dialog with a native ad beside it, except in the menu. Nothing calls it yet.
    void ShowLoopDialog();
    // Finds the dialog at `path` into `cache`; a first find wires its buttons to the two handlers.
    engine::Node* lookUpDialog(engine::Ref<engine::Node>& cache, const char* path, void (AdEmpty::*yes)(),
                               void (AdEmpty::*no)());
    // Shows a dialog that a lookup found; a scene without it gets a warning instead.
    static void showDialog(engine::Node* dialog, const char* path);
    engine::Routine showFor(engine::Ref<engine::Node> panel, double seconds);
};

}  // namespace game

template <>
struct engine::serial::EnumNames<game::AdEmpty::platformName> {
    static constexpr std::array<const char*, 3> names{"VIVO", "MI", "OPPO"};
};
