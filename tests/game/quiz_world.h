// A character quiz played the way a child plays it: its scene (or a small board beside its scenarios) loaded
// into a headless world, taps delivered through the UI system, time passing frame by frame. The picture quiz
// and the name quiz share it; the menu stands in as a bare scene so that leaving has somewhere to go.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/world.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/platform.h"
#include "engine/host/host_bridge.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/serial/fields.h"
#include "engine/serial/scene_loader.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"
#include "engine/ui/ui_system.h"
#include "game/ads/host_activity.h"
#include "platform/headless/headless_platform.h"

namespace quiztest {

using engine::serial::Json;
constexpr double kFrame = 1.0 / 60;

template <class Manager>
class QuizWorld {
public:
    // `scene` is the game's own scene; `boards` the folder of its small boards.
    QuizWorld(uint32_t seed, std::string scene, std::string boards)
        : scene_(std::move(scene)), boards_(std::move(boards)) {
        engine::Random::reset();
        engine::Random::seed(seed);
        std::string error;
        EXPECT_TRUE(app::setupWorld(engine, {}, error)) << error;
        engine.setPlatform(&screen);
        engine.setHost(&host);
        host.onCall = [this](const std::string& method, const std::string*) {
            calls.push_back(method);
            callScenes.push_back(engine.scenes().ActiveSceneName());
        };
        sink_ = engine::Log::addSink([this](engine::LogLevel, const std::string& text) { log.push_back(text); });
        auto list = engine.scenes().buildList();
        for (auto& s : list)
            if (s.name == "Init") s.path = MYTHQUIZ_TEST_DIR "/scenarios/quiz/menu_stub.json";
        engine.scenes().setBuildList(list);
        // The menu turns the screen before it opens a quiz; the boards are laid out for landscape.
        engine.setOrientation(engine::ScreenOrientation::LandscapeLeft);
    }
    ~QuizWorld() {
        engine::Log::removeSink(sink_);
        engine.setHost(nullptr);
        engine::Random::reset();
    }

    // The game's scene, or a board file beside its scenarios; the first frame runs.
    void start(const std::string& board = "") {
        int index = engine.scenes().indexOf(scene_);
        if (!board.empty()) index = engine.scenes().addScene({board, boards_ + board + ".json"});
        ASSERT_TRUE(engine.scenes().loadNow(engine, index));
        manager = engine.findComponent<Manager>();
        ASSERT_NE(manager, nullptr);
        tick();
    }
    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            screen.advance(kFrame);
            engine.tick(kFrame);
        }
    }
    // Frames until `seconds` of game time have gone by since the first frame.
    void runUntil(double seconds) {
        while (engine.time().time() < seconds - 1e-9) tick();
    }
    void tap(const engine::Node& node) {
        const engine::Vec2 at = engine::ui::UiSystem::of(engine)->screenCenter(node);
        engine.pendingInput().pointer.push_back({engine::PointerEvent::Type::Down, at, 0});
        engine.pendingInput().pointer.push_back({engine::PointerEvent::Type::Up, at, 0});
        tick();
    }
    void tap(const engine::Ref<engine::ui::Button>& button) {
        ASSERT_TRUE(button);
        tap(button->node());
    }

    // Loads one of the boards the way a scene is loaded; false (and why) when the loader refuses it.
    bool loadBoard(const std::string& file, std::string& error) {
        engine.beginBuild();
        const bool loaded = engine::serial::loadSceneFile(engine, boards_ + file, error);
        engine.endBuild();
        return loaded;
    }

    // Taps a button that leaves for the menu and checks the way out: one frame, the screen upright and a
    // native ad asked for while the quiz still stood, then the menu with nothing of the quiz left running.
    void leaveThrough(const engine::Ref<engine::ui::Button>& button) {
        calls.clear();
        callScenes.clear();
        const uint64_t frame = engine.time().frameCount();
        tap(button);
        EXPECT_EQ(engine.time().frameCount(), frame + 1) << "one frame for the tap, the load and the requests";
        EXPECT_EQ(calls, (std::vector<std::string>{"SetPortrait", "ADShowNative"}));
        EXPECT_EQ(callScenes, (std::vector<std::string>{scene_, scene_}));
        EXPECT_EQ(engine.orientation(), engine::ScreenOrientation::Portrait);
        EXPECT_EQ(engine.scenes().ActiveSceneName(), "Init");
        EXPECT_EQ(engine.findComponent<Manager>(), nullptr);
        tick(3);
        EXPECT_EQ(engine.scheduler().count(), 0u) << "the quiz's clock went with its scene";
    }

    // The manager's private state, read the way a scenario reads it.
    Json field(const char* name) const {
        engine::serial::Fields f = engine::serial::reflect(*manager);
        const auto* e = f.find(name);
        EXPECT_NE(e, nullptr) << name;
        return e ? e->ref.get() : Json();
    }
    int lives() const { return field("lives").template get<int>(); }
    int question() const { return field("currentQuestionIndex").template get<int>(); }
    float timeLeft() const { return field("countdownTimer").template get<float>(); }
    std::vector<int> used() const { return field("usedIndexes").template get<std::vector<int>>(); }
    std::string label() const { return manager->countDown->text; }
    bool panelShown() const { return manager->endingPanel->activeInHierarchy(); }
    const engine::Ref<engine::ui::Button>& rightButton() const { return manager->optionButtons.at(question()); }
    const engine::Ref<engine::ui::Button>& wrongButton() const {
        return manager->optionButtons.at((question() + 1) % manager->optionButtons.size());
    }
    std::vector<bool> heartsShown() const {
        std::vector<bool> out;
        for (auto& h : manager->hearts) out.push_back(h->enabled());
        return out;
    }
    int count(const std::vector<std::string>& list, const std::string& what) const {
        return static_cast<int>(std::count(list.begin(), list.end(), what));
    }
    std::vector<std::string> soundsPlayed() const {
        std::vector<std::string> out;
        for (auto& s : screen.sounds())
            if (!s.clip.empty()) out.push_back(s.clip);
        return out;
    }
    // The verdicts alone, without the taps and the end card's sound that the scene plays beside them.
    std::vector<std::string> answerSounds() const {
        std::vector<std::string> out;
        for (auto& clip : soundsPlayed())
            if (clip == "right" || clip == "wrong") out.push_back(clip);
        return out;
    }

    platform::headless::HeadlessPlatform screen;
    engine::ScriptedHost host{game::hostActivity()};
    engine::Engine engine;
    Manager* manager = nullptr;
    std::vector<std::string> calls;
    std::vector<std::string> callScenes;
    std::vector<std::string> log;

private:
    std::string scene_;
    std::string boards_;
    int sink_ = 0;
};

// What the editor shows of a component: its fields in order, the headings above them, its bindable methods.
inline std::vector<std::string> fieldNames(const engine::serial::Fields& f) {
    std::vector<std::string> out;
    for (auto& e : f.entries()) out.push_back(e.name);
    return out;
}
inline std::vector<std::pair<std::string, std::string>> headings(const engine::serial::Fields& f) {
    std::vector<std::pair<std::string, std::string>> out;
    for (auto& e : f.entries())
        if (e.meta.header) out.emplace_back(e.name, e.meta.header);
    return out;
}
inline std::vector<std::string> methodNames(const engine::serial::Fields& f) {
    std::vector<std::string> out;
    for (auto& m : f.methods()) out.push_back(m.name);
    return out;
}

}  // namespace quiztest
