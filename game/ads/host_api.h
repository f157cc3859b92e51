// Every name the game and its host activity share, in one place: the host's methods (with whether each takes
// one text), the two fields the game reads and the call-backs the host sends to the game. The forwarders,
// the ad service, the host profile that the scripted and simulated hosts play, and the desktop's on-screen
// stand-in all spell a name through this table, so a name is written once.
#pragma once

#include <array>
#include <string_view>

namespace host_api {

struct Method {
    const char* name;
    bool takesText;
    // What the game logs as it asks for this method (a text argument follows after ":"); none when null.
    const char* logLine = nullptr;
};

// Methods of the host activity, all returning nothing.
inline constexpr Method ADShowKaiPing{"ADShowKaiPing", false, "ADShowKaiPing"};  // splash
inline constexpr Method ADShowBanner{"ADShowBanner", false, "ADShowBanner"};
inline constexpr Method ADShowChaPing{"ADShowChaPing", false, "ADShowChaPing"};  // interstitial
inline constexpr Method ADShowNative{"ADShowNative", false, "ADShowNative"};
inline constexpr Method ADShowNative_IntervalTime{"ADShowNative_IntervalTime", false, "ADShowNative_IntervalTime"};
inline constexpr Method ADShowNative_IntervalNumber{"ADShowNative_IntervalNumber", false,
                                                    "ADShowNative_IntervalNumber"};
inline constexpr Method ADShowQuit{"ADShowQuit", false};
// The host names this placement differently from the game, which logs its own name.
inline constexpr Method MoreExciting{"MoreExciting", false, "ADShowMoreExciting"};
inline constexpr Method ADShowMobileType{"ADShowMobileType", false, "ADShowMobileType"};
inline constexpr Method YinSiZhengCe{"YinSiZhengCe", false, "YinSiZhengCe"};  // privacy policy
inline constexpr Method DisableShowBanner{"DisableShowBanner", false};
inline constexpr Method EnableShowBanner{"EnableShowBanner", false};
inline constexpr Method DestroyNativeAd{"DestroyNativeAd", false};
inline constexpr Method CloseAD{"CloseAD", false};
inline constexpr Method OpenAD{"OpenAD", false};
inline constexpr Method SignOutOnlyAccount{"SignOutOnlyAccount", false};
inline constexpr Method SetLandscape{"SetLandscape", false};
inline constexpr Method SetPortrait{"SetPortrait", false};
inline constexpr Method ADShowReward{"ADShowReward", true, "ADShowReward"};  // the reward tag

// clang-format off
inline constexpr auto kMethods = std::to_array<Method>({
    ADShowKaiPing, ADShowBanner, ADShowChaPing, ADShowNative, ADShowNative_IntervalTime, ADShowNative_IntervalNumber,
    ADShowQuit, MoreExciting, ADShowMobileType, YinSiZhengCe, DisableShowBanner, EnableShowBanner, DestroyNativeAd,
    CloseAD, OpenAD, SignOutOnlyAccount, SetLandscape, SetPortrait, ADShowReward
});
// clang-format on

// Fields of the host activity: a static text of its class and a boolean.
inline constexpr const char* kPlatformNameField = "platformName";
inline constexpr const char* kEnableADField = "EnableAD";

// Call-backs the host sends by name, with one text, to the node that carries the component.
inline constexpr const char* kReceiveRewardFromAndroid = "ReceiveRewardFromAndroid";  // on the ad service
inline constexpr const char* kSetEnableAD = "SetEnableAD";                            // on the chest module
inline constexpr const char* kHideChestPanel = "HideChestPanel";                      // on the chest module

// The answer text of a rewarded video watched to the end; any other text means it was not.
inline constexpr const char* kRewardWatched = "Reward";

constexpr bool isMethod(std::string_view name) {
    for (const Method& m : kMethods)
        if (name == m.name) return true;
    return false;
}

}  // namespace host_api
