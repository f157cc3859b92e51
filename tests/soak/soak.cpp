// The soak: an automated player goes from the menu into each game (playing answers to an end, restarting,
// leaving by the end panel or by the back key), then to the reward chest (taps, the video, the opening) and
// the privacy lists, and back to the menu, over and over, for hours of game time on the virtual clock.
// At every visit of the menu, once it has settled, the live nodes, components, engine objects, routines
// and callback-list entries must be what they were at the first visit, and the heap must stay flat.
//
//   mythquiz_soak [--minutes M | --hours H] [--seed N] [--render] [--verbose]
//
// --render plays through the real renderer on SDL's offscreen driver, so the pictures and labels it caches
// are soaked too. Exit status 0 when every check held; 1 with the reasons otherwise. The suite runs a few
// minutes of game time headless; `make soak` two hours headless and two hours through the renderer.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/soak/robot.h"
#include "tests/soak/tour.h"
#ifdef MYTHQUIZ_HAVE_SDL
#include "platform/sdl/sdl_platform.h"
#endif

namespace {

using soak::Robot;

// How long the menu is left to settle before it is counted: the loading cover has faded, a chest asked
// for with a delay has come or been refused, the copies of the services a scene brings have gone.
constexpr double kSettle = 3.0;
// The heap may grow while caches fill; after this many visits of the menu it must stay flat.
constexpr size_t kWarmVisits = 8;
// How far the heap may rise above its highest during the warm-up, at any later visit: headless, and with
// the real renderer, whose picture and label caches hold what the last screens drew, up to their budget.
constexpr size_t kHeapSlack = 256 * 1024, kRenderedHeapSlack = 4 << 20;

class Soak {
public:
    Soak(uint32_t seed, double seconds, bool verbose, engine::Platform* renderer)
        : robot_(seed, renderer),
          tour_(robot_, verbose),
          seconds_(seconds),
          slack_(renderer ? kRenderedHeapSlack : kHeapSlack) {}

    int run();

private:
    // `warm`: during the first round of legs, which makes what is made once per run (the ad service wires
    // its reward dialog the first time it shows it, the chest comes up by itself on the first start): the
    // counts are reported, the first visit after that round is what every later one must match.
    void visitMenu(bool warm);
    void fail(const std::string& what) { tour_.fail(what); }

