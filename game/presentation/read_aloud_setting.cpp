#include "game/presentation/read_aloud_setting.h"

#include "engine/store/store.h"

namespace ReadAloudSetting {

bool on(const engine::Store& store) { return store.getInt(kKey, 0) != 0; }

void set(engine::Store& store, bool on) { store.setInt(kKey, on ? 1 : 0); }

}  // namespace ReadAloudSetting
