// The reward chest on screen: each tap on the chest raises the bar a little, a pause lets it sink slowly,
// at a quarter full the panel asks the ad service for a rewarded video, and when any video ends the bar runs
// to the top; at 0.99 the chest opens, pays the reward that the chest module handed over, and half a second
// later the notice comes up. Without a video the player taps the bar full. The module shows and hides the
// panel's node; every showing starts again from an empty bar.
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/serial/fields.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"

namespace game::VORN::AdModule {

class ChestPanel : public engine::Component {
    MQ_COMPONENT(ChestPanel)

public:
    // The award the chest's video is asked for with.
    static constexpr const char* kVideoAward = "宝箱激励";
    // The child of the notice whose text label shows the reward.
    static constexpr const char* kRewardTextName = "RewardText";
    // Fraction of the gap between bar and target closed per second (per step: this times the step, at most 1).
    static constexpr float kBarSpeed = 10;
    static constexpr float kTapStep = 0.025f;
    // After this long without a tap the target sinks, by kSinkRate per second.
    static constexpr float kIdleTime = 0.3f;
    static constexpr float kSinkRate = 0.01f;
    static constexpr float kVideoFill = 0.25f;
    static constexpr float kOpenFill = 0.99f;
    static constexpr float kNoticeDelay = 0.5f;
    // The chest's animator may declare this flag; the panel raises it when the chest opens, so the
    // controller can show the open chest and its glow. Shown again, the animator starts over with it clear.
    static constexpr const char* kOpenParameter = "open";

    engine::Ref<engine::anim::Animator> chestAnim;
    engine::Ref<engine::ui::Button> openChestButton;
    engine::Ref<engine::ui::Button> okButton;
    engine::Ref<engine::ui::Image> progressBar;
    engine::Ref<engine::Node> TipRewardPanel;

private:
    float fillAmountTarget = 0;
    float hitTimer = 0;
    bool chestIsOpen = false;
    bool rewardVideoPlayed = false;
    bool adTag = false;

public:
    // What the chest module handed over; kept across showings until it hands over something else.
    engine::Callback videoRewardAction;
    std::string rewardString;

    // One tap: the target rises by a step, at most to full.
    void OpenChest();
    // The end of a rewarded video, whatever its outcome: the bar runs to the top.
    void SetFillAmountTarget();
    // Hides the notice, then the panel.
    void ClosePanel();

    void OnEnable() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void fields(engine::serial::Fields& f) override;

private:
    engine::Routine ShowTipPanel();
    // The chest's look and sound as it opens: the animator's flag, the audio source on the panel's node.
    void showOpening();
    void payReward();
    engine::Callback endOfVideo();
};

}  // namespace game::VORN::AdModule
