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
#include "engine/serial/fields.h"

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
    void ADShowKaiPing();
    static void ADShowKaiPing_Static();
    void ADShowBanner();
    static void ADShowBanner_Static();
    void ADShowNative(bool apply);
    static void ADShowNative_Static();
    void ADShowNative_IntervalTime();
    static void ADShowNative_IntervalTime_Static();
    void ADShowNative_IntervalNumber();
    static void ADShowNative_IntervalNumber_Static();
    // On OPPO the interstitial becomes a native request; the static twin always asks for the interstitial.
    void ADShowChaPing();
    static void ADShowChaPing_Static();
    void ADShowQuit();
    static void ADShowQuit_Static();
    void ADShowMoreExciting();
    static void ADShowMoreExciting_Static();
    void ADShowMobileType();
    static void ADShowMobileType_Static();
    void YinSiZhengCe();
    static void YinSiZhengCe_Static();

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
    // AdTag true: the host plays the video and answers later; false: answered at once, inside this call.
    void ADShowReward(const std::string& award);
    // The outcome of a video; the host reaches it by name on the service's node.
    void ReceiveRewardFromAndroid(const std::string& rewardIndex);

    static platformName CurrentPlatform() { return platform; }
    // The service's canvas: its child "CustomCanvas", else the node tagged "CustomCanvas"; cached.
    engine::Node* m_Canvas();

    // Runs on the service's first frame; nothing to prepare in this game.
    void Init();

private:
    static void resolvePlatform();
};

template <>
struct engine::serial::EnumNames<AdEmpty::platformName> {
    static constexpr std::array<const char*, 3> names{"VIVO", "MI", "OPPO"};
};
