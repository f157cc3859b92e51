/*
 * Each frame the label's number is compared with the one kept from the frame before, and a change
 * into the range 1 to lastSeconds starts the clip on the AudioSource that Awake adds.
 */
#include "game/presentation/clock_tick.h"

#include "engine/core/node.h"
#include "game/presentation/label_number.h"
#include "game/presentation/sound_setting.h"

namespace game {

void ClockTick::Awake() {
    auto* source = node().addComponent<engine::AudioSource>();
    source->loop = false;
    source_ = source;
}

void ClockTick::LateUpdate() {
    const auto* label = clock.get();
    if (!label) return;
    const std::optional<int> now = presentation::numberShown(label->text);
    // The first reading is where the clock stands when the scene comes up: nothing has ticked yet.
    const bool changed = seen_ && now != shown_;
    seen_ = true;
    shown_ = now;
    // The reading is already stored, so a change under a hidden label is used up and never ticks
    // later. With lastSeconds 5, 6 to 5 ticks and 1 to 0 does not.
    if (!changed || !now || *now < 1 || *now > lastSeconds || !label->node().activeInHierarchy()) return;
    if (auto* source = source_.get(); source && clip) {
        source->clip = clip;
        SoundSetting::play(*source);
    }
}

void ClockTick::fields(engine::serial::Fields& f) {
    f.field("clock", clock, {.tooltip = "游戏写秒数的标签", .required = true});
    f.field("clip", clip, {.required = true});
    f.field("lastSeconds", lastSeconds, {.tooltip = "最后几秒滴答"});
}

}  // namespace game
