#include "game/chest/chest_panel.h"

#include <algorithm>
#include <exception>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "game/ads/ad_service.h"
#include "game/chest/ad_module_manager.h"
#include "game/presentation/sound_setting.h"

using engine::Log;

namespace game::VORN::AdModule {

namespace {

// The animation runs faster as the bar fills: a chest that shakes harder the closer it is to opening.
float animationSpeed(float fill) {
    if (fill < 0.25f) return 1;
    if (fill < 0.5f) return 1.5f;
    if (fill < 0.75f) return 2;
    return 2.5f;
}

}  // namespace

engine::Callback ChestPanel::endOfVideo() { return engine::Callback::method(this, &ChestPanel::SetFillAmountTarget); }

// --- showing -------------------------------------------------------------------------------------------

void ChestPanel::OnEnable() {
    if (auto* b = openChestButton.get()) {
        b->onClick.removeAllListeners();
        b->onClick.addListener(engine::Callback::method(this, &ChestPanel::OpenChest));
    }
    if (auto* b = okButton.get()) {
        b->onClick.removeAllListeners();
        b->onClick.addListener(engine::Callback::method(this, &ChestPanel::ClosePanel));
    }
    if (auto* bar = progressBar.get()) bar->fillAmount = 0;
    chestIsOpen = false;
    rewardVideoPlayed = false;
    fillAmountTarget = 0;
    hitTimer = 0;
    if (engine().runtimePlatform() == engine::RuntimePlatform::Editor) {
        adTag = AdModuleManager::Instance()->debugAdTag;
    } else {
        AdEmpty* ad = AdEmpty::Instance.get();
        adTag = ad && ad->AdTag;
    }
}

void ChestPanel::ClosePanel() {
    if (engine::Node* tip = TipRewardPanel.get()) tip->setActive(false);
    node().setActive(false);
}

void ChestPanel::OnDestroy() {
    // A panel that goes (its scene unloads) takes its entry off the persistent service's list with it.
    if (AdEmpty* ad = AdEmpty::Instance.get()) ad->RewardVideoEndCallback.remove(endOfVideo());
}

// --- taps and the video ---------------------------------------------------------------------------------

void ChestPanel::OpenChest() {
    hitTimer = 0;
    fillAmountTarget = std::min(fillAmountTarget + kTapStep, 1.0f);
}

void ChestPanel::SetFillAmountTarget() { fillAmountTarget = 1; }

void ChestPanel::FixedUpdate() {
    const float step = engine().time().fixedDeltaTime();
    engine::ui::Image* bar = progressBar.get();
    float fill = bar ? bar->fillAmount : 0;
    fill = std::clamp(fill + (fillAmountTarget - fill) * std::min(1.0f, kBarSpeed * step), 0.0f, 1.0f);
    if (bar) bar->fillAmount = fill;

    if (auto* anim = chestAnim.get()) anim->speed = animationSpeed(fill);

    hitTimer += step;
    if (hitTimer > kIdleTime && !chestIsOpen) fillAmountTarget = std::max(fillAmountTarget - kSinkRate * step, 0.0f);

    if (fill >= kVideoFill && !rewardVideoPlayed && adTag) {
        AdModuleManager* module = AdModuleManager::Instance();
        if (AdEmpty* ad = AdEmpty::Instance.get()) {
            // Off and on again: on the list exactly once, however many showings subscribed before.
            ad->RewardVideoEndCallback.remove(endOfVideo());
            ad->RewardVideoEndCallback.add(endOfVideo());
            const engine::RuntimePlatform platform = engine().runtimePlatform();
            if ((platform == engine::RuntimePlatform::AndroidDevice && module->EnableAD) ||
                platform == engine::RuntimePlatform::Editor) {
                ad->ADShowReward(kVideoAward);
                rewardVideoPlayed = true;
            } else {
                Log::info(std::string("未启用广告 EnableAD:") + AdModuleManager::logText(module->EnableAD));
            }
        }
    }

    if (fill >= kOpenFill && !chestIsOpen) {
        chestIsOpen = true;
        showOpening();
        payReward();
        StartRoutine(ShowTipPanel());
    }
}

// --- opening -------------------------------------------------------------------------------------------

void ChestPanel::showOpening() {
    if (auto* anim = chestAnim.get())
        if (anim->controller && anim->controller->parameter(kOpenParameter)) anim->setBool(kOpenParameter, true);
    if (auto* sound = node().getComponent<engine::AudioSource>()) SoundSetting::play(*sound);
}

void ChestPanel::payReward() {
    // A reward that belongs to an object (a launcher, say) is not paid once that object is gone; one that
    // fails must not keep the notice from coming up.
    if (videoRewardAction)
        engine::runReporting(videoRewardAction, [](const std::exception& ex) {
            Log::error(std::string("ChestPanel reward: ") + ex.what());
        });
}

engine::Routine ChestPanel::ShowTipPanel() {
    co_await engine::Seconds{kNoticeDelay};
    engine::Node* tip = TipRewardPanel.get();
    if (!tip) co_return;
    tip->setActive(true);
    if (rewardString.empty()) co_return;
    engine::Node* label = tip->child(kRewardTextName);
    if (auto* text = label ? label->getComponent<engine::ui::Text>() : nullptr)
        text->text = rewardString;
    else
        Log::warn("ChestPanel: the notice " + tip->path() + " has no \"" + kRewardTextName +
                  "\" with a text label for the reward");
}

// --- reflection ----------------------------------------------------------------------------------------

void ChestPanel::fields(engine::serial::Fields& f) {
    using engine::serial::makeRef;
    using engine::serial::readOnly;

    f.field("chestAnim", chestAnim, {.tooltip = "the chest's animation; it plays faster as the bar fills"});
    f.field("openChestButton", openChestButton, {.tooltip = "the chest: each tap raises the bar", .required = true});
    f.field("okButton", okButton, {.tooltip = "closes the panel", .required = true});
    f.field("progressBar", progressBar, {.tooltip = "the bar: a filled image", .required = true});
    f.field("TipRewardPanel", TipRewardPanel,
            {.tooltip = "the reward notice; its child RewardText shows the reward", .required = true});
    // Run-time state of one showing, reset on every showing. The two timings may be changed while the
    // panel is up, as an inspector would; the flags are the panel's own.
    f.field("fillAmountTarget", fillAmountTarget);
    f.field("hitTimer", hitTimer);
    f.property("chestIsOpen", readOnly(makeRef(chestIsOpen)));
    f.property("rewardVideoPlayed", readOnly(makeRef(rewardVideoPlayed)));
    f.property("adTag", readOnly(makeRef(adTag)));

    engine::serial::FieldRef reward;
    reward.kind = engine::serial::FieldKind::Bool;
    reward.typeLabel = "Action";
    reward.get = [this] { return engine::serial::Json(static_cast<bool>(videoRewardAction)); };
    f.property("videoRewardAction", readOnly(std::move(reward)));
    f.property("rewardString", readOnly(makeRef(rewardString)));

    f.method("SetFillAmountTarget", this, &ChestPanel::SetFillAmountTarget);
    // The buttons' listeners, wired on every showing.
    f.wiredMethod("OpenChest", this, &ChestPanel::OpenChest);
    f.wiredMethod("ClosePanel", this, &ChestPanel::ClosePanel);
}

}  // namespace game::VORN::AdModule
