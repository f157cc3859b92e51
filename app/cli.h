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
    // The content folder: given with --content, else found by runMain (next to the player, where an install
    // puts it, or the source tree's for a player in its build folder).
    std::string content;
    std::optional<uint32_t> seed;
    bool headless = false;
    std::string script;
    bool render = false;
    bool demo = false;
    std::string screenshotDir;
    bool check = false;
    // The desktop's pretend interstitial, native and splash cards come up over the game (by default each is
    // only a short note in a corner: no ad network exists there to show one).
    bool showAds = false;
    // The desktop session written as a scenario that replays it, and its trace as the runner prints it.
    std::string record;
    std::string trace;
    bool help = false;
};

// What `mythquiz --help` prints: every option, one a line.
const char* usageText();

// False with an error line for an unknown option or a missing value.
bool parseCommandLine(int argc, char** argv, CommandLine& out, std::string& error);
int runMain(CommandLine cl);
// Plays cl.script on the virtual clock, headless or (with cl.render) through the offscreen renderer.
int runScript(const CommandLine& cl);
// The demo: content/demo.scn through the offscreen renderer, screenshots in --screenshots or ./screenshots.
int runDemo(CommandLine cl);
std::string demoScreenshotDir(const CommandLine& cl);
// Validates every scene of the build list and every animation controller, and finds what a template left in
// the texts a player sees (visible_text_check.h); 0 when all load and no text holds such a leftover.
int runCheck(const std::string& contentRoot);

}  // namespace app
