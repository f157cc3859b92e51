#include "game/chest/ad_module_manager.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>

#include "engine/core/engine.h"
#include "engine/host/host_bridge.h"
#include "engine/log/log.h"
#include "engine/store/store.h"
#include "game/ads/ad_button.h"
#include "game/ads/host_api.h"
#include "game/chest/chest_panel.h"
#include "game/presentation/label_attribute.h"

using engine::Log;

namespace game::VORN::AdModule {

namespace {

// The one module that Instance() made for callers that found none; replaced by the next one it makes.
// Kept (not freed) at exit, when the object registry may already be gone.
AdModuleManager* g_bare = nullptr;

// The host writes its delay the way its own language prints a number: "." for the decimal mark, whatever the
// locale of the phone. Blanks around the number are allowed; anything else, and values no float holds
// (infinities, NaN, overflow), is not a delay.
// (The game never sets a C locale, so strtod reads "." as the decimal mark; streams would bring the whole of
// the C++ locale machinery into the browser's download for this one number.)
std::optional<float> parseSeconds(const std::string& text) {
    constexpr const char* kBlanks = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos) return std::nullopt;
    const std::string number = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    // Digits, signs, a point and an exponent only: no "inf", "nan" or hexadecimal.
    if (number.find_first_not_of("0123456789+-.eE") != std::string::npos) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    if (end == number.c_str() || *end != '\0') return std::nullopt;
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(value);
}

// The unlock buttons at and below a node, depth first, whether their nodes are active or not (an unlocked
// button has hidden its own node but stays in the array).
void gatherButtons(const engine::Node& n, std::vector<engine::Ref<ADButton>>& out) {
    if (!n.alive()) return;
    if (auto* b = n.getComponent<ADButton>()) out.emplace_back(b);
    for (auto& child : n.children()) gatherButtons(*child, out);
}

}  // namespace

// --- the registered module ----------------------------------------------------------------------------

AdModuleManager* AdModuleManager::Instance() {
    if (AdModuleManager* live = instance.get(); live && !live->bare()) return live;
    // Nothing registered: a module without a scene answers, with the defaults and no panels. It cannot
    // show anything, and its requests say so; a module that comes with a scene later takes its place.
    delete g_bare;
    g_bare = new AdModuleManager();
    instance = g_bare;
    return g_bare;
}

bool AdModuleManager::bare() const { return this == g_bare; }

void AdModuleManager::Awake() {
    if (AdModuleManager* live = instance.get(); live && live != this && !live->bare()) {
        // One module per scene: a second one removes only itself; its node stays.
        engine().destroy(this);
        return;
    }
    instance = this;
}

void AdModuleManager::OnDestroy() {
    if (instance.id() == id()) instance.reset();
}

// --- start-up ------------------------------------------------------------------------------------------

void AdModuleManager::Start() {
    if (engine().runtimePlatform() == engine::RuntimePlatform::AndroidDevice) {
        engine::HostBridge* host = engine().host();
        const std::optional<bool> value = host ? host->boolField(host_api::kEnableADField) : std::nullopt;
        if (value) {
            EnableAD = *value;
            Log::info(std::string("获取 EnableAD:") + logText(EnableAD));
        } else {
            // No host activity, or it has no such field: the switch keeps its value.
            Log::warn(std::string("EnableAD: the host's field could not be read; it stays ") + logText(EnableAD));
        }
    }
    Log::info(std::string("EnableAD : ") + logText(EnableAD));
    if (showChestOnGameStart) StartRoutine(showOnGameStart());
}

engine::Routine AdModuleManager::showOnGameStart() {
    co_await engine::Seconds{kStartDelay};
    ShowChestPanel();
}

void AdModuleManager::FixedUpdate() {
    // Fixed steps stop with game time, so the cool-down stands still while a video holds the game.
    if (chestCDTimer > 0) chestCDTimer -= engine().time().fixedDeltaTime();
}

// --- the host's switch ---------------------------------------------------------------------------------

void AdModuleManager::SetEnableAD(const std::string& value) {
    std::string lower = value;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    EnableAD = lower == "true";
}

engine::ScreenOrientation AdModuleManager::ScreenOrientation() const {
    engine::Engine* e = engine::Engine::currentOrNull();
    if (!e) return debugScreenOrientation;
    return e->runtimePlatform() == engine::RuntimePlatform::Editor ? debugScreenOrientation : e->orientation();
}

// --- showing -------------------------------------------------------------------------------------------

