// What the duel tests share: a capture of the log, and a world that runs one of the duel scenes against a
// fixture question folder, with its manager's reflected fields at hand.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/world.h"
#include "engine/core/engine.h"
#include "engine/host/host_bridge.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/serial/fields.h"
#include "game/ads/host_activity.h"
#include "game/duel/true_false_duel.h"
#include "game/duel/tug_of_war.h"
#include "platform/headless/headless_platform.h"

namespace duel_test {

// The path ends in a slash, so a test appends just the name of its question folder. The literals
// join at compile time, which needs MYTHQUIZ_TEST_DIR to be a string literal.
inline const std::string kFixtures = MYTHQUIZ_TEST_DIR "/fixtures/duel/";

// Collects log lines from construction to destruction, in the order they arrive. The sink's lambda
// holds this object's address, so the destructor must remove the sink and copying is deleted.
class LogCapture {
public:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    LogCapture() {
        sink_ = engine::Log::addSink([this](engine::LogLevel l, const std::string& t) { lines.push_back({l, t}); });
    }
    ~LogCapture() { engine::Log::removeSink(sink_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<std::string> of(engine::LogLevel level) const {
        std::vector<std::string> out;
        for (auto& l : lines)
            if (l.level == level) out.push_back(l.text);
        return out;
    }
    // Counts lines, not occurrences: a line of that level holding the part twice still adds one.
    // An empty part matches every line of the level.
    int count(engine::LogLevel level, const std::string& part) const {
        int n = 0;
        for (auto& l : lines) n += l.level == level && l.text.find(part) != std::string::npos;
        return n;
    }
    std::vector<Line> lines;

private:
    int sink_ = 0;
};

// Maps a manager type to its scene's name. A further manager needs its own specialization, since
// the default is a null pointer.
template <class Manager>
inline constexpr const char* kSceneOf = nullptr;
template <>
inline constexpr const char* kSceneOf<game::QuizManager> = "Game3";
template <>
inline constexpr const char* kSceneOf<game::QuizManager2> = "Game4";

// The duel's scene, one frame in (the starter panel is up), with the given packaged-assets folder.
template <class Manager>
class DuelWorld {
public:
    DuelWorld(const std::string& streaming, engine::RuntimePlatform platform,
              const std::string& contentRoot = MYTHQUIZ_SOURCE_DIR "/content") {
        // Seeding comes before the world is set up and the scene loads, so that draws made in
        // either start from the same seed in each test.
        engine::Random::reset();
        engine::Random::seed(11);
        app::WorldOptions options;
        options.contentRoot = contentRoot;
        options.streamingFolder = streaming;
        options.platform = platform;
        std::string error;
        EXPECT_TRUE(app::setupWorld(engine, options, error)) << error;
        // Screen and host are attached before the scene loads, so its first frame already runs
        // with both.
        engine.setPlatform(&screen);
        engine.setHost(&host);
        const int index = engine.scenes().indexOf(kSceneOf<Manager>);
        EXPECT_GE(index, 0);
        EXPECT_TRUE(engine.scenes().loadNow(engine, index));
        frames(1);
        manager = engine.findComponent<Manager>();
        EXPECT_NE(manager, nullptr);
    }
    // The host is detached before the engine member is destroyed, and the random state is reset so
    // that this world's seed does not carry over into the next test.
    ~DuelWorld() {
        engine.setHost(nullptr);
        engine::Random::reset();
    }
    DuelWorld(const DuelWorld&) = delete;
    DuelWorld& operator=(const DuelWorld&) = delete;
    // Each tick passes a sixtieth of a second, so frames(90) passes 1.5 seconds in all.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.tick(1.0 / 60);
    }
    // Reflects the manager afresh on each call, so the value is the current one. An unknown name
    // fails the test and gives a default Json.
    engine::serial::Json field(const std::string& name) {
        engine::serial::Fields f = engine::serial::reflect(*manager);
        const auto* e = f.find(name);
        EXPECT_NE(e, nullptr) << name;
        return e ? e->ref.get() : engine::serial::Json();
    }
    // The name must be one that the manager reflects. A value the field refuses fails the test
    // with the setter's error.
    void setField(const std::string& name, engine::serial::Json value) {
        engine::serial::Fields f = engine::serial::reflect(*manager);
        std::string error;
        EXPECT_TRUE(f.find(name)->ref.set(value, nullptr, error)) << error;
    }

    // Members are destroyed in reverse order, so screen and host must stay declared above the
    // engine, which is given pointers to them.
    platform::headless::HeadlessPlatform screen;
    engine::ScriptedHost host{game::hostActivity()};
    engine::Engine engine;
    Manager* manager = nullptr;
};

}  // namespace duel_test
