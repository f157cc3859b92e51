/*
 * Turns the program's arguments into a CommandLine and runs the one mode it asks for, giving back
 * the process's exit status. parseCommandLine fills in the settings and refuses options that do
 * not go together; runMain then resolves the content folder, which the other modes take from
 * cl.content, and hands over to the check, a scenario, the demo or the desktop player. The demo is
 * a scenario run with its settings filled in, so it goes through runScript too. Status 2 here
 * means that the run could not begin, and runCheck gives 1 for a problem it finds.
 */
#include "app/cli.h"

#include <charconv>
#include <cstdlib>
#include <iostream>

#include "app/runner.h"
#include "app/visible_text_check.h"
#include "app/world.h"
#include "engine/assets/assets.h"
#include "engine/log/log.h"
#include "platform/posix/install_layout.h"

#ifdef MYTHQUIZ_HAVE_SDL
#include "app/desktop.h"
#endif

namespace app {

// Kept by hand beside the chain of comparisons in parseCommandLine: an option added there shows up
// here only when its line is written too. The short form -h is accepted but not listed.
const char* usageText() {
    return "usage: mythquiz [options]\n"
           "  (no options)                   play in a desktop window (the device, with the simulated host)\n"
           "  --scene NAME                   start in another scene (Init, Game1 ... Game4)\n"
           "  --editor                       behave as inside the development editor\n"
           "  --store VIVO|MI|OPPO           the store platform the simulated host reports (default VIVO)\n"
           "  --data-dir DIR                 where the persistent store lives\n"
           "  --content DIR                  the content folder to play from\n"
           "  --seed N                       seed every random source (default: from the clock)\n"
           "  --show-ads                     show the pretend interstitial, native and splash cards over the game\n"
           "                                 (by default each is a short note in a corner)\n"
           "  --headless --script FILE       run a scenario without a window and print its trace\n"
           "  --headless --script -          the same, the scenario read from standard input\n"
           "  --headless --script FILE --render   the same through the real renderer, offscreen\n"
           "  --demo                         play content/demo.scn offscreen and write its screenshots\n"
           "  --screenshot-dir DIR           where screenshots go\n"
           "  --record FILE                  write the desktop session as a scenario that replays it\n"
           "                                 (mythquiz --headless --script FILE; see docs/scenario.md)\n"
           "  --trace FILE                   write the desktop session's trace, as a headless run prints it\n"
           "  --check                        validate the scenes and the content\n"
           "  --help                         print this and exit\n";
}

// Reads left to right and stops at the first error, leaving in `out` what was set before it; an
// option given twice keeps its last value. Rules about options taken together wait until after the
// loop, so their order on the line does not matter.
bool parseCommandLine(int argc, char** argv, CommandLine& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the following argument whatever it looks like, and moves i past it so that the
        // loop does not read it as an option.
        auto next = [&](std::string& v) {
            if (i + 1 >= argc) return error = a + " needs a value", false;
            v = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--scene") {
            if (!next(out.scene)) return false;
        } else if (a == "--editor") {
            out.editor = true;
        } else if (a == "--store") {
            if (!next(out.store)) return false;
        } else if (a == "--data-dir") {
            if (!next(out.dataDir)) return false;
        } else if (a == "--content") {
            if (!next(out.content)) return false;
        } else if (a == "--seed") {
            if (!next(v)) return false;
            uint32_t n = 0;
            // from_chars takes no sign or leading space here, and reports a number too large for
            // 32 bits through ec: 4294967296 is refused that way. For 12x it stops at the x
            // without an error, so the end has to be compared too.
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            if (v.empty() || ec != std::errc() || end != v.data() + v.size())
                return error = "--seed needs a number from 0 to 4294967295, got \"" + v + "\"", false;
            out.seed = n;
        } else if (a == "--headless") {
            out.headless = true;
        } else if (a == "--script") {
            if (!next(out.script)) return false;
        } else if (a == "--render") {
            out.render = true;
        } else if (a == "--demo") {
            out.demo = true;
        } else if (a == "--screenshot-dir") {
            if (!next(out.screenshotDir)) return false;
        } else if (a == "--check") {
            out.check = true;
        } else if (a == "--record") {
            if (!next(out.record)) return false;
        } else if (a == "--trace") {
            if (!next(out.trace)) return false;
        } else if (a == "--show-ads") {
            out.showAds = true;
        } else if (a == "--help" || a == "-h") {
            // Skips the rest of the line and the checks below: `--help --nonsense` still prints
            // the usage, while `--nonsense --help` fails at its first word.
            out.help = true;
            return true;
        } else {
            return error = "unknown option " + a, false;
        }
    }
    // --script and --headless are accepted only together. --demo needs neither, as runDemo names
    // the script itself.
    if (!out.script.empty() && !out.headless) return error = "--script needs --headless", false;
    if (out.headless && out.script.empty()) return error = "--headless needs --script FILE", false;
    if ((out.headless || out.demo) && !(out.record.empty() && out.trace.empty()))
        return error = "--record and --trace are for the desktop player (a headless run prints its trace)", false;
    return true;
}