bool AdModuleManager::showAllowed() const {
    if (activeByEnableAD && !EnableAD) return false;
    if (showChestOnlyOnce) {
        engine::Engine* e = engine::Engine::currentOrNull();
        if (e && e->store().getInt(kShownKey, 0) == 1) return false;
    }
    if (showChestHaveCD && chestCDTimer > 0) return false;
    return true;
}

void AdModuleManager::ShowChestPanel() {
    if (showAllowed()) showNow();
}

void AdModuleManager::ShowChestPanel(float delayTime) {
    if (!showAllowed()) return;
    if (bare()) {
        // No scene to wait in and no panel to show at the end of it.
        Log::warn("AdModuleManager: no chest module in this scene; the chest is not shown");
        return;
    }
    std::erase_if(pendingShows_, [this](engine::RoutineHandle wait) { return !engine().scheduler().running(wait); });
    pendingShows_.push_back(StartRoutine(ShowChestPanelDelay(delayTime)));
}

void AdModuleManager::CancelPendingShow() {
    for (engine::RoutineHandle wait : pendingShows_) StopRoutine(wait);
    pendingShows_.clear();
}

void AdModuleManager::ShowChestPanelForPlayer() {
    if (ChestPanel* panel = choosePanel("ShowChestPanelForPlayer")) panel->node().setActive(true);
}

engine::Routine AdModuleManager::ShowChestPanelDelay(float delayTime) {
    co_await engine::Seconds{delayTime};
    // The rules were tested when the request was made; the panel is chosen for the screen as it is now.
    showNow();
}

void AdModuleManager::showNow() {
    ChestPanel* panel = choosePanel("ShowChestPanel");
    if (!panel) return;
    panel->node().setActive(true);
    engine::Engine* e = engine::Engine::currentOrNull();
    if (showChestOnlyOnce && e) e->store().setInt(kShownKey, 1);
    if (showChestHaveCD) chestCDTimer = showChestCD;
}

void AdModuleManager::SelectChestPanelByScreenOrientation() {
    currentChestPanel =
        ScreenOrientation() == engine::ScreenOrientation::Portrait ? chestPanel_V.get() : chestPanel_H.get();
}

ChestPanel* AdModuleManager::choosePanel(const char* request) {
    SelectChestPanelByScreenOrientation();
    ChestPanel* panel = currentChestPanel.get();
    if (!panel) {
        const bool portrait = ScreenOrientation() == engine::ScreenOrientation::Portrait;
        Log::warn(std::string("AdModuleManager.") + request + ": no chest panel for the " +
                  (portrait ? "portrait (chestPanel_V)" : "landscape (chestPanel_H)") + " screen; nothing is done");
    }
    return panel;
}

// --- hiding --------------------------------------------------------------------------------------------

void AdModuleManager::HideChestPanel(const std::string& para) {
    const std::optional<float> seconds = parseSeconds(para);
    if (!seconds) {
        Log::warn("HideChestPanel: \"" + para + "\" is not a number of seconds; the chest panel hides now");
        if (ChestPanel* panel = currentChestPanel.get())
            panel->node().setActive(false);
        else
            Log::warn("AdModuleManager.HideChestPanel: no chest panel is shown; nothing is done");
        return;
    }
    StartRoutine(HideChestPanelDelay(*seconds));
}

engine::Routine AdModuleManager::HideChestPanelDelay(float delayTime) {
    co_await engine::Seconds{delayTime};
    // Whichever panel the last choice made, also one chosen after this hide was asked for.
    if (ChestPanel* panel = currentChestPanel.get())
        panel->node().setActive(false);
    else
        Log::warn("AdModuleManager.HideChestPanel: no chest panel is shown; nothing is done");
}

// --- rewards -------------------------------------------------------------------------------------------

void AdModuleManager::AddChestPanelReward(engine::Callback action, const std::string& rewardText) {
    ChestPanel* panel = choosePanel("AddChestPanelReward");
    if (!panel) return;
    panel->videoRewardAction = std::move(action);
    panel->rewardString = rewardText;
}

void AdModuleManager::AddChestPanelReward(const std::vector<engine::Ref<ADButton>>& ADButtons,
                                          const std::string& rewardText) {
    setButtonReward(nullptr, &ADButtons, rewardText);
}

