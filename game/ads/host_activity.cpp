#include "game/ads/host_activity.h"

#include "game/ads/ad_empty.h"

namespace game {

engine::HostProfile hostActivity() {
    engine::HostProfile p;
    p.methods = {"ADShowKaiPing",
                 "ADShowBanner",
                 "ADShowChaPing",
                 "ADShowNative",
                 "ADShowNative_IntervalTime",
                 "ADShowNative_IntervalNumber",
                 "ADShowQuit",
                 "MoreExciting",
                 "ADShowMobileType",
                 "YinSiZhengCe",
                 "DisableShowBanner",
                 "EnableShowBanner",
                 "DestroyNativeAd",
                 "CloseAD",
                 "OpenAD",
                 "SignOutOnlyAccount",
                 "SetLandscape",
                 "SetPortrait",
                 "ADShowReward"};
    p.methodsWithText = {"ADShowReward"};
    p.textFields = {{"platformName", "VIVO"}};
    p.boolFields = {{"EnableAD", "true"}};
    p.rewardMethod = "ADShowReward";
    p.rewardCallback = "ReceiveRewardFromAndroid";
    p.rewardNode = AdEmpty::kNodeName;
    return p;
}

}  // namespace game
