// A backend for engine tests that does nothing at all: no clock, no input, nothing drawn or heard. A test
// derives from it and overrides only what it watches (a measure, a screen size).
#pragma once

#include "engine/core/platform.h"

namespace test_support {

struct StillPlatform : engine::Platform {
    const char* name() const override { return "still"; }
    double now() override { return 0; }
    void poll(engine::InputFrame&) override {}
    void present(const engine::render::DrawList&) override {}
    void setOrientation(engine::ScreenOrientation) override {}
    void playSound(int, const engine::AudioClip&, bool, float) override {}
    void setSoundVolume(int, float) override {}
    void stopSound(int) override {}
    void pauseSounds() override {}
    void resumeSounds() override {}
};

}  // namespace test_support
