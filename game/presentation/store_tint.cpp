#include "game/presentation/store_tint.h"

#include "engine/core/node.h"
#include "engine/ui/graphics.h"
#include "game/ads/ad_service.h"

namespace game {

void HideLoadingImage::Start() {
    if (!AdEmpty::Instance) return;
    auto* image = node().getComponent<engine::ui::Image>();
    if (!image) return;
    image->color = AdEmpty::CurrentPlatform() == AdEmpty::MI ? hideColor : showColor;
}

std::string HideLoadingImage::validate() const {
    // It has nothing else to act on; a scene that forgets the image would show no error and no colour.
    return node().getComponent<engine::ui::Image>() ? std::string() : "needs an Image on its own node";
}

void HideLoadingImage::fields(engine::serial::Fields& f) {
    f.field("hideColor", hideColor, {.tooltip = "given on the MI store"});
    f.field("showColor", showColor, {.tooltip = "given on every other store"});
}

}  // namespace game
