// The privacy information panels that the stores require: a list panel with three buttons (personal
// information collected, permissions used, personal information shared with third parties) and a text view
// that shows the chosen list from a text packaged with the game. The first module created registers itself
// and lives for the whole run, so the panels open in every scene; a copy met in a later scene removes its
// own node with its panels.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/serial/fields.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"

namespace game {

class ExtraInfoModule : public engine::Component {
    MQ_COMPONENT(ExtraInfoModule)

    // Data members stand in the order the inspector lists them.
    static inline engine::Ref<ExtraInfoModule> instance;

public:
    static constexpr const char* kListPanelName = "ExtraInfoPanel";
    static constexpr const char* kTextViewName = "ShowInfoPanel";
    // What the text view says when a list's text is missing from the package.
    static constexpr const char* kMissingText = "抱歉，这份清单现在无法显示。";

    engine::Ref<engine::ui::Button> btnCloseExtraInfoPanel;
    engine::Ref<engine::ui::Button> btnCloseShowInfoPanel;
    engine::Ref<engine::ui::Text> txtContent;
    engine::Ref<engine::ui::Scrollbar> sbContentScrollbar;

private:
    engine::Ref<engine::Node> extraInfoPanel;
    engine::Ref<engine::Node> showInfoPanel;

public:
    // The registered module, or none; reading it never makes one.
    static ExtraInfoModule* Instance() { return instance.get(); }

    void Awake() override;
    void fields(engine::serial::Fields& f) override;
    std::string validate() const override;

    // Opens the registered module's list panel, whichever module a scene control calls it on.
    void ShowExtraInfoPanel();

private:
    void OpenShowInfoPanel(const std::string& buttonName);
    void SetContentString(const std::string& content);
    void CloseShowInfoPanel();
    void CloseExtraInfoPanel();
    void listenToListButton(const char* buttonName);
};

}  // namespace game
