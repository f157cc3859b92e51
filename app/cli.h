// The command line: which mode to run (desktop window, scenario, demo, check) and its settings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct CommandLine {
    std::string scene;
    bool editor = false;
    std::string store = "VIVO";
    std::string dataDir;
    std::optional<uint32_t> seed;
    bool headless = false;
    std::string script;
    bool render = false;
    bool demo = false;
    std::string screenshotDir;
    bool check = false;
};

// False with an error line for an unknown option or a missing value.
bool parseCommandLine(int argc, char** argv, CommandLine& out, std::string& error);
int runMain(const CommandLine& cl);
// Validates every scene of the build list and every animation controller; 0 when all load.
int runCheck(const std::string& contentRoot);

}  // namespace app
