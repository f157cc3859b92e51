// The desktop player and the rendered runs (scenario through the real renderer, the demo), on SDL2.
#pragma once

#include "app/cli.h"
#include "app/runner.h"

namespace app {

int runDesktop(const CommandLine& cl);
int runRendered(const Scenario& scenario, RunnerOptions options);
int runDemo(const CommandLine& cl);

}  // namespace app
