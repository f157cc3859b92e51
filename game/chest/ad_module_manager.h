// The reward chest's one entry point: whether the chest may come up now (once ever, a cool-down, the host's
// advertising switch), which of the two panels fits the screen, showing and hiding it (at once or after a
// delay), and the reward the panel pays when its chest opens. It lives with the menu scene; the first module
// of a scene registers itself, and asking for the module while none is registered gets a bare one that has
// no node and no panels.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/platform.h"
#include "engine/routine/routine.h"
#include "engine/serial/fields.h"

namespace game {
class ADButton;
}  // namespace game

namespace game::VORN::AdModule {

class ChestPanel;

class AdModuleManager : public engine::Component {
    MQ_COMPONENT(AdModuleManager)

public:
    // The menu gives the module's node this name; the host addresses SetEnableAD and HideChestPanel to it.
    static constexpr const char* kNodeName = "AdModuleManager";
    // 1 once the chest has come up, while the once-only rule is on.
    static constexpr const char* kShownKey = "HasBeenShowChestPanel";
    // How long after its first frame the module asks for the chest itself, when its scene says so.
    static constexpr float kStartDelay = 3;
    // The switch as the chest's log lines write it.
    static constexpr const char* logText(bool b) { return b ? "True" : "False"; }

private:
    static inline engine::Ref<AdModuleManager> instance;

public:
    bool showChestOnGameStart = false;
    bool showChestOnlyOnce = false;
    bool showChestHaveCD = false;
    float showChestCD = 300;
    bool activeByEnableAD = false;
    // The host's advertising switch, read at start on the device and changed by its SetEnableAD.
    bool EnableAD = true;
    engine::Ref<ChestPanel> chestPanel_H;  // landscape and every orientation that is not portrait
    engine::Ref<ChestPanel> chestPanel_V;  // portrait
    engine::Ref<ChestPanel> currentChestPanel;
    // Inside the development editor: stands in for the ad service's AdTag (the panel reads it) and for the
    // screen's orientation.
    bool debugAdTag = false;
    engine::ScreenOrientation debugScreenOrientation = engine::ScreenOrientation::Unknown;
    float chestCDTimer = 0;

    // The registered module. With none registered (or it is gone) a bare module is made and returned: no
    // node, no panels, the defaults. It never counts as registered, so the next call makes a fresh one and
    // replaces it; hold the result only for the call at hand.
    static AdModuleManager* Instance();

    // Inside the development editor debugScreenOrientation, elsewhere the screen's.
    engine::ScreenOrientation ScreenOrientation() const;

    // The host's call-back: true when the text, lower-cased, is "true"; false for any other text.
    void SetEnableAD(const std::string& value);
    // Shows the chest now, if the rules allow it.
    void ShowChestPanel();
    // Tests the rules now; if they allow it, shows the chest after delayTime seconds of game time without
    // testing them again.
    void ShowChestPanel(float delayTime);
    // The player's own tap on the menu's small chest: the panel for the screen comes up now, whatever the
    // rules say (they are about the chest coming up by itself), and neither the once-only key nor the
    // cool-down is written.
    void ShowChestPanelForPlayer();
    // The scene is being left: a chest still waiting to come up by itself would come up where nobody sees it
    // (behind the turning screen) and be marked as shown. Every such wait is dropped; nothing is written.
    void CancelPendingShow();
    // The host's call-back: hides the panel after `para` seconds of game time (a decimal number written with
    // "."); a text that is no finite number is logged and the panel hides at once.
    void HideChestPanel(const std::string& para);
    // Gives the panel that fits the screen now the callback it runs when its chest opens and the text of its
    // notice. The other panel keeps what it had.
    void AddChestPanelReward(engine::Callback action, const std::string& rewardText);
    // The same with a reward that unlocks the first button of the array whose node is still active (a locked
    // one), once per opening. The reward reads the array when it runs, so the array must outlive the panel's
    // reward: the menu's launcher holds it as a field and lives with the panels' scene.
    void AddChestPanelReward(const std::vector<engine::Ref<ADButton>>& ADButtons, const std::string& rewardText);
    // For scenes and scenarios, which cannot hand over a list: the unlock buttons at and below `buttons`
    // (hidden ones too, depth first), gathered now into an array that the reward keeps.
    void AddChestPanelRewardBelow(engine::Ref<engine::Node> buttons, const std::string& rewardText);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void fields(engine::serial::Fields& f) override;

private:
    // A module made by Instance() with no scene behind it.
    bool bare() const;
    // The three rules, in order; a refusal is silent.
    bool showAllowed() const;
    // Selects, activates, and writes the once-only key and the cool-down; a missing panel refuses with a
    // warning and writes nothing.
    void showNow();
    // The panel for the screen now, into currentChestPanel; null (with one warning naming `request`) when it
    // is not set.
    ChestPanel* choosePanel(const char* request);
    void setButtonReward(std::shared_ptr<const std::vector<engine::Ref<ADButton>>> keep,
                         const std::vector<engine::Ref<ADButton>>* buttons, const std::string& rewardText);

    void SelectChestPanelByScreenOrientation();
    engine::Routine ShowChestPanelDelay(float delayTime);
    engine::Routine HideChestPanelDelay(float delayTime);
    engine::Routine showOnGameStart();

    // The waits ShowChestPanel(delayTime) started and that may still run, for CancelPendingShow.
    std::vector<engine::RoutineHandle> pendingShows_;
};

}  // namespace game::VORN::AdModule
