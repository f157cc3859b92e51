// A headless world for the ad service's tests: the game's components, a headless screen, a scripted host
// whose calls are recorded, the log collected, and taps delivered through the UI system.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/world.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/host/host_bridge.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/serial/fields.h"
#include "engine/ui/ui_system.h"
#include "game/ads/ad_service.h"
#include "game/ads/host_activity.h"
#include "platform/headless/headless_platform.h"

namespace adstest {

inline const std::string kFixtures = MYTHQUIZ_TEST_DIR "/fixtures/ads/";
inline const std::string kScenarios = MYTHQUIZ_TEST_DIR "/scenarios/ads/";
constexpr double kFrame = 1.0 / 60;

struct Line {
    engine::LogLevel level;
    std::string text;
    friend bool operator==(const Line&, const Line&) = default;
};

class AdsWorld {
public:
    explicit AdsWorld(app::WorldOptions worldOptions = {}, engine::HostProfile profile = game::hostActivity())
        : options(std::move(worldOptions)), host(std::move(profile)) {
        engine::Random::reset();
        engine::Random::seed(3);
        std::string error;
        EXPECT_TRUE(app::setupWorld(engine, options, error)) << error;
        engine.setPlatform(&screen);
        engine.setHost(&host);
        host.setRouter(&engine.router());
        host.onCall = [this](const std::string& method, const std::string* arg) {
            calls.push_back(arg ? method + " " + *arg : method);
        };
        sink_ = engine::Log::addSink([this](engine::LogLevel level, const std::string& text) {
            log.push_back({level, text});
        });
    }
    ~AdsWorld() {
        engine::Log::removeSink(sink_);
        engine.setHost(nullptr);
        engine::Random::reset();
    }

    // Starts the world in a fixture scene (a name under tests/fixtures/ads, or a path) and runs its first frame.
    void start(const std::string& fixture) {
        const bool path = fixture.find('/') != std::string::npos;
        const std::string file = path ? fixture : kFixtures + fixture + ".json";
        const std::string name = path ? fixture.substr(fixture.rfind('/') + 1) : fixture;
        const int index = engine.scenes().addScene({name, file});
        ASSERT_TRUE(engine.scenes().loadNow(engine, index));
        tick();
    }
    // Starts in a scene of the build list.
    void startScene(const std::string& name) {
        ASSERT_TRUE(engine.scenes().loadNow(engine, engine.scenes().indexOf(name)));
        tick();
    }
    // Loads a later fixture scene the way the game does: requested during a frame, built at its end.
    void load(const std::string& fixture) {
        engine.scenes().addScene({fixture, kFixtures + fixture + ".json"});
        engine.scenes().LoadScene(fixture);
        tick(2);
    }
    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            now += kFrame;
            screen.advance(kFrame);
            host.advance(now);
            engine.tick(kFrame);
        }
    }
    // A finger's press and release on the node's centre, delivered in the next frame.
    void tap(const std::string& path) {
        engine::Node* n = engine.findNode(path);
        ASSERT_NE(n, nullptr) << path;
        const engine::Vec2 at = engine::ui::UiSystem::of(engine)->screenCenter(*n);
        engine.pendingInput().pointer.push_back({engine::PointerEvent::Type::Down, at, 0});
        engine.pendingInput().pointer.push_back({engine::PointerEvent::Type::Up, at, 0});
        tick();
    }
    bool shown(const std::string& path) const {
        engine::Node* n = engine.findNode(path);
        return n && n->activeInHierarchy();
    }
    void clearRecords() {
        log.clear();
        calls.clear();
    }
    std::vector<std::string> infoLines() const {
        std::vector<std::string> out;
        for (auto& l : log)
            if (l.level == engine::LogLevel::Info) out.push_back(l.text);
        return out;
    }
    int count(engine::LogLevel level, const std::string& part = "") const {
        int n = 0;
        for (auto& l : log)
            if (l.level == level && l.text.find(part) != std::string::npos) ++n;
        return n;
    }
    bool logged(engine::LogLevel level, const std::string& part) const { return count(level, part) > 0; }
    // Calls a reflected operation the way a scene binding or a scenario `call` does.
    void invoke(engine::Component& c, const std::string& name, std::vector<engine::serial::Json> args = {}) {
        engine::serial::Fields f = engine::serial::reflect(c);
        const auto* m = f.findMethod(name, args.size());
        ASSERT_NE(m, nullptr) << name << " is not reachable from scenes";
        std::string error;
        ASSERT_TRUE(m->invoke(args, nullptr, error)) << name << ": " << error;
    }
    float timeScale() const { return engine.time().timeScale(); }

    app::WorldOptions options;
    platform::headless::HeadlessPlatform screen;
    engine::ScriptedHost host;
    engine::Engine engine;
    std::vector<std::string> calls;
    std::vector<Line> log;
    double now = 0;

private:
    int sink_ = 0;
};

inline game::AdEmpty& service() {
    game::AdEmpty* ad = game::AdEmpty::Instance.get();
    EXPECT_NE(ad, nullptr);
    return *ad;
}

}  // namespace adstest
