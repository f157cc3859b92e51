#include "game/presentation/oppo_only.h"

#include "engine/log/log.h"
#include "game/ads/ad_service.h"

namespace game {

void plat::Start() {
    ownNode = &node();
    if (!ownNode) {
        engine::Log::warn("获取不到游戏对象");
        return;
    }
    if (!AdEmpty::Instance || AdEmpty::CurrentPlatform() == AdEmpty::OPPO) return;
    ownNode->setActive(false);
    engine::Log::info("成功设置");
}

void plat::fields(engine::serial::Fields& f) {
    // Taken from the component's own node on the first frame; a scene has nothing to set.
    f.property("ownNode", engine::serial::readOnly(engine::serial::makeRef(ownNode)));
}

}  // namespace game
