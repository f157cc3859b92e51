// Whole scenario runs: the input is a scenario, read as the runner reads it and played against the real
// game from the runner's own folder of fixtures, its trace thrown away. Only the length of a run is bounded:
// one whose frames, waits or frame rate are addresses, or that would play more than a few thousand frames,
// is left out (a scenario may ask for a year of play, which is no fault).
#include <cmath>
#include <ostream>
#include <streambuf>

#include "app/commands.h"
#include "app/runner.h"
#include "app/scenario.h"
#include "tests/fuzz/fuzz.h"

namespace {

constexpr double kMostFrames = 3000;

// The frames the scenario plays; none when that depends on values known only as it runs.
std::optional<double> framesPlayed(const app::Scenario& scenario) {
    double fps = 60, frames = 0;
    for (const app::ScenarioLine& line : scenario.lines) {
        const bool timed = line.command == "frames" || line.command == "wait" || line.command == "fps";
        if (!timed) {
            // Every other command that advances the clock runs one frame.
            frames += line.command == "click" || line.command == "send";
            continue;
        }
        if (line.args.empty() || app::isDeferred(line.args[0])) return std::nullopt;
        const double n = std::strtod(line.args[0].c_str(), nullptr);
        if (line.command == "fps")
            fps = n;
        else
            frames += line.command == "frames" ? std::round(n) : std::ceil(n * fps);
        if (!(frames <= kMostFrames)) return std::nullopt;
    }
    return frames;
}

struct Discard : std::streambuf {
    int overflow(int c) override { return c; }
};

}  // namespace

MYTHQUIZ_FUZZ_TARGET(scenario_run) {
    app::Scenario scenario;
    std::string error;
    if (!app::parseScenarioText(fuzz::text(data, size), MYTHQUIZ_SOURCE_DIR "/tests/scenarios/runner/fuzz.scn",
                                scenario, error))
        return 0;
    if (!framesPlayed(scenario)) return 0;
    Discard discard;
    std::ostream trace(&discard);
    app::RunnerOptions options;
    options.seed = 1;
    const int status = app::runScenario(scenario, options, trace);
    FUZZ_CHECK(status == 0 || status == 1);
    return 0;
}
