#include "game/menu/read_aloud_button.h"

#include "engine/audio/audio.h"
#include "engine/core/callback_list.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"
#include "game/presentation/read_aloud_setting.h"

void ReadAloudButton::Awake() {
    if (auto* button = node().getComponent<engine::ui::Button>())
        button->onClick.addListener(engine::Callback::method(this, &ReadAloudButton::Toggle));
    show();
}

// The voice may come up after the menu (a browser lists its voices late).
void ReadAloudButton::Update() { show(); }

void ReadAloudButton::Toggle() {
    engine::Store& store = engine().store();
    ReadAloudSetting::set(store, !ReadAloudSetting::on(store));
    show();
}

void ReadAloudButton::show() {
    const bool on = ReadAloudSetting::on(engine().store());
    if (auto* image = node().getComponent<engine::ui::Image>()) {
        image->sprite = on ? onSprite : offSprite;
        const bool can = engine().audio().canSpeak(ReadAloudSetting::kLanguage);
        if (image->enabled() != can) image->setEnabled(can);
    }
    if (auto* button = node().getComponent<engine::ui::Button>())
        button->spriteState.pressedSprite = on ? onPressedSprite : offPressedSprite;
}

std::string ReadAloudButton::validate() const {
    if (!node().getComponent<engine::ui::Button>() || !node().getComponent<engine::ui::Image>())
        return "needs a Button and an Image on its own node";
    return {};
}

void ReadAloudButton::fields(engine::serial::Fields& f) {
    f.field("onSprite", onSprite, {.tooltip = "自动朗读打开时", .required = true});
    f.field("onPressedSprite", onPressedSprite, {.required = true});
    f.field("offSprite", offSprite, {.tooltip = "自动朗读关闭时", .required = true});
    f.field("offPressedSprite", offPressedSprite, {.required = true});
}
