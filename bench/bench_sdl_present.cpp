// What the SDL backend costs on top of SDL itself.
//   present/scene   a quiz screen of about 150 commands (background, sprites, 30 labels) through SdlPlatform,
//                   a little different every frame (one label's colour), as a moving screen is
//   present/same    the same screen again and again, as a still screen is
//   present/empty   a bare SDL loop on the same driver and window size that only clears and presents
//   startup/*       SdlPlatform from nothing to its first presented frame, beside a bare SDL window
// Both sides use the same video driver: the offscreen one without a DISPLAY (or with --offscreen),
// otherwise a real window; vsync is off so the numbers are the work, not the monitor.
// After the runs the ratios scene/empty are printed.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "bench/sdl_bench.h"

#include <memory>
#include <string>

#include "platform/sdl/sample_frame.h"
#include "platform/sdl/sdl_platform.h"

namespace {

using bench::Clock;
using bench::gOffscreen;
using bench::Measured;

platform::sdl::SdlOptions options() {
    platform::sdl::SdlOptions o;
    o.orientation = engine::ScreenOrientation::Portrait;
    o.fontPath = MYTHQUIZ_SDL_FONT;
    o.offscreen = gOffscreen;
    o.vsync = false;
    o.onWarning = [](const std::string&) {};
    return o;
}

engine::render::DrawList sceneFrame() {
    platform::sdl::SampleFrameOptions f;
    f.portrait = true;
    f.contentRoot = std::string(MYTHQUIZ_REPO_ROOT) + "/content";
    f.extraLabels = 22;    // 30 labels in all
    f.extraSprites = 107;  // 150 commands in all
    return platform::sdl::makeSampleFrame(f);
}

void report(benchmark::State& state, const std::string& key, const Measured& m) {
    bench::record(key, m);
    state.counters["fps"] = m.wall > 0 ? 1.0 / m.wall : 0;
    state.counters["cpu_ms_per_frame"] = m.cpu * 1000.0;
}

void presentScene(benchmark::State& state, bool moving) {
    platform::sdl::SdlPlatform sdl(options());
    engine::render::DrawList list = sceneFrame();
    state.SetLabel(sdl.videoDriver() + "/" + sdl.rendererName() + ", " + std::to_string(list.commands.size()) +
                   " commands");
    sdl.present(list);  // the first frame loads the pictures and rasterises the labels
    // A label whose colour changes is tinted, never rasterised again: a moving frame at the backend's cost.
    engine::render::DrawCommand* blinking = nullptr;
    for (auto& c : list.commands)
        if (c.kind == engine::render::DrawKind::Text) blinking = &c;
    Clock clock;
    uint64_t n = 0;
    for (auto _ : state) {
        engine::InputFrame in;
        sdl.poll(in);
        if (moving && blinking) blinking->color.a = (++n % 2) ? 0.9f : 1.0f;
        sdl.present(list);
    }
    report(state, moving ? "present/scene" : "present/same", clock.per(static_cast<double>(state.iterations())));
}

void presentEmpty(benchmark::State& state) {
    bench::BareWindow bare(true, gOffscreen);
    if (!bare.renderer) {
        state.SkipWithError("no SDL renderer");
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(bare.renderer, &info);
    state.SetLabel(std::string(SDL_GetCurrentVideoDriver()) + "/" + (info.name ? info.name : "?"));
    bare.frame();
    Clock clock;
    for (auto _ : state) bare.frame();
    report(state, "present/empty", clock.per(static_cast<double>(state.iterations())));
}

void startupToFirstFrame(benchmark::State& state) {
    const engine::render::DrawList list = sceneFrame();
    Measured sum;
    for (auto _ : state) {
        const Clock clock;
        auto sdl = std::make_unique<platform::sdl::SdlPlatform>(options());
        sdl->present(list);
        const Measured m = clock.per(1);
        sum.wall += m.wall;
        sum.cpu += m.cpu;
        state.PauseTiming();
        sdl.reset();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    bench::record("startup/sdl_platform", Measured{sum.wall / n, sum.cpu / n, 0});
    state.counters["startup_ms"] = sum.wall / n * 1000.0;
}

void bareStartup(benchmark::State& state) {
    const Measured m = bench::bareStartup(state);
    bench::record("startup/bare", m);
    state.counters["startup_ms"] = m.wall * 1000.0;
}

}  // namespace

BENCHMARK_CAPTURE(presentScene, moving, true)->Name("present/scene")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(presentScene, same, false)->Name("present/same")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(presentEmpty)->Name("present/empty")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(startupToFirstFrame)->Name("startup/sdl_platform_first_frame")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(bareStartup)->Name("startup/bare_sdl_window")->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    using bench::kMillis;
    return bench::main(
        argc, argv,
        {
            {"present a moving 150-command screen (CPU)", "present/scene/cpu", "present/empty/cpu", kMillis},
            {"present the same screen again (CPU)", "present/same/cpu", "present/empty/cpu", kMillis},
            {"SdlPlatform start-up to its first frame", "startup/sdl_platform/wall", "startup/bare/wall", kMillis},
        });
}
