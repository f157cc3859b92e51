#include "game/menu/read_aloud_button.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "game/presentation/read_aloud_setting.h"

namespace game {

bool ReadAloudButton::isOn() const { return ReadAloudSetting::on(engine().store()); }

void ReadAloudButton::Awake() {
    MenuSwitch::Awake();
    ReadAloudSetting::showWhereSpoken(node());
}

// The voice may come up after the menu (a browser lists its voices late).
void ReadAloudButton::Update() { ReadAloudSetting::showWhereSpoken(node()); }

void ReadAloudButton::Toggle() {
    engine::Store& store = engine().store();
    ReadAloudSetting::set(store, !ReadAloudSetting::on(store));
    show();
}

void ReadAloudButton::fields(engine::serial::Fields& f) { switchFields(f, "自动朗读打开时", "自动朗读关闭时"); }

}  // namespace game
