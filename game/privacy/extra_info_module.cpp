#include "game/privacy/extra_info_module.h"

#include <array>
#include <optional>
#include <string_view>

#include "engine/assets/assets.h"
#include "engine/core/callback_list.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/ui/ref_writes.h"

namespace game {

namespace {

struct PrivacyList {
    std::string_view button;    // the list panel's child that opens it, and the key OpenShowInfoPanel takes
    std::string_view resource;  // the packaged text, under content/resources/ without ".txt"
};

constexpr std::array<PrivacyList, 3> kLists{{
    {"btnPersonalInfo", "隐私政策清单文本/个人信息收集"},
    {"btnPermissionList", "隐私政策清单文本/权限清单"},
    {"btnInfoList", "隐私政策清单文本/第三方共享个人信息清单"},
}};

}  // namespace

// --- creation -----------------------------------------------------------------------------------------

void ExtraInfoModule::Awake() {
    if (ExtraInfoModule* live = instance.get(); live && live != this) {
        engine().destroy(&node());
        return;
    }
    instance = this;
    engine().keepAcrossLoads(&node());

    extraInfoPanel = node().child(kListPanelName);
    showInfoPanel = node().child(kTextViewName);

    listenToListButton("btnPermissionList");
    listenToListButton("btnPersonalInfo");
    listenToListButton("btnInfoList");
    if (auto* b = btnCloseExtraInfoPanel.get())
        b->onClick.addListener(engine::Callback::method(this, &ExtraInfoModule::CloseExtraInfoPanel));
    if (auto* b = btnCloseShowInfoPanel.get())
        b->onClick.addListener(engine::Callback::method(this, &ExtraInfoModule::CloseShowInfoPanel));
}

void ExtraInfoModule::listenToListButton(const char* buttonName) {
    engine::Node* panel = extraInfoPanel.get();
    engine::Node* child = panel ? panel->child(buttonName) : nullptr;
    auto* button = child ? child->getComponent<engine::ui::Button>() : nullptr;
    if (!button) return;  // the scene loader has already refused such a panel (validate)
    const std::string name = buttonName;
    button->onClick.addListener(engine::Callback::owned(this, [this, name] { OpenShowInfoPanel(name); }));
}

// --- the panels ---------------------------------------------------------------------------------------

void ExtraInfoModule::ShowExtraInfoPanel() {
    if (ExtraInfoModule* live = Instance()) engine::ui::setActive(live->extraInfoPanel, true);
}

void ExtraInfoModule::OpenShowInfoPanel(const std::string& buttonName) {
    const PrivacyList* list = nullptr;
    for (const PrivacyList& l : kLists)
        if (l.button == buttonName) list = &l;
    if (!list) {
        engine::Log::error("未找到文本");
    } else if (std::optional<std::string> text = engine().assets().textResource(std::string(list->resource))) {
        SetContentString(*text);
    } else {
        // A package without the list must not show the previous one (or nothing) as if it were this one.
        engine::Log::error("隐私清单文本缺失：" + std::string(list->resource));
        SetContentString(kMissingText);
    }
    engine::ui::setActive(extraInfoPanel, false);
    engine::ui::setActive(showInfoPanel, true);
}

void ExtraInfoModule::SetContentString(const std::string& content) { engine::ui::setText(txtContent, content); }

void ExtraInfoModule::CloseShowInfoPanel() {
    if (auto* bar = sbContentScrollbar.get()) {
        bar->value = 1;
        bar->size = 1;
    }
    SetContentString("");
    engine::ui::setActive(extraInfoPanel, true);
    engine::ui::setActive(showInfoPanel, false);
}

void ExtraInfoModule::CloseExtraInfoPanel() { engine::ui::setActive(extraInfoPanel, false); }

// --- reflection ---------------------------------------------------------------------------------------

std::string ExtraInfoModule::validate() const {
    // The panels and the list buttons are found by name when the module wakes; a scene without them would
    // show a privacy entry that opens nothing.
    const engine::Node* panel = node().child(kListPanelName);
    if (!panel) return std::string(kListPanelName) + ": no such child node";
    if (!node().child(kTextViewName)) return std::string(kTextViewName) + ": no such child node";
    for (const PrivacyList& l : kLists) {
        const engine::Node* b = panel->child(l.button);
        if (!b || !b->getComponent<engine::ui::Button>())
            return std::string(kListPanelName) + "/" + std::string(l.button) + ": no such button";
    }
    return {};
}

void ExtraInfoModule::fields(engine::serial::Fields& f) {
    using engine::serial::makeRef;
    using engine::serial::readOnly;
    f.property("instance", readOnly(makeRef(instance)));
    f.property("Instance", readOnly(makeRef(instance)));
    f.field("btnCloseExtraInfoPanel", btnCloseExtraInfoPanel, {.required = true});
    f.field("btnCloseShowInfoPanel", btnCloseShowInfoPanel, {.required = true});
    f.field("txtContent", txtContent, {.required = true});
    f.field("sbContentScrollbar", sbContentScrollbar, {.required = true});
    // Found by name at creation; a scene cannot preset them.
    f.property("extraInfoPanel", readOnly(makeRef(extraInfoPanel)));
    f.property("showInfoPanel", readOnly(makeRef(showInfoPanel)));
    f.method("ShowExtraInfoPanel", this, &ExtraInfoModule::ShowExtraInfoPanel);
    // Reachable for QA scripts, which name lists the buttons do not have; a scene binding it only adds a way
    // to open a list.
    f.method("OpenShowInfoPanel", this, &ExtraInfoModule::OpenShowInfoPanel);
}

}  // namespace game
