// The store survives the game being killed. A child process plays the real unlock buttons on a data folder
// (ADButton in a scene with the ad service, AdTag false so each tap unlocks at once) and reports on a pipe
// every unlock that the game confirms, that is, reads back as 1 once the tap has returned. The parent kills
// it with SIGKILL at a random moment, then reads the store file with the game's own reader: it must read
// cleanly and hold every confirmed unlock. Two hundred kills on one folder, each run unlocking keys of its own,
// so the store grows and the kills land before, between and inside its writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "app/world.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/host/host_bridge.h"
#include "engine/random/random.h"
#include "engine/store/store.h"
#include "engine/ui/ui_system.h"
#include "game/ads/ad_service.h"
#include "game/ads/host_activity.h"
#include "platform/headless/headless_platform.h"

namespace fs = std::filesystem;

namespace {

constexpr int kKills = 200;
constexpr int kButtons = 6;

std::string keyOf(int run, int button) { return "run" + std::to_string(run) + "-" + std::to_string(button); }

// The ad service and a column of locked buttons, each keyed by the scene (Input) for this run.
std::string unlockScene(int run) {
    std::string nodes;
    for (int i = 0; i < kButtons; ++i) {
        if (i) nodes += ",";
        nodes += R"({"name": "Lock)" + std::to_string(i) +
                 R"(", "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [0, )" +
                 std::to_string(800 - i * 300) + R"(], "sizeDelta": [400, 200]}, "components": [)" +
                 R"({"type": "Image"}, {"type": "Button"}, {"type": "ADButton", "adKeyType": "Input", "key": ")" +
                 keyOf(run, i) + R"("}]})";
    }
    return R"({"orientation": "Portrait", "nodes": [{"prefab": "AdService"},
              {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
           nodes + "]}]}";
}

// The child: the game on the data folder, tapping each lock in turn and playing a few frames between taps.
[[noreturn]] void unlockAndReport(const std::string& dataDir, const std::string& scene, int run, int report) {
    platform::headless::HeadlessPlatform screen;
    engine::ScriptedHost host(game::hostActivity());
    engine::Engine engine;
    app::WorldOptions options;
    options.dataDir = dataDir;
    std::string error;
    if (!app::setupWorld(engine, options, error)) _exit(3);
    engine.setPlatform(&screen);
    engine.setHost(&host);
    host.setRouter(&engine.router());
    double now = 0;
    const auto tick = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            now += 1.0 / 60;
            screen.advance(1.0 / 60);
            host.advance(now);
            engine.tick(1.0 / 60);
        }
    };
    if (!engine.scenes().loadNow(engine, engine.scenes().addScene({"Unlocks", scene}))) _exit(4);
    if (game::AdEmpty* ad = game::AdEmpty::Instance.get()) ad->AdTag = false;
    tick(1);
    for (int i = 0; i < kButtons; ++i) {
        engine::Node* lock = engine.findNode("/Canvas/Lock" + std::to_string(i));
        if (!lock) _exit(5);
        const engine::Vec2 at = engine::ui::UiSystem::of(engine)->screenCenter(*lock);
        engine.pendingInput().pointer.push_back({engine::PointerEvent::Type::Down, at, 0});
        engine.pendingInput().pointer.push_back({engine::PointerEvent::Type::Up, at, 0});
        tick(1);
        const std::string key = keyOf(run, i);
        if (engine.store().getInt(key, 0) == 1) {
            const std::string line = key + "\n";
            if (write(report, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(6);
        }
        tick(3);
    }
    _exit(0);
}

// Reads report lines from the pipe until at least `count` have come (all of them for -1, until it closes);
// each is added to `confirmed`.
int readReports(int fd, int count, std::string& pending, std::set<std::string>& confirmed) {
    int got = 0;
    char buffer[256];
    while (count < 0 || got < count) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        pending.append(buffer, static_cast<size_t>(n));
        for (size_t lf; (lf = pending.find('\n')) != std::string::npos;) {
            confirmed.insert(pending.substr(0, lf));
            pending.erase(0, lf + 1);
            ++got;
        }
    }
    return got;
}

std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

TEST(StoreCrash, EveryConfirmedUnlockSurvivesSigkillAtRandomMoments) {
    app::registerAllComponents();
    const fs::path root = fs::temp_directory_path() / ("mythquiz-crash-" + std::to_string(getpid()));
    fs::remove_all(root);
    const fs::path data = root / "data";
    fs::create_directories(data);
    std::mt19937 random(21);
    std::set<std::string> confirmed;
    int killedInside = 0;  // runs killed before they had confirmed every unlock (shown, not checked)

    for (int run = 0; run < kKills; ++run) {
        const fs::path scene = root / "unlocks.json";
        std::ofstream(scene) << unlockScene(run);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            unlockAndReport(data.string(), scene.string(), run, fds[1]);
        }
        close(fds[1]);
        // The moment: after some of this run's unlocks were confirmed, and a little more.
        const int before = static_cast<int>(random() % (kButtons + 1));
        const unsigned spin = random() % 200000;
        std::string pending;
        const int got = readReports(fds[0], before, pending, confirmed);
        // One read may bring more than the lines waited for.
        EXPECT_GE(got, before) << "run " << run << ": the child stopped before confirming what it should";
        for (unsigned k = 0; k < spin; ++k) asm volatile("");
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // What the child confirmed before it died still counts.
        const int late = readReports(fds[0], -1, pending, confirmed);
        close(fds[0]);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (killed) killedInside += got + late < kButtons;
        ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "run " << run << ": the child failed on its own (status " << status << ")";

        const fs::path file = data / "prefs.json";
        std::map<std::string, int> stored;
        if (fs::exists(file)) {
            std::string error;
            ASSERT_TRUE(engine::Store::parse(readWhole(file), stored, error)) << "run " << run << ": " << error;
        }
        for (const std::string& key : confirmed)
            ASSERT_EQ(stored.count(key) ? stored[key] : 0, 1) << "run " << run << ": lost the unlock " << key;
        for (auto& e : fs::directory_iterator(data))
            ASSERT_EQ(e.path().filename().string().find(".corrupt"), std::string::npos)
                << "run " << run << ": the store was set aside as " << e.path();
    }
    std::printf("%d of %d kills landed before the run had confirmed all its unlocks; %zu unlocks confirmed\n",
                killedInside, kKills, confirmed.size());

    // And a game started afterwards finds every unlock in its store.
    engine::Engine engine;
    app::WorldOptions options;
    options.dataDir = data.string();
    std::string error;
    ASSERT_TRUE(app::setupWorld(engine, options, error)) << error;
    for (const std::string& key : confirmed) EXPECT_EQ(engine.store().getInt(key, 0), 1) << key;
    fs::remove_all(root);
}