    Robot robot_;
    soak::Tour tour_;
    double seconds_;
    size_t slack_;
    soak::Counts first_;
    std::optional<soak::Counts> lastWarm_;
    std::vector<std::string> warmNotes_;
    std::optional<soak::Counts> afterChest_;
    size_t visits_ = 0, counted_ = 0, games_ = 0, heapWarm_ = 0, heapWarmLast_ = 0, heapHigh_ = 0, heapLast_ = 0;
};

// Counts what lives once the menu that a game came back to has settled, before anything on it is touched.
void Soak::visitMenu(bool warm) {
    robot_.wait(kSettle);
    const soak::Counts now = robot_.counts();
    const size_t heap = soak::heapInUse();
    ++visits_;
    tour_.say("menu visit " + std::to_string(visits_) + (warm ? " (first round)" : "") + ": " + now.text() + ", heap " +
              std::to_string(heap / 1024) + " KiB");
    if (warm) {
        if (lastWarm_ && !(now == *lastWarm_))
            warmNotes_.push_back("menu visit " + std::to_string(visits_) + " had " + now.text() + ", the one before " +
                                 lastWarm_->text());
        lastWarm_ = now;
    } else if (!counted_++) {
        first_ = now;
    } else if (!(now == first_)) {
        fail("menu visit " + std::to_string(visits_) + ": " + now.text() +
             "; the first visit after the first round had " + first_.text());
    }
    if (visits_ <= kWarmVisits) {
        heapWarm_ = std::max(heapWarm_, heap);
    } else {
        heapHigh_ = std::max(heapHigh_, heap);
        if (heap > heapWarm_ + slack_)
            fail("menu visit " + std::to_string(visits_) + ": the heap holds " + std::to_string(heap / 1024) +
                 " KiB, " + std::to_string((heap - heapWarm_) / 1024) + " KiB more than at most during the warm-up");
    }
    if (visits_ == kWarmVisits) heapWarmLast_ = heap;
    heapLast_ = heap;
}

int Soak::run() {
    const auto wallStart = std::chrono::steady_clock::now();
    std::string error;
    if (!robot_.start(error)) {
        std::fprintf(stderr, "soak: the game did not start: %s\n", error.c_str());
        return 1;
    }
    if (!tour_.backInMenu("start")) return 1;
    // The first start differs from every later visit of the menu by design (the chest comes up by itself
    // once ever): what is counted is the menu that a game came back to.
    robot_.wait(kSettle);
    tour_.settleMenu();
    // The legs go round: the four games, then the chest, the privacy lists and the menu's own controls,
    // which stay in the menu.
    constexpr int kLegs = 5, kChest = 5;
    int leg = 0;
    int visitsOfGame[kLegs + 1] = {};
    while (robot_.clock() < seconds_ && tour_.failures().size() < 50) {
        const bool firstRound = leg < kLegs;
        const int now = leg++ % kLegs + 1;
        if (now == kChest) {
            // What the chest, the lists and the menu's controls leave behind once closed (the panel keeps its
            // buttons wired and its place on the end-of-video list until the menu goes) must be the same every
            // time after the first round.
            tour_.openChest();
            tour_.readPrivacyLists();
            tour_.touchMenuControls();
            robot_.frames(2);
            const soak::Counts after = robot_.counts();
            if (!firstRound && !afterChest_)
                afterChest_ = after;
            else if (!firstRound && !(after == *afterChest_))
                fail("after the chest: " + after.text() + "; after the chest in the second round " +
                     afterChest_->text());
            continue;
        }
        // Every third visit of a game leaves it in the middle of a round.
        const bool leaveEarly = ++visitsOfGame[now] % 3 == 0;
        tour_.say("into Game" + std::to_string(now) + (leaveEarly ? ", leaving early" : ""));
        // Before the round's last game, which is still locked in the first round (its card asks for a video):
        // the menu it comes back to has every game locked again, so the chest has one to unlock.
        if (now == kLegs - 1) tour_.lockGames(true);
        if (!tour_.enterGame(now)) break;
        ++games_;
        tour_.playGame(now, leaveEarly);
        if (!tour_.backInMenu("Game" + std::to_string(now))) break;
        visitMenu(firstRound);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    for (const auto& [text, n] : robot_.errors())
        fail("the game logged an error " + std::to_string(n) + " time(s): " + text);
    std::printf(
        "soak: %.0f s of game time in %.1f s of wall time (%.0fx); %zu menu visits, %zu games entered, "
        "%zu rounds played to the end, %zu answers, %zu chests opened (%zu stayed away), %llu host calls, "
        "%zu warnings\n",
        robot_.clock(), wall, robot_.clock() / std::max(wall, 1e-9), visits_, games_, tour_.rounds, tour_.answers,
        tour_.chestsOpened, tour_.chestsRefused, static_cast<unsigned long long>(robot_.hostCalls()),
        robot_.warnings());
    for (const auto& note : warmNotes_) std::printf("soak: in the first round, %s\n", note.c_str());
    std::printf("soak: at every menu visit after the first round %s\n", first_.text().c_str());
    if (visits_ > kWarmVisits)
        std::printf(
            "soak: heap at most %zu KiB during the warm-up, at most %zu KiB later, at the last visit %zu KiB "
            "(%+.0f bytes a visit since the warm-up's last); resident %zu KiB, peak %zu KiB\n",
            heapWarm_ / 1024, heapHigh_ / 1024, heapLast_ / 1024,
            (double(heapLast_) - double(heapWarmLast_)) / double(visits_ - kWarmVisits), soak::residentNow() / 1024,
            soak::residentPeak() / 1024);
    else
        std::printf("soak: too few menu visits (%zu) to judge the heap; it needs more than %zu\n", visits_,
                    kWarmVisits);
    for (const auto& type : tour_.noWayOut())
        std::printf(
            "soak: noticed: %s has no way back to the menu in the middle of a round (neither the back "
            "key nor a button); those rounds were played out\n",
            type.c_str());
    for (const auto& f : tour_.failures()) std::printf("soak: FAILED at %.1f s: %s\n", f.at, f.what.c_str());
    return tour_.failures().empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 5 * 60;
    uint32_t seed = 1;
    bool verbose = false, render = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--minutes" && more)
            seconds = std::atof(argv[++i]) * 60;
        else if (a == "--hours" && more)
            seconds = std::atof(argv[++i]) * 3600;
        else if (a == "--seed" && more)
            seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (a == "--verbose")
            verbose = true;
        else if (a == "--render")
            render = true;
        else {
            std::fprintf(stderr, "usage: mythquiz_soak [--minutes M | --hours H] [--seed N] [--render] [--verbose]\n");
            return 2;
        }
    }
    if (!(seconds > 0)) {
        std::fprintf(stderr, "soak: the run must last more than no time\n");
        return 2;
    }
    if (!render) return Soak(seed, seconds, verbose, nullptr).run();
#ifdef MYTHQUIZ_HAVE_SDL
    // The real renderer on SDL's offscreen driver, its caches soaked with the game.
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::sdl::SdlOptions options;
    options.offscreen = true;
    options.vsync = false;
    options.orientation = engine::ScreenOrientation::Portrait;
    options.fontPath = MYTHQUIZ_SOURCE_DIR "/content/fonts/mythquiz.ttf";
    options.onWarning = [](const std::string&) {};
    platform::sdl::SdlPlatform sdl(options);
    if (!sdl.ok()) {
        std::fprintf(stderr, "soak: the offscreen renderer could not start\n");
        return 1;
    }
    return Soak(seed, seconds, verbose, &sdl).run();
#else
    std::fprintf(stderr, "soak: --render needs the SDL backend, which this build leaves out\n");
    return 2;
#endif
}
