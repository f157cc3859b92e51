/*
 * Load asks for the orientation at once, while the scene is only recorded as pending until the
 * frame ends.
 */
#include "engine/core/scene_link.h"

#include "engine/core/engine.h"
#include "engine/serial/fields.h"

namespace engine {

void SceneLink::fields(serial::Fields& f) {
    f.field("sceneName", sceneName);
    f.field("orientation", orientation);
    f.method("Load", this, &SceneLink::Load);
}

void SceneLink::Load() {
    engine().setOrientation(orientation);
    engine().scenes().LoadScene(sceneName);
}

}  // namespace engine
