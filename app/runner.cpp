#include "app/runner.h"

#include <filesystem>

#include "app/commands.h"
#include "app/run.h"
#include "engine/random/random.h"
#include "game/ads/host_activity.h"

namespace app {

ScenarioRun::ScenarioRun(const Scenario& scenario, const RunnerOptions& options, std::ostream& out)
    : scenario_(scenario), options_(options), trace_(out), host_(game::hostActivity()) {
    host_.setPretendVideo(false);
    // Fixtures and banks named by the scenario sit beside it; made absolute here, they read as files of their
    // own rather than as paths inside the game's content, whatever folder the run was started from.
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::path(scenario.path).parent_path();
    const std::filesystem::path absolute = std::filesystem::absolute(dir.empty() ? "." : dir, ec);
    baseDir_ = (ec ? dir : absolute.lexically_normal()).string();
    // A push, not an assignment of ".": GCC 12 at -O3 takes that for a copy between overlapping buffers (a
    // false -Wrestrict that fails a Release build with warnings as errors).
    if (baseDir_.empty()) baseDir_.push_back('.');
    trace_.plan(traceLookouts(scenario));
    engine::Random::reset();
    if (options.seed) engine::Random::seed(*options.seed);
}

int ScenarioRun::run() {
    size_t i = 0;
    for (; i < scenario_.lines.size() && !quit_; ++i) {
        line_ = &scenario_.lines[i];
        trace_.reach(i);
        runLine(*this, *line_);
    }
    // Nothing can run once the game has left; a script that goes on expected it to stay, and must not pass
    // on checks that never ran.
    if (gameLeft_ && i < scenario_.lines.size()) {
        line_ = &scenario_.lines[i];
        fail("the game has left; this line and the ones after it cannot run");
    }
    // A file of set-up lines only still starts the game, so its start-up is traced.
    if (!started() && !quit_) start();
    return status_;
}

std::string ScenarioRun::relative(const std::string& path) const {
    return (std::filesystem::path(baseDir_) / path).string();
}

void ScenarioRun::emit(std::string_view kind, std::string_view text) {
    trace_.write(engine_ ? engine_->time().frameCount() : lastFrame_, realNow_, kind, text);
}

void ScenarioRun::fail(const std::string& why) {
    emit("fail", "line " + std::to_string(line_->number) + ": " + why);
    status_ = 1;
}

int runScenario(const Scenario& scenario, const RunnerOptions& options, std::ostream& trace) {
    ScenarioRun run(scenario, options, trace);
    return run.run();
}

}  // namespace app