int runCheck(const std::string& contentRoot) {
    // Problems go to standard error, one line each; the first one ends the check.
    int sink = engine::Log::addSink([](engine::LogLevel level, const std::string& text) {
        if (level != engine::LogLevel::Info) std::cerr << text << "\n";
    });
    int status = 0;
    {
        // The engine lives in this inner block so that it is destroyed before the sink is removed;
        // anything logged while it closes down still gets printed.
        engine::Engine engine;
        WorldOptions wo;
        wo.contentRoot = contentRoot;
        std::string error;
        if (!setupWorld(engine, wo, error)) {
            std::cerr << error << "\n";
            status = 1;
        }
        for (auto& entry : engine.scenes().buildList()) {
            // Also ends the loop before its first scene when setupWorld has failed.
            if (status) break;
            if (entry.path.empty()) continue;  // not part of this build yet
            engine.beginBuild();
            const bool ok = loadScene(engine, entry.path, error);
            // Called before ok is looked at, so that each beginBuild has its endBuild even when
            // the scene does not load.
            engine.endBuild();
            if (!ok) {
                std::cerr << error << "\n";
                status = 1;
            }
            // Done after a failed load as well: the roots are destroyed and a tick of no length
            // runs before the next scene is loaded into the same engine.
            for (auto& r : engine.sceneRoots()) engine.destroy(r.get());
            engine.tick(0);
        }
        for (const char* kind : {"AnimatorController", "Prefab"})
            for (auto& name : engine.assets().names(kind)) {
                // Leaves only the inner loop; the next kind's loop then stops at its first name,
                // since status stays set.
                if (status) break;
                if (!engine.assets().findAny(kind, name)) status = 1;  // the loader logged why
            }
        // A template's leftovers are all named at once: a publisher fills in the whole list in one go.
        if (!status)
            for (const std::string& problem : findTemplateLeftovers(contentRoot)) {
                std::cerr << problem << "\n";
                status = 1;
            }
    }
    engine::Log::removeSink(sink);
    return status;
}

// Gives 2 when the scenario cannot be parsed, else the runner's own status. Only the content, data
// folder, seed and screenshot folder are passed on from the command line.
int runScript(const CommandLine& cl) {
    Scenario s;
    std::string error;
    if (!parseScenario(cl.script, s, error)) {
        std::cerr << error << "\n";
        return 2;
    }
    RunnerOptions ro;
    ro.contentRoot = cl.content;
    ro.dataDir = cl.dataDir;
    ro.seed = cl.seed;
    ro.screenshotDir = cl.screenshotDir;
    if (!cl.render) return runScenario(s, ro, std::cout);
#ifdef MYTHQUIZ_HAVE_SDL
    return runRendered(s, ro);
#else
    std::cerr << "a rendered run (--render, --demo) needs the SDL player, which this build does not have\n";
    return 2;
#endif
}

std::string demoScreenshotDir(const CommandLine& cl) {
    return cl.screenshotDir.empty() ? "screenshots" : cl.screenshotDir;
}

// Changes its own copy of the command line. cl.content must be resolved by now, as runMain does,
// because the script's path is built from it.
int runDemo(CommandLine cl) {
    cl.script = cl.content + "/demo.scn";
    cl.render = true;
    cl.screenshotDir = demoScreenshotDir(cl);
    return runScript(cl);
}

// The order of the tests is the precedence: --help, --check, --headless, --demo and at last the
// desktop. Help comes before the search for content, so it works where none can be found.
int runMain(CommandLine cl) {
    if (cl.help) {
        std::cout << usageText();
        return 0;
    }
    std::string notFound;
    cl.content = platform::posix::findContentFolder(
        {cl.content, MYTHQUIZ_INSTALLED_CONTENT, MYTHQUIZ_PLAYER_BUILD_DIR, MYTHQUIZ_SOURCE_DIR "/content"}, notFound);
    if (cl.content.empty()) {
        std::cerr << "mythquiz: " << notFound << "\n";
        return 2;
    }
    if (cl.check) return runCheck(cl.content);
    if (cl.headless) return runScript(cl);
    if (cl.demo) return runDemo(cl);
#ifdef MYTHQUIZ_HAVE_SDL
    return runDesktop(cl);
#else
    std::cerr << "this build has no desktop player (configure with -DMYTHQUIZ_SDL=ON)\n";
    return 2;
#endif
}

}  // namespace app
