// What the whole player costs beside SDL itself: the desktop's own player (app::DesktopPlayer: the simulated
// host and the debug panel as overlays, input polled and layered, one engine frame, the SDL backend drawing
// a real scene), against a bare SDL loop that only clears and presents.
//   player/Game1, player/Game3   a scene started by Player::init, one Player::frame per iteration at 60 fps
//   empty/landscape, empty/portrait   the bare loop on the same driver and window size
//   startup/player_first_frame   SdlPlatform + engine + world + the first scene to its first presented frame
//   startup/bare_sdl_window      SDL_Init, a window and a renderer to their first presented frame
// Both sides use the same video driver (offscreen without a DISPLAY, or with --offscreen); vsync is off.
// After the runs the ratios are printed.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include "bench/sdl_bench.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <string>

#include "app/desktop.h"
#include "engine/core/engine.h"
#include "engine/random/random.h"
#include "platform/sdl/sdl_platform.h"

namespace {

using bench::Clock;
using bench::gOffscreen;
using bench::Measured;

std::map<std::string, Measured> gResults;

using bench::noDisplay;

void report(benchmark::State& state, const std::string& key, Measured m) {
    gResults[key] = m;
    state.counters["fps"] = m.wallPerFrame > 0 ? 1.0 / m.wallPerFrame : 0;
    state.counters["cpu_ms_per_frame"] = m.cpuPerFrame * 1000.0;
    state.counters["process_cpu_ms_per_frame"] = m.processCpuPerFrame * 1000.0;
}

platform::sdl::SdlOptions sdlOptions(bool portrait) {
    platform::sdl::SdlOptions o;
    o.orientation = portrait ? engine::ScreenOrientation::Portrait : engine::ScreenOrientation::LandscapeLeft;
    o.fontPath = MYTHQUIZ_SOURCE_DIR "/content/fonts/mythquiz.ttf";
    o.offscreen = gOffscreen;
    o.vsync = false;
    o.onWarning = [](const std::string&) {};
    return o;
}

// The desktop's player on a window of the benchmark's own; frames at a steady 60 fps of virtual time, so that
// every run does the same work.
struct Player {
    platform::sdl::SdlPlatform sdl;
    std::unique_ptr<app::DesktopPlayer> desktop;
    double now = 0;
    bool ok = false;

    Player(const std::string& scene, bool portrait) : sdl(sdlOptions(portrait)) {
        if (!sdl.ok()) return;
        engine::Random::seed(7);
        app::PlayerOptions po;
        po.platform = &sdl;
        po.scene = scene;  // an in-memory store: nothing is written while measuring
        desktop = std::make_unique<app::DesktopPlayer>(po, "VIVO");
        std::string error;
        ok = desktop->init(error);
    }
    void frame() {
        now += 1.0 / 60;
        desktop->frame(now);
    }
    const engine::Engine& engine() { return *desktop->player().engine(); }
};

void playerFrame(benchmark::State& state, const char* scene, bool portrait) {
    Player p(scene, portrait);
    if (!p.ok) {
        state.SkipWithError("the player could not start");
        return;
    }
    // A few frames first: pictures loaded, labels rasterised, the sizes that stay scaled once.
    for (int i = 0; i < 5; ++i) p.frame();
    state.SetLabel(p.sdl.videoDriver() + "/" + p.sdl.rendererName() + ", " +
                   std::to_string(p.engine().lastDrawList().commands.size()) + " commands");
    Clock clock;
    for (auto _ : state) p.frame();
    report(state, std::string("player/") + scene, clock.per(state.iterations()));
}

void emptyLoop(benchmark::State& state, bool portrait) {
    bench::BareWindow bare(portrait, gOffscreen);
    if (!bare.renderer) {
        state.SkipWithError("no SDL renderer");
        return;
    }
    bare.frame();
    Clock clock;
    for (auto _ : state) bare.frame();
    report(state, portrait ? "empty/portrait" : "empty/landscape", clock.per(state.iterations()));
}

void startupPlayer(benchmark::State& state) {
    double wall = 0, cpu = 0;
    for (auto _ : state) {
        const Clock clock;
        auto p = std::make_unique<Player>("Init", true);
        p->frame();
        const Measured m = clock.per(1);
        wall += m.wallPerFrame;
        cpu += m.cpuPerFrame;
        state.PauseTiming();
        p.reset();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    gResults["startup/player"] = {wall / n, cpu / n};
    state.counters["startup_ms"] = wall / n * 1000.0;
}

void startupBare(benchmark::State& state) {
    const Measured m = bench::bareStartup(state);
    gResults["startup/bare"] = m;
    state.counters["startup_ms"] = m.wallPerFrame * 1000.0;
}

}  // namespace

BENCHMARK_CAPTURE(playerFrame, Game1, "Game1", false)
    ->Name("player/Game1")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(emptyLoop, landscape, false)->Name("empty/landscape")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(playerFrame, Game3, "Game3", true)
    ->Name("player/Game3")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(emptyLoop, portrait, true)->Name("empty/portrait")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(startupPlayer)->Name("startup/player_first_frame")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(startupBare)->Name("startup/bare_sdl_window")->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    if (!bench::runBenchmarks(argc, argv)) return 1;
    auto ratio = [](const Measured& a, const Measured& b, double Measured::*field) {
        return b.*field > 0 ? a.*field / b.*field : 0.0;
    };
    auto line = [&](const char* scene, const char* empty) {
        if (!gResults.count(scene) || !gResults.count(empty)) return;
        const Measured& s = gResults[scene];
        const Measured& e = gResults[empty];
        std::printf(
            "%s: %.0f fps, %.2f ms CPU a frame (process %.2f); %s: %.0f fps, %.2f ms CPU (process %.2f); "
            "time per frame %.2fx, CPU %.2fx, process CPU %.2fx\n",
            scene, 1.0 / s.wallPerFrame, s.cpuPerFrame * 1000, s.processCpuPerFrame * 1000, empty, 1.0 / e.wallPerFrame,
            e.cpuPerFrame * 1000, e.processCpuPerFrame * 1000, ratio(s, e, &Measured::wallPerFrame),
            ratio(s, e, &Measured::cpuPerFrame), ratio(s, e, &Measured::processCpuPerFrame));
    };
    line("player/Game1", "empty/landscape");
    line("player/Game3", "empty/portrait");
    if (gResults.count("startup/player") && gResults.count("startup/bare"))
        std::printf("start-up to first frame: player %.1f ms, bare window %.1f ms (%.2fx)\n",
                    gResults["startup/player"].wallPerFrame * 1000, gResults["startup/bare"].wallPerFrame * 1000,
                    ratio(gResults["startup/player"], gResults["startup/bare"], &Measured::wallPerFrame));
    return 0;
}
