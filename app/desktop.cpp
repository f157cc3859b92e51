#include "app/desktop.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>

#include "app/debug_overlay.h"
#include "app/simulated_host.h"
#include "app/world.h"
#include "engine/assets/assets.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/ui/controls.h"
#include "game/ads/host_activity.h"
#include "game/ads/host_api.h"
#include "platform/posix/file_store.h"
#include "platform/sdl/sdl_platform.h"

namespace app {

namespace {

platform::sdl::SdlOptions sdlOptions(bool offscreen, const std::string& content) {
    platform::sdl::SdlOptions o;
    o.fontPath = content + "/fonts/mythquiz.ttf";
    o.offscreen = offscreen;
    o.orientation = engine::ScreenOrientation::Portrait;
    o.onError = [](const std::string& t) { engine::Log::error(t); };
    o.onWarning = [](const std::string& t) { engine::Log::warn(t); };
    return o;
}

engine::RuntimePlatform platformFor(const CommandLine& cl) {
    return cl.editor ? engine::RuntimePlatform::Editor : engine::RuntimePlatform::AndroidDevice;
}

bool haveDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

int demoInstead(const CommandLine& cl) {
    CommandLine demo = cl;
    if (demo.screenshotDir.empty()) demo.screenshotDir = "screenshots";
    std::cerr << "mythquiz: no display to open a window on; playing the demo offscreen, screenshots in "
              << demo.screenshotDir << "\n";
    return runDemo(demo);
}

// False in `windowed` when SDL could only draw offscreen (a stale DISPLAY): nothing was played then.
int playInWindow(const CommandLine& cl, bool& windowed) {
    windowed = true;
    const int sink = engine::Log::addSink([](engine::LogLevel level, const std::string& text) {
        std::cerr << engine::logLevelName(level) << ": " << text << "\n";
    });
    if (cl.seed) engine::Random::seed(*cl.seed);
    platform::sdl::SdlPlatform sdl(sdlOptions(false, cl.content));
    if (!sdl.ok()) {
        engine::Log::removeSink(sink);
        std::cerr << "mythquiz: no window could be opened\n";
        return 1;
    }
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    if (sdl.videoDriver() == "offscreen" && !(forced && std::string(forced) == "offscreen")) {
        engine::Log::removeSink(sink);
        windowed = false;
        return 0;
    }
    engine::Engine engine;
    SimulatedHost host(game::hostActivity());
    host.setRouter(&engine.router());
    host.setField(host_api::kPlatformNameField, cl.store);
    host.onCall = [](const std::string& m, const std::string* arg) {
        engine::Log::info("host: " + m + (arg ? " " + *arg : std::string()));
    };
    engine.setHost(&host);
    engine.setPlatform(&sdl);
    WorldOptions wo;
    wo.contentRoot = cl.content;
    wo.platform = platformFor(cl);
    wo.dataDir = cl.dataDir.empty() ? platform::posix::defaultDataFolder() : cl.dataDir;
    std::string error;
    if (!setupWorld(engine, wo, error)) {
        std::cerr << "mythquiz: " << error << "\n";
        return 1;
    }
    host.setArt(engine.assets().sprite("panel_card"), engine.assets().sprite("btn_orange"),
                engine.assets().sprite("dim"));
    const std::string first = cl.scene.empty() ? firstScene(engine) : cl.scene;
    const int index = engine.scenes().indexOf(first);
    if (index < 0) {
        std::cerr << "mythquiz: no scene named " << first << "\n";
        return 1;
    }
    DebugOverlay overlay(engine, &host);
    // The host's overlay and the debug panel go on top of whatever the UI drew, in the same frame.
    auto drawUi = engine.drawPhase;
    engine.drawPhase = [&, drawUi](engine::render::DrawList& list) {
        if (drawUi) drawUi(list);
        host.draw(list, sdl.now());
        overlay.draw(list);
    };
    engine.scenes().loadNow(engine, index);
    const std::string shots = cl.screenshotDir.empty() ? "screenshots" : cl.screenshotDir;
    double last = sdl.now();
    int shotNumber = 0;
    // Without vsync (software renderers, virtual displays) the loop would spin; a phone shows 60 frames.
    const double frameBudget = 1.0 / 60;
    for (;;) {
        engine::InputFrame input;
        sdl.poll(input);
        if (input.has(engine::AppEvent::Quit)) break;
        bool back = false;
        std::vector<engine::KeyAction> keys;
        for (auto k : input.keys) {
            if (k == engine::KeyAction::Screenshot) {
                std::filesystem::create_directories(shots);
                const std::string path = shots + "/shot-" + std::to_string(++shotNumber) + ".png";
                if (sdl.saveScreenshot(path)) engine::Log::info("screenshot " + path);
            } else if (k == engine::KeyAction::DebugOverlay) {
                overlay.toggle();
            } else {
                keys.push_back(k);
            }
        }
        input.keys = keys;
        // Topmost first: the debug panel, then the host's modal overlay (which also takes the back key).
        overlay.consume(input);
        host.consume(input);
        for (auto k : input.keys) {
            if (k == engine::KeyAction::Back)
                back = true;
            else
                engine.pendingInput().keys.push_back(k);
        }
        if (back) {
            if (engine::ui::Button* b = findBackButton(engine)) {
                try {
                    b->onClick.invoke();
                } catch (const std::exception& ex) {
                    engine::Engine::reportException(b, "onClick", &ex);
                }
            }
        }
        for (auto& p : input.pointer) engine.pendingInput().pointer.push_back(p);
        const double now = sdl.now();
        host.advance(now);
        engine.tick(now - last);
        last = now;
        const double spent = sdl.now() - now;
        if (spent < frameBudget) std::this_thread::sleep_for(std::chrono::duration<double>(frameBudget - spent));
    }
    engine.drawPhase = drawUi;
    engine.setPlatform(nullptr);
    engine::Log::removeSink(sink);
    return 0;
}

}  // namespace

int runDesktop(const CommandLine& cl) {
    // A window nobody can see would play on forever; the demo at least leaves pictures behind.
    if (!haveDisplay() && !std::getenv("SDL_VIDEODRIVER")) return demoInstead(cl);
    bool windowed = true;
    const int status = playInWindow(cl, windowed);
    return windowed ? status : demoInstead(cl);
}

int runRendered(const Scenario& scenario, RunnerOptions options) {
    // A rendered run is about pictures: the trace still lists every sound, and no sound device is woken
    // (probing one costs a tenth of a second and fills standard error on machines without one).
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::sdl::SdlPlatform sdl(sdlOptions(true, options.contentRoot));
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
    if (!parseScenario(cl.content + "/demo.scn", s, error)) {
        std::cerr << error << "\n";
        return 2;
    }
    RunnerOptions ro;
    ro.contentRoot = cl.content;
    ro.dataDir = cl.dataDir;
    ro.seed = cl.seed;
    ro.screenshotDir = cl.screenshotDir.empty() ? "screenshots" : cl.screenshotDir;
    return runRendered(s, ro);
}

}  // namespace app
