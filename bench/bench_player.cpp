// What the whole player costs beside SDL itself: the desktop's own player (app::DesktopPlayer: the simulated
// host and the debug panel as overlays, input polled and layered, one engine frame, the SDL backend drawing
// a real scene), against a bare SDL loop that only clears and presents.
//   player/<Scene>               a scene started by Player::init (the duels' games started, the name quiz's
//                                3-2-1 over), one Player::frame per iteration at 60 fps of virtual time
//   player/still                 a screen on which nothing moves (the tug-of-war duel's starter panel)
//   empty/landscape, portrait    the bare loop on the same driver and window size
//   startup/player_first_frame   SdlPlatform + engine + world + the first scene to its first presented frame,
//                                with the dummy audio driver; ..._machine_audio the same with the machine's
//   startup/bare_sdl_window      SDL_Init, a window and a renderer to their first presented frame
// Both sides use the same video driver (offscreen without a DISPLAY, or with --offscreen); vsync is off.
// Each frame benchmark also counts how many of 120 frames drew something other than the frame before.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/desktop.h"
#include "bench/sdl_bench.h"
#include "engine/core/engine.h"
#include "engine/random/random.h"
#include "engine/serial/fields.h"
#include "game/menu/game_table.h"
#include "platform/sdl/sdl_platform.h"

namespace {

using bench::Clock;
using bench::gOffscreen;
using bench::Measured;

void report(benchmark::State& state, const std::string& key, const Measured& m) {
    bench::record(key, m);
    state.counters["fps"] = m.wall > 0 ? 1.0 / m.wall : 0;
    state.counters["cpu_ms_per_frame"] = m.cpu * 1000.0;
    state.counters["process_cpu_ms_per_frame"] = m.processCpu * 1000.0;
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

// Calls a bindable method without arguments on the first live component of that type, as a scene's
// button would.
void callOn(engine::Engine& e, const char* type, const char* method) {
    engine::Component* c = e.findComponent(type);
    if (!c) return;
    engine::serial::Fields f = engine::serial::reflect(*c);
    std::string error;
    if (const auto* m = f.findMethod(method, 0)) m->invoke({}, nullptr, error);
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
    engine::Engine& engine() { return *desktop->player().engine(); }
};

// Of the next n frames, how many drew something other than the frame before.
int changedFrames(Player& p, int n) {
    int changed = 0;
    engine::render::DrawList last = p.engine().lastDrawList();
    for (int i = 0; i < n; ++i) {
        p.frame();
        if (!(p.engine().lastDrawList() == last)) ++changed;
        last = p.engine().lastDrawList();
    }
    return changed;
}

void playerFrame(benchmark::State& state, std::string scene, std::string start, bool portrait, std::string key) {
    Player p(scene, portrait);
    if (!p.ok) {
        state.SkipWithError("the player could not start");
        return;
    }
    if (!start.empty()) callOn(p.engine(), start.c_str(), "initGame");
    // Pictures loaded, labels rasterised, the sizes that stay scaled once, the name quiz's 3-2-1 over.
    for (int i = 0; i < 240; ++i) p.frame();
    state.counters["changed_of_120"] = changedFrames(p, 120);
    state.SetLabel(p.sdl.videoDriver() + "/" + p.sdl.rendererName() + ", " +
                   std::to_string(p.engine().lastDrawList().commands.size()) + " commands");
    Clock clock;
    for (auto _ : state) p.frame();
    report(state, key, clock.per(static_cast<double>(state.iterations())));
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
    report(state, portrait ? "empty/portrait" : "empty/landscape", clock.per(static_cast<double>(state.iterations())));
}

// The machine's audio (machineAudio: SDL_AUDIODRIVER unset, as the game is shipped) or the dummy driver; the
// device opens beside the first frame, so the two should differ by little.
void startupPlayer(benchmark::State& state, bool machineAudio) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = driver ? driver : "";
    if (machineAudio)
        unsetenv("SDL_AUDIODRIVER");
    else
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    Measured sum;
    for (auto _ : state) {
        const Clock clock;
        auto p = std::make_unique<Player>("Init", true);
        p->frame();
        const Measured m = clock.per(1);
        sum.wall += m.wall;
        sum.cpu += m.cpu;
        state.PauseTiming();
        p.reset();
        state.ResumeTiming();
    }
    if (driver)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    const double n = static_cast<double>(state.iterations());
    bench::record(machineAudio ? "startup/player_machine_audio" : "startup/player",
                  Measured{sum.wall / n, sum.cpu / n, 0});
    state.counters["startup_ms"] = sum.wall / n * 1000.0;
}

void startupBare(benchmark::State& state) {
    const Measured m = bench::bareStartup(state);
    bench::record("startup/bare", m);
    state.counters["startup_ms"] = m.wall * 1000.0;
}

}  // namespace

// The menu and every game of the games table, each in its own orientation.
void registerPerScreen() {
    const auto add = [](std::string scene, std::string manager, bool portrait) {
        benchmark::RegisterBenchmark(
            ("player/" + scene).c_str(),
            [=](benchmark::State& st) { playerFrame(st, scene, manager, portrait, "player/" + scene); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    };
    add("Init", "", true);
    for (const game::GameEntry& g : game::kGames)
        add(std::string(g.scene), g.starterPanel ? std::string(g.manager) : std::string(),
            g.orientation == engine::ScreenOrientation::Portrait);
}
BENCHMARK_CAPTURE(playerFrame, still, "Game4", "", true, "player/still")
    ->Name("player/still")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(emptyLoop, landscape, false)->Name("empty/landscape")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(emptyLoop, portrait, true)->Name("empty/portrait")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(startupPlayer, dummy, false)
    ->Name("startup/player_first_frame")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(startupPlayer, machine_audio, true)
    ->Name("startup/player_first_frame_machine_audio")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(startupBare)->Name("startup/bare_sdl_window")->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    using bench::kMillis;
    registerPerScreen();
    return bench::main(
        argc, argv,
        {
            {"SDL player frame, menu (CPU)", "player/Init/cpu", "empty/portrait/cpu", kMillis},
            {"SDL player frame, picture quiz (CPU)", "player/Game1/cpu", "empty/landscape/cpu", kMillis},
            {"SDL player frame, name quiz (CPU)", "player/Game2/cpu", "empty/landscape/cpu", kMillis},
            {"SDL player frame, true/false duel (CPU)", "player/Game3/cpu", "empty/portrait/cpu", kMillis},
            {"SDL player frame, tug-of-war duel (CPU)", "player/Game4/cpu", "empty/portrait/cpu", kMillis},
            {"SDL player frame, a still screen (CPU)", "player/still/cpu", "empty/portrait/cpu", kMillis},
            {"SDL player start-up to the first frame", "startup/player/wall", "startup/bare/wall", kMillis},
            {"the same with the machine's audio", "startup/player_machine_audio/wall", "startup/player/wall", kMillis},
        });
}
