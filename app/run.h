// One scenario run as its commands see it: the set-up gathered before the world starts, the world itself
// (built at the first command that needs it: run_world.cpp), the trace, the addresses and the exit status.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/address.h"
#include "app/player.h"
#include "app/runner.h"
#include "app/scenario.h"
#include "app/simulated_host.h"
#include "app/temp_folder.h"
#include "app/trace.h"
#include "engine/core/engine.h"
#include "engine/host/host_bridge.h"
#include "platform/headless/headless_platform.h"

namespace app {

// What the set-up commands gather before the world exists.
struct StartSetUp {
    std::string scene;      // empty: the build list's first scene
    std::string fixture;    // a scene file added after the build list
    std::string streaming;  // the packaged-assets folder; empty: the content's own
    std::string resources;  // the text resources' folder; empty: the content's own
    engine::RuntimePlatform platform = engine::RuntimePlatform::AndroidDevice;
    // In order; no value: clear the store.
    std::vector<std::pair<std::string, std::optional<int>>> prefs;
    int startLine = 0;  // the `start` line's number, for its fail line
    // `host cards`: the host brings up its pretend ad cards over the game and holds it while one is up.
    bool hostCards = false;
};

class ScenarioRun {
public:
    ScenarioRun(const Scenario& scenario, const RunnerOptions& options, std::ostream& out);
    ~ScenarioRun();
    ScenarioRun(const ScenarioRun&) = delete;
    ScenarioRun& operator=(const ScenarioRun&) = delete;

    // Runs every line; returns the exit status (0 when every expect held).
    int run();

    const ScenarioLine& line() const { return *line_; }
    const RunnerOptions& options() const { return options_; }
    // A path written in the scenario, relative to its folder.
    std::string relative(const std::string& path) const;

    void emit(std::string_view kind, std::string_view text);
    // A `fail` line for the line being run; the run will exit 1.
    void fail(const std::string& why);

    bool started() const { return engine_ != nullptr; }
    // Builds the world from the set-up gathered so far and loads the first scene; false when it cannot
    // (also once the run was told to quit).
    bool start();
    // One frame of 1/fps seconds of real time, through the player.
    void frame() { frame(1.0 / fps); }
    // One frame of that many seconds of real time (`step`).
    void frame(double seconds);
    // The platform told the player to quit (an interrupted rendered run), or the game left on its own: the
    // world is gone.
    bool quit() const { return quit_; }

    engine::Engine& engine() { return *engine_; }
    SimulatedHost& host() { return host_; }
    Player& player() { return player_; }
    // Puts the host's cards on screen from now on (`host cards`).
    void showHostCards();
    AddressEvaluator& addresses() { return *addresses_; }
    Trace& trace() { return trace_; }

    StartSetUp setUp;
    double fps = 60;

private:
    void connectTrace();

    const Scenario& scenario_;
    RunnerOptions options_;
    std::string baseDir_;
    const ScenarioLine* line_ = nullptr;
    int status_ = 0;

    Trace trace_;
    std::optional<TempFolder> tempFolder_;
    platform::headless::HeadlessPlatform headless_;
    // Scripted as the language says (fields, throwing methods, the answer to a rewarded video, no video on
    // screen); its ad cards come up only after `host cards`.
    SimulatedHost host_;
    Player player_;
    engine::Engine* engine_ = nullptr;  // the player's, from its init to the end of the run or a quit
    std::unique_ptr<AddressEvaluator> addresses_;
    int sink_ = -1;
    double realNow_ = 0;
    bool quit_ = false;
    bool gameLeft_ = false;   // the quit was the game's own
    uint64_t lastFrame_ = 0;  // of the last frame that ran, for lines written after a quit
};

}  // namespace app
