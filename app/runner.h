// The scenario runner: plays a scenario against the real game on a virtual clock and writes the trace
// (frame, real seconds, kind, text; tab-separated) to an output stream.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/scenario.h"
#include "engine/core/platform.h"

namespace app {

struct RunnerOptions {
    std::string dataDir;  // empty: a fresh temporary folder, removed afterwards
    std::optional<uint32_t> seed;
    std::string screenshotDir;
    // The platform to draw through (the real renderer for --render / --demo); null: headless.
    engine::Platform* renderPlatform = nullptr;
    std::string contentRoot;  // empty: the project's content folder
};

// Runs the scenario; returns the process exit status: 0 when every expect held, 1 otherwise.
int runScenario(const Scenario& scenario, const RunnerOptions& options, std::ostream& trace);

}  // namespace app
