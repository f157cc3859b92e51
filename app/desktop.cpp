#include "app/desktop.h"

#include <filesystem>
#include <iostream>

#include "app/world.h"
#include "engine/host/host_bridge.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/store/store.h"
#include "platform/sdl/sdl_platform.h"

namespace app {

namespace {

platform::sdl::SdlOptions sdlOptions(bool offscreen) {
    platform::sdl::SdlOptions o;
    o.fontPath = MYTHQUIZ_SOURCE_DIR "/content/fonts/mythquiz.ttf";
    o.offscreen = offscreen;
    o.orientation = engine::ScreenOrientation::Portrait;
    o.onError = [](const std::string& t) { engine::Log::error(t); };
    o.onWarning = [](const std::string& t) { engine::Log::warn(t); };
    return o;
}

engine::RuntimePlatform platformFor(const CommandLine& cl) {
    return cl.editor ? engine::RuntimePlatform::Editor : engine::RuntimePlatform::AndroidDevice;
}

}  // namespace

int runDesktop(const CommandLine& cl) {
    const int sink = engine::Log::addSink([](engine::LogLevel level, const std::string& text) {
        std::cerr << engine::logLevelName(level) << ": " << text << "\n";
    });
    if (cl.seed) engine::Random::seed(*cl.seed);
    platform::sdl::SdlPlatform sdl(sdlOptions(false));
    if (!sdl.ok()) {
        std::cerr << "mythquiz: no window could be opened\n";
        return 1;
    }
    engine::Engine engine;
    engine::ScriptedHost host;
    host.setRouter(&engine.router());
    host.setField("platformName", cl.store);
    // Until the pretend video is on screen, a rewarded video counts as watched after a short while.
    host.setRewardAnswer("Reward", 2.0);
    host.onCall = [](const std::string& m, const std::string* arg) {
        engine::Log::info("host: " + m + (arg ? " " + *arg : std::string()));
    };
    engine.setHost(&host);
    engine.setPlatform(&sdl);
    WorldOptions wo;
    wo.platform = platformFor(cl);
    wo.dataDir = cl.dataDir.empty() ? engine::Store::defaultFolder() : cl.dataDir;
    std::string error;
    if (!setupWorld(engine, wo, error)) {
        std::cerr << "mythquiz: " << error << "\n";
        return 1;
    }
    const std::string first = cl.scene.empty() ? firstScene(engine) : cl.scene;
    const int index = engine.scenes().indexOf(first);
    if (index < 0) {
        std::cerr << "mythquiz: no scene named " << first << "\n";
        return 1;
    }
    engine.scenes().loadNow(engine, index);
    const std::string shots = cl.screenshotDir.empty() ? "screenshots" : cl.screenshotDir;
    double last = sdl.now();
    int shotNumber = 0;
    for (;;) {
        engine::InputFrame input;
        sdl.poll(input);
        if (input.quit) break;
        for (auto& p : input.pointer) engine.pendingInput().pointer.push_back(p);
        for (auto k : input.keys) {
            if (k == engine::KeyAction::Screenshot) {
                std::filesystem::create_directories(shots);
                const std::string path = shots + "/shot-" + std::to_string(++shotNumber) + ".png";
                if (sdl.saveScreenshot(path)) engine::Log::info("screenshot " + path);
            } else {
                engine.pendingInput().keys.push_back(k);
            }
        }
        const double now = sdl.now();
        host.advance(now);
        engine.tick(now - last);
        last = now;
    }
    engine.setPlatform(nullptr);
    engine::Log::removeSink(sink);
    return 0;
}

int runRendered(const Scenario& scenario, RunnerOptions options) {
    platform::sdl::SdlPlatform sdl(sdlOptions(true));
    if (!sdl.ok()) {
        std::cerr << "mythquiz: the offscreen renderer could not start\n";
        return 2;
    }
    options.renderPlatform = &sdl;
    return runScenario(scenario, options, std::cout);
}

int runDemo(const CommandLine& cl) {
    Scenario s;
    std::string error;
    if (!parseScenario(MYTHQUIZ_SOURCE_DIR "/content/demo.scn", s, error)) {
        std::cerr << error << "\n";
        return 2;
    }
    RunnerOptions ro;
    ro.dataDir = cl.dataDir;
    ro.seed = cl.seed;
    ro.screenshotDir = cl.screenshotDir.empty() ? "screenshots" : cl.screenshotDir;
    return runRendered(s, ro);
}

}  // namespace app
