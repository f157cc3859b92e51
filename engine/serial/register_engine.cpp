/*
 * Fills a registry with the engine's component types, each stored under its kTypeName with a
 * factory that default-constructs it. The global registry must be filled this way before a scene
 * names these types, since the loader refuses a type it cannot create.
 */
#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/scene_link.h"
#include "engine/serial/registry.h"
#include "engine/ui/back_key.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_view.h"

namespace engine::serial {

void registerEngineComponents(ComponentRegistry& registry) {
    registry.add<ui::Canvas>();
    registry.add<ui::Image>();
    registry.add<ui::Text>();
    registry.add<ui::Button>();
    registry.add<ui::Slider>();
    registry.add<ui::Scrollbar>();
    registry.add<ui::CanvasGroup>();
    registry.add<AudioSource>();
    registry.add<anim::Animator>();
    registry.add<SceneLink>();
    registry.add<ui::BackKey>();
    registry.add<ui::RectMask>();
    registry.add<ui::ScrollView>();
}

}  // namespace engine::serial
