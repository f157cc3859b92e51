/*
 * Builds the host's profile from the host_api table, so a method added to kMethods is offered here
 * with no further edit.
 */
#include "game/ads/host_activity.h"

#include "game/ads/ad_service.h"
#include "game/ads/host_api.h"

namespace game {

engine::HostProfile hostActivity() {
    engine::HostProfile p;
    for (const host_api::Method& m : host_api::kMethods) {
        p.methods.insert(m.name);
        // Text methods stand in both sets: ADShowReward is in each, ADShowQuit in methods alone.
        if (m.takesText) p.methodsWithText.insert(m.name);
    }
    p.textFields = {{host_api::kPlatformNameField, "VIVO"}};
    p.boolFields = {{host_api::kEnableADField, "true"}};
    p.rewardMethod = host_api::ADShowReward.name;
    p.rewardCallback = host_api::kReceiveRewardFromAndroid;
    p.rewardNode = AdEmpty::kNodeName;
    return p;
}

}  // namespace game
