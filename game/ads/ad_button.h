// An unlock button: a button that the player unlocks for good by watching a rewarded video, after which it
// disappears. Its state lives in the persistent store under its unlock key (1 = unlocked), so the chest can
// unlock it by writing the same key.
#pragma once

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/serial/fields.h"

namespace game {

// How a button forms its unlock key: a new random identifier at every creation (the unlock lasts as long as
// the node), the name of its parent node (buttons under same-named parents share one unlock), or the key the
// scene gives it.
enum class AdKeyType { Guid = 0, ParentName = 1, Input = 2 };

}  // namespace game

template <>
struct engine::serial::EnumNames<game::AdKeyType> {
    static constexpr std::array<const char*, 3> names{"Guid", "ParentName", "Input"};
};

namespace game {

class ADButton : public engine::Component {
    MQ_COMPONENT(ADButton)

public:
    // The text the reward dialog offers the video with.
    static constexpr const char* kOffer = "观看视频解锁";

    std::string key;
    AdKeyType adKeyType = AdKeyType::Guid;

    void Awake() override;
    void Update() override;
    void fields(engine::serial::Fields& f) override;
    std::string validate() const override;
    const char* mainField() const override { return "key"; }

    // The click listener, added in code on creation; a scene binding it as well would offer twice.
    void UnlockRewardAD();
};

}  // namespace game
