// The game in a headless world for one fuzz input: content from the project, the host activity played by a
// scripted host, the store in memory. Each input gets a fresh world, so a finding replays on its own.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/world.h"
#include "engine/core/engine.h"
#include "engine/host/host_bridge.h"
#include "engine/random/random.h"
#include "game/ads/host_activity.h"
#include "platform/headless/headless_platform.h"

namespace fuzz {

class World {
public:
    explicit World(app::WorldOptions options = {}) : host(game::hostActivity()) {
        engine::Random::reset();
        engine::Random::seed(1);
        std::string error;
        if (!app::setupWorld(engine, options, error)) {
            std::fprintf(stderr, "fuzz world: %s\n", error.c_str());
            std::abort();
        }
        engine.setPlatform(&screen);
        engine.setHost(&host);
        host.setRouter(&engine.router());
    }
    ~World() {
        engine.setHost(nullptr);
        engine.setPlatform(nullptr);
        engine::Random::reset();
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The scenes of the build list that this build holds.
    std::vector<std::string> scenes() {
        std::vector<std::string> out;
        for (const auto& s : engine.scenes().buildList())
            if (!s.path.empty()) out.push_back(s.name);
        return out;
    }
    bool load(const std::string& scene) { return engine.scenes().loadNow(engine, engine.scenes().indexOf(scene)); }
    void tick(int frames = 1, double delta = 1.0 / 60) {
        for (int i = 0; i < frames; ++i) {
            now_ += delta;
            screen.advance(delta);
            host.advance(now_);
            engine.tick(delta);
        }
    }

    platform::headless::HeadlessPlatform screen;
    engine::ScriptedHost host;
    engine::Engine engine;

private:
    double now_ = 0;
};

}  // namespace fuzz
