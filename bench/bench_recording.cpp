// How large a recording grows: ten minutes of the picture quiz in the SDL player (offscreen), a tap every two
// seconds (a right answer, then a wrong one every third; a restart at each end), on a clock as uneven as a
// real one, recorded with --record and traced with --trace.
//   recording/ten_minutes   counters: bytes and lines of the recording, frames, lines of the trace
#include <benchmark/benchmark.h>

#include <string>

#include "app/temp_folder.h"
#include "tests/recording/window.h"

namespace {

void tenMinutes(benchmark::State& state) {
    size_t bytes = 0, lines = 0, traceLines = 0;
    for (auto _ : state) {
        app::TempFolder dir("mythquiz-bench-recording-");
        app::CommandLine cl;
        cl.content = MYTHQUIZ_SOURCE_DIR "/content";
        cl.dataDir = dir.path() + "/data";
        cl.scene = "Game1";
        cl.record = dir.path() + "/session.scn";
        cl.trace = dir.path() + "/session.trace";
        {
            recording::Window w(cl);
            std::string error;
            if (!w.start(error)) return state.SkipWithError(error.c_str());
            for (int i = 0; i < 300 && w.running(); ++i) {
                if (w.shown("@AIGameManager.endingPanel"))
                    w.tap("@AIGameManager.restarBtn");
                else
                    w.tap(i % 3 ? "@AIGameManager.optionButtons[@AIGameManager.currentQuestionIndex]"
                                : "@AIGameManager.optionButtons[@AIGameManager.currentQuestionIndex+1]");
                w.wait(2 - 3.0 / 60);  // the tap's own three frames and the rest of two seconds
            }
            w.finish();
        }
        const std::string text = recording::readAll(cl.record);
        bytes = text.size();
        lines = recording::linesOf(text).size();
        traceLines = recording::linesOf(recording::readAll(cl.trace)).size();
    }
    state.counters["bytes"] = double(bytes);
    state.counters["lines"] = double(lines);
    state.counters["trace_lines"] = double(traceLines);
}

}  // namespace

BENCHMARK(tenMinutes)->Name("recording/ten_minutes")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
