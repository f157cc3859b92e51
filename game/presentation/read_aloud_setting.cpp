/*
 * Keeps the switch as an integer in the store, and matches an Image's enabled state to what the
 * audio system can speak.
 */
#include "game/presentation/read_aloud_setting.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/store/store.h"
#include "engine/ui/graphics.h"

namespace game {

namespace ReadAloudSetting {

bool on(const engine::Store& store) { return store.getInt(kKey, 0) != 0; }

void set(engine::Store& store, bool on) { store.setInt(kKey, on ? 1 : 0); }

void showWhereSpoken(engine::Node& node) {
    auto* image = node.getComponent<engine::ui::Image>();
    if (!image) return;
    // Asked afresh on every call, so a repeated call shows the image once a voice turns up.
    const bool can = node.engine().audio().canSpeak(kLanguage);
    if (image->enabled() != can) image->setEnabled(can);
}

}  // namespace ReadAloudSetting

}  // namespace game