void AdModuleManager::AddChestPanelRewardBelow(engine::Ref<engine::Node> buttons, const std::string& rewardText) {
    auto held = std::make_shared<std::vector<engine::Ref<ADButton>>>();
    if (engine::Node* root = buttons.get()) gatherButtons(*root, *held);
    const std::vector<engine::Ref<ADButton>>* list = held.get();
    setButtonReward(std::move(held), list, rewardText);
}

void AdModuleManager::setButtonReward(std::shared_ptr<const std::vector<engine::Ref<ADButton>>> keep,
                                      const std::vector<engine::Ref<ADButton>>* buttons,
                                      const std::string& rewardText) {
    AddChestPanelReward(engine::Callback([keep, buttons] {
                            for (const engine::Ref<ADButton>& ref : *buttons) {
                                ADButton* button = ref.get();
                                // An active node is a locked button (an unlocked one hides its node).
                                if (!button || !button->node().activeSelf()) continue;
                                button->engine().store().setInt(button->key, 1);
                                button->node().setActive(false);
                                return;
                            }
                        }),
                        rewardText);
}

// --- reflection ----------------------------------------------------------------------------------------

void AdModuleManager::fields(engine::serial::Fields& f) {
    using engine::serial::makeRef;
    using engine::serial::readOnly;

    engine::serial::FieldRef registered = makeRef(instance);
    // A bare module has no node and so no address.
    registered.get = [] {
        AdModuleManager* m = instance.get();
        if (!m) return engine::serial::Json(nullptr);
        return m->bare() ? engine::serial::Json("bare") : engine::serial::Json(engine::serial::addressOf(m));
    };
    f.property("instance", readOnly(registered));
    f.field("showChestOnGameStart", showChestOnGameStart,
            {.header = "----------宝箱面板设置----------",
             .label = LabelAttribute("开始时显示"),
             .tooltip = "在游戏开始时自动弹出宝箱面板"});
    f.field("showChestOnlyOnce", showChestOnlyOnce,
            {.label = LabelAttribute("只显示一次"), .tooltip = "勾选后宝箱面板只会显示一次"});
    f.field("showChestHaveCD", showChestHaveCD,
            {.label = LabelAttribute("设置冷却时间"), .tooltip = "勾选后宝箱面板显示会有冷却时间"});
    f.field("showChestCD", showChestCD, {.label = LabelAttribute("冷却时间(秒)")});
    f.field("activeByEnableAD", activeByEnableAD,
            {.label = LabelAttribute("由EnableAD控制"),
             .tooltip = "勾选后会根据安卓端的EnableAD值判断是否可以弹出宝箱面板"});
    // Set by the host and chosen by the module: shown, never preset by a scene.
    f.property("EnableAD", readOnly(makeRef(EnableAD)));
    f.field("chestPanel_H", chestPanel_H, {.header = "----------引用----------"});
    f.field("chestPanel_V", chestPanel_V);
    f.property("currentChestPanel", readOnly(makeRef(currentChestPanel)));
    f.field("debugAdTag", debugAdTag, {.header = "----------调试----------"});
    f.field("debugScreenOrientation", debugScreenOrientation);
    // Shown as it counts down; a scene that preset it would refuse the chest for no visible reason.
    f.property("chestCDTimer", readOnly(makeRef(chestCDTimer)));

    engine::serial::FieldRef orientation;
    orientation.kind = engine::serial::FieldKind::Enum;
    orientation.typeLabel = "ScreenOrientation";
    orientation.get = [this] {
        const engine::ScreenOrientation o = ScreenOrientation();
        return engine::serial::Json(engine::kOrientationNames[static_cast<size_t>(o)].field);
    };
    f.property("ScreenOrientation", readOnly(std::move(orientation)));
    // Instance as scenarios and the debug panel read it: the registered module. Read here it makes no bare
    // module when none is registered (a look must not change what it looks at).
    f.property("Instance", readOnly(std::move(registered)));

    f.method("ShowChestPanel", this, static_cast<void (AdModuleManager::*)()>(&AdModuleManager::ShowChestPanel));
    f.method("ShowChestPanel", this, static_cast<void (AdModuleManager::*)(float)>(&AdModuleManager::ShowChestPanel));
    f.method("ShowChestPanelForPlayer", this, &AdModuleManager::ShowChestPanelForPlayer);
    f.method("AddChestPanelReward", this, &AdModuleManager::AddChestPanelRewardBelow);
    f.handler(host_api::kSetEnableAD, this, &AdModuleManager::SetEnableAD);
    f.handler(host_api::kHideChestPanel, this, &AdModuleManager::HideChestPanel);
}

}  // namespace game::VORN::AdModule
