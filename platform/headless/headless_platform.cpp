/*
 * Stands in for real input and sound with queues and logs in memory. Input queued by the caller
 * waits until poll hands it to the engine, while sound and speech calls become entries in two
 * bounded logs that can be read back in order.
 */
#include "platform/headless/headless_platform.h"

namespace platform::headless {

// Appends to what `input` already holds and then empties the queue, so an event is delivered once.
void HeadlessPlatform::poll(engine::InputFrame& input) {
    for (auto& e : queued_.pointer) input.pointer.push_back(e);
    for (auto& k : queued_.keys) input.keys.push_back(k);
    for (auto& e : queued_.lifecycle) input.lifecycle.push_back(e);
    queued_ = {};
}

using Sound = HeadlessPlatform::SoundEvent;

void HeadlessPlatform::playSound(int voice, const engine::AudioClip& clip, bool loop, float volume) {
    record({voice, clip.name, loop, Sound::Kind::Play, volume});
}

void HeadlessPlatform::setSoundVolume(int voice, float volume) {
    record({voice, {}, false, Sound::Kind::Volume, volume});
}

void HeadlessPlatform::stopSound(int voice) { record({voice, {}, false, Sound::Kind::Stop}); }

void HeadlessPlatform::pauseSounds() { record({0, {}, false, Sound::Kind::Pause}); }

void HeadlessPlatform::resumeSounds() { record({0, {}, false, Sound::Kind::Resume}); }

void HeadlessPlatform::record(SoundEvent e) {
    // Makes room before adding: with 256 entries held, the next one pushes out the oldest and the
    // size stays 256.
    if (sounds_.size() == kSoundsKept) sounds_.pop_front();
    sounds_.push_back(std::move(e));
}

void HeadlessPlatform::speak(const std::string& text, const std::string& language) {
    if (speech_.size() == kSoundsKept) speech_.pop_front();
    speech_.push_back({false, text, language});
}

void HeadlessPlatform::stopSpeaking() {
    if (speech_.size() == kSoundsKept) speech_.pop_front();
    speech_.push_back({true, {}, {}});
}

// Both events reach the same poll, the press first.
void HeadlessPlatform::queueClick(engine::Vec2 p) {
    queued_.pointer.push_back({engine::PointerEvent::Type::Down, p, 0});
    queued_.pointer.push_back({engine::PointerEvent::Type::Up, p, 0});
}

}  // namespace platform::headless
