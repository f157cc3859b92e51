// The time from a tap on a speaker button to the first sample of its reading handed to the mixer, on the
// desktop: espeak-ng synthesising a twenty-character statement on the reading's worker thread, the samples
// turned to the mixer's format and started on its channel (SDL's dummy audio driver). What the mixer's own
// buffer adds on top (1024 frames at 44.1 kHz, 23 ms) is the same for every sound of the game.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_speech.h"

namespace {

// Twenty characters, as long as the duels' statements run.
const std::string kStatement = "鲸鱼是生活在大海里的哺乳动物，用肺呼吸。";

void BM_TapToFirstSample(benchmark::State& state) {
    platform::sdl::SdlOptions opt;
    opt.offscreen = true;
    opt.vsync = false;
    platform::sdl::SdlPlatform sdl(opt);
    auto& speech = sdl.speech();
    for (int i = 0; i < 5000 && !sdl.canSpeak("zh-CN"); ++i) speech.waitStarted(1, 0.001);
    if (!sdl.canSpeak("zh-CN") || !sdl.audioAvailable()) {
        state.SkipWithError("no speech engine or no mixer");
        return;
    }
    uint64_t readings = 0;
    double worst = 0, total = 0;
    for (auto _ : state) {
        sdl.speak(kStatement, "zh-CN");
        if (!speech.waitStarted(++readings, 10)) {
            state.SkipWithError("the reading never started");
            return;
        }
        const double s = speech.started().seconds;
        total += s;
        worst = std::max(worst, s);
        state.SetIterationTime(s);
    }
    sdl.stopSpeaking();
    state.counters["mean_ms"] = 1000 * total / static_cast<double>(readings);
    state.counters["worst_ms"] = 1000 * worst;
    state.counters["floor_ms"] = 100;  // the goal: well within a tap's patience
    state.counters["audio_s"] = static_cast<double>(speech.started().samples) / speech.started().rate;
}
BENCHMARK(BM_TapToFirstSample)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
