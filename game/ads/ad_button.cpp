/*
 * Ties a button to an unlock flag in the store. Awake settles the key and hooks the click, a click
 * hands the ad service a reward that writes 1 under that key, and Update polls the same key and
 * switches the node off. The store is the only link between reward and button, so a 1 written from
 * elsewhere hides it too.
 */
#include "game/ads/ad_button.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/store/store.h"
#include "engine/ui/controls.h"
#include "game/ads/ad_service.h"

namespace game {

using engine::Log;

void ADButton::Awake() {
    if (auto* button = node().getComponent<engine::ui::Button>())
        button->onClick.addListener(engine::Callback::method(this, &ADButton::UnlockRewardAD));
    else
        Log::warn("ADButton on " + node().path() + ": no button to tap");

    switch (adKeyType) {
        case AdKeyType::ParentName:
            // Without a parent, key keeps the value it already had.
            if (engine::Node* parent = node().parent())
                key = parent->name();
            else
                Log::warn("ADButton on " + node().path() + ": no parent to name its key");
            break;
        case AdKeyType::Guid:
            key = engine::newGuid();
            break;
        case AdKeyType::Input:
            break;
    }
}

void ADButton::Update() {
    // A key never written reads as 0, so the button stays.
    if (engine().store().getInt(key, 0) == 1) node().setActive(false);
}

void ADButton::UnlockRewardAD() {
    AdEmpty* ad = AdEmpty::Instance.get();
    if (!ad) {
        Log::warn("ADButton: no ad service to offer the video");
        return;
    }
    // The key as it is now: a video watched after this button is gone (its scene left) still pays.
    const std::string unlockKey = key;
    // The reward captures the copied string, not this, and finds the engine when it runs; with no
    // current engine nothing is stored.
    ad->ShowRewardPanel(kOffer, engine::Callback([unlockKey] {
                            Log::info("解锁");
                            if (engine::Engine* e = engine::Engine::currentOrNull()) e->store().setInt(unlockKey, 1);
                        }));
}

std::string ADButton::validate() const {
    // The other two types may be empty here because Awake fills them in.
    if (adKeyType == AdKeyType::Input && key.empty())
        return "key is not set, and an Input button keeps the key the scene gives it";
    return {};
}

void ADButton::fields(engine::serial::Fields& f) {
    f.field("key", key,
            {.tooltip = "the unlock key in the store; set by the scene for Input, formed on creation otherwise"});
    f.field("adKeyType", adKeyType,
            {.tooltip = "Guid: new each creation; ParentName: the parent's name; Input: key as set"});
    // The button's listener, added on creation.
    f.wiredMethod("UnlockRewardAD", this, &ADButton::UnlockRewardAD);
}

}  // namespace game
