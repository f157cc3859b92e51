#include "app/desktop.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "app/debug_overlay.h"
#include "app/desktop_session.h"
#include "app/player.h"
#include "app/simulated_host.h"
#include "app/world.h"
#include "engine/assets/assets.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "game/ads/host_activity.h"
#include "game/ads/host_api.h"
#include "platform/posix/file_store.h"
#include "platform/sdl/sdl_platform.h"

namespace app {

namespace {

// Pictures, labels and frames are large blocks that come and go with the screens. Left to itself glibc
// raises its threshold for mapping such blocks to the largest one freed so far, after which they come from
// the heap and, freed among smaller ones, are never given back: the player then kept some 10 MB it no
// longer used. A fixed threshold maps each of them and returns it when it is freed.
void keepLargeBlocksMapped() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

platform::sdl::SdlOptions sdlOptions(bool offscreen, const std::string& content) {
    keepLargeBlocksMapped();
    platform::sdl::SdlOptions o;
    o.fontPath = content + "/fonts/mythquiz.ttf";
    o.offscreen = offscreen;
    o.orientation = engine::ScreenOrientation::Portrait;
    o.onError = [](const std::string& t) { engine::Log::error(t); };
    o.onWarning = [](const std::string& t) { engine::Log::warn(t); };
    return o;
}

bool haveDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

int demoInstead(const CommandLine& cl) {
    std::cerr << "mythquiz: no display to open a window on; playing the demo offscreen, screenshots in "
              << demoScreenshotDir(cl) << "\n";
    return runDemo(cl);
}

// False in `windowed` when SDL could only draw offscreen (a stale DISPLAY): nothing was played then.
int playInWindow(const CommandLine& cl, bool& windowed) {
    windowed = true;
    const int sink = engine::Log::addSink([](engine::LogLevel level, const std::string& text) {
        std::cerr << engine::logLevelName(level) << ": " << text << "\n";
    });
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
    DesktopSession session(cl, sdl, sdl.now());
    std::string error;
    if (!session.init(error)) {
        engine::Log::removeSink(sink);
        std::cerr << "mythquiz: " << error << "\n";
        return 1;
    }
    // Without vsync (software renderers, virtual displays) the loop would spin; a phone shows 60 frames.
    const double frameBudget = 1.0 / 60;
    while (session.running()) {
        const double now = sdl.now();
        session.frame(now);
        const double spent = sdl.now() - now;
        if (spent < frameBudget) std::this_thread::sleep_for(std::chrono::duration<double>(frameBudget - spent));
    }
    session.finish();
    engine::Log::removeSink(sink);
    return 0;
}

}  // namespace

DesktopPlayer::DesktopPlayer(PlayerOptions options, const std::string& storeName, bool showAds)
    : options_(std::move(options)), host_(game::hostActivity()) {
    host_.setField(host_api::kPlatformNameField, storeName);
    host_.setShowAds(showAds);
    options_.host = &host_;
}

bool DesktopPlayer::init(std::string& error) {
    debug_.reset();
    if (!player_.init(options_, error)) return false;
    engine::Engine& engine = *player_.engine();
    useGameArt(host_, engine.assets());
    // From the bottom up: the host's modal overlay, then the debug panel over everything.
    debug_ = std::make_unique<DebugOverlay>(engine, &host_);
    player_.addOverlay(host_);
    if (recorder_) player_.addOverlay(*recorder_);
    player_.addOverlay(*debug_);
    return true;
}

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
    // SDL falls back to another renderer without a word when the one named cannot start.
    if (const char* asked = std::getenv("SDL_RENDER_DRIVER"); asked && *asked && sdl.rendererName() != asked)
        std::cerr << "mythquiz: SDL_RENDER_DRIVER asks for " << asked << ", but SDL draws with " << sdl.rendererName()
                  << "\n";
    options.renderPlatform = &sdl;
    return runScenario(scenario, options, std::cout);
}

}  // namespace app
