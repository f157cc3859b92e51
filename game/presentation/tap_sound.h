// The soft tap every button press makes, in every scene: one per scene, it hears each click a finger makes on
// any button (the persistent panels' too) and plays its clip on a voice of its own, so a tap never cuts the
// answer sound that the same press may start.
#pragma once

#include "engine/assets/sprite.h"
#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/serial/fields.h"

namespace game {

class TapSound : public engine::Component {
    MQ_COMPONENT(TapSound)

public:
    engine::AudioClipRef clip;
    // Below the answer sounds: a tap is a touch, not a verdict.
    float volume = 0.6f;

    TapSound() { frameEntries_ = false; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void fields(engine::serial::Fields& f) override;

private:
    engine::Ref<engine::AudioSource> source_;
};

}  // namespace game
