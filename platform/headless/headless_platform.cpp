#include "platform/headless/headless_platform.h"

namespace platform::headless {

void HeadlessPlatform::poll(engine::InputFrame& input) {
    for (auto& e : queued_.pointer) input.pointer.push_back(e);
    for (auto& k : queued_.keys) input.keys.push_back(k);
    queued_ = {};
}

void HeadlessPlatform::playSound(int voice, const engine::AudioClip& clip, bool loop) {
    sounds_.push_back({voice, clip.name, loop});
}

void HeadlessPlatform::stopSound(int voice) { sounds_.push_back({voice, {}, false}); }

void HeadlessPlatform::queueClick(engine::Vec2 p) {
    queued_.pointer.push_back({engine::PointerEvent::Type::Down, p, 0});
    queued_.pointer.push_back({engine::PointerEvent::Type::Up, p, 0});
}

}  // namespace platform::headless
