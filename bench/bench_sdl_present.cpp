// What the SDL backend costs on top of SDL itself.
//   present/scene   a quiz screen of about 150 commands (background, sprites, 30 labels) through SdlPlatform
//   present/empty   a bare SDL loop on the same driver and window size that only clears and presents
//   startup/*       SdlPlatform from nothing to its first presented frame, beside a bare SDL window
// Both sides use the same video driver: the offscreen one without a DISPLAY (or with --offscreen),
// otherwise a real window; vsync is off so the numbers are the work, not the monitor.
// After the runs the ratios scene/empty are printed.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "bench/sdl_bench.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "platform/sdl/sample_frame.h"
#include "platform/sdl/sdl_platform.h"

namespace {

using bench::Clock;
using bench::gOffscreen;
using bench::Measured;

Measured gScene, gEmpty, gStartup, gBareStartup;

using bench::noDisplay;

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

void report(benchmark::State& state, Measured m) {
    state.counters["fps"] = m.wallPerFrame > 0 ? 1.0 / m.wallPerFrame : 0;
    state.counters["cpu_ms_per_frame"] = m.cpuPerFrame * 1000.0;
}

void presentScene(benchmark::State& state) {
    platform::sdl::SdlPlatform sdl(options());
    const engine::render::DrawList list = sceneFrame();
    state.SetLabel(sdl.videoDriver() + "/" + sdl.rendererName() + ", " + std::to_string(list.commands.size()) +
                   " commands");
    sdl.present(list);  // the first frame loads the pictures and rasterises the labels
    Clock clock;
    for (auto _ : state) {
        engine::InputFrame in;
        sdl.poll(in);
        sdl.present(list);
    }
    gScene = clock.per(state.iterations());
    report(state, gScene);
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
    gEmpty = clock.per(state.iterations());
    report(state, gEmpty);
}

void startupToFirstFrame(benchmark::State& state) {
    const engine::render::DrawList list = sceneFrame();
    double wall = 0, cpu = 0;
    for (auto _ : state) {
        const Clock clock;
        auto sdl = std::make_unique<platform::sdl::SdlPlatform>(options());
        sdl->present(list);
        const Measured m = clock.per(1);
        wall += m.wallPerFrame;
        cpu += m.cpuPerFrame;
        state.PauseTiming();
        sdl.reset();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    gStartup = {wall / n, cpu / n, 0};
    state.counters["startup_ms"] = gStartup.wallPerFrame * 1000.0;
}

void bareStartup(benchmark::State& state) {
    gBareStartup = bench::bareStartup(state);
    state.counters["startup_ms"] = gBareStartup.wallPerFrame * 1000.0;
}

}  // namespace

BENCHMARK(presentScene)->Name("present/scene")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(presentEmpty)->Name("present/empty")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(startupToFirstFrame)->Name("startup/sdl_platform_first_frame")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(bareStartup)->Name("startup/bare_sdl_window")->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    if (!bench::runBenchmarks(argc, argv)) return 1;
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    if (gScene.wallPerFrame > 0 && gEmpty.wallPerFrame > 0)
        std::printf("present: scene %.0f fps, empty %.0f fps; time per frame scene/empty %.2fx, CPU %.2fx\n",
                    1.0 / gScene.wallPerFrame, 1.0 / gEmpty.wallPerFrame,
                    ratio(gScene.wallPerFrame, gEmpty.wallPerFrame), ratio(gScene.cpuPerFrame, gEmpty.cpuPerFrame));
    if (gStartup.wallPerFrame > 0 && gBareStartup.wallPerFrame > 0)
        std::printf("start-up to first frame: sdl platform %.1f ms, bare window %.1f ms (%.2fx)\n",
                    gStartup.wallPerFrame * 1000.0, gBareStartup.wallPerFrame * 1000.0,
                    ratio(gStartup.wallPerFrame, gBareStartup.wallPerFrame));
    return 0;
}
