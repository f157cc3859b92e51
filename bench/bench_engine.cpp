// One engine frame of a busy scene, and the scenario runner's simulated frames per wall-clock second.
#include <benchmark/benchmark.h>

#include <sstream>

#include "app/runner.h"
#include "app/scenario.h"
#include "app/world.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/ui/graphics.h"
#include "engine/ui/ui_system.h"

namespace {

class Spinner : public engine::Component {
    MQ_COMPONENT(Spinner)
public:
    float angle = 0;
    void Update() override { angle += 90.0f * engine().time().deltaTime(); }
};

class Sleeper : public engine::Component {
    MQ_COMPONENT(Sleeper)
public:
    engine::Routine nap() {
        for (;;) co_await engine::Seconds{1000};
    }
};

// 500 nodes under a canvas; 100 images and 100 behaviours (200 components besides the transforms); 100
// routines waiting on game time.
void BM_EngineFrame(benchmark::State& state) {
    engine::Engine e;
    engine::ui::UiSystem::install(e);
    engine::Node* canvas = e.createNode("Canvas");
    canvas->addComponent<engine::ui::Canvas>();
    std::vector<engine::Node*> nodes{canvas};
    for (int i = 1; i < 500; ++i) {
        engine::Node* parent = nodes[static_cast<size_t>((i - 1) / 4)];
        engine::Node* n = e.createNode("N" + std::to_string(i), parent);
        n->rect().sizeDelta = {40, 40};
        n->rect().anchoredPosition = {float(i % 40) * 10, float(i / 40) * 10};
        nodes.push_back(n);
    }
    for (int i = 0; i < 100; ++i) nodes[static_cast<size_t>(1 + i * 4)]->addComponent<engine::ui::Image>();
    for (int i = 0; i < 100; ++i) {
        nodes[static_cast<size_t>(2 + i * 4)]->addComponent<Spinner>();
        auto* s = nodes[static_cast<size_t>(3 + i * 4)]->addComponent<Sleeper>();
        s->StartRoutine(s->nap());
    }
    e.tick(1.0 / 60);
    for (auto _ : state) e.tick(1.0 / 60);
    state.counters["draw_commands"] = static_cast<double>(e.lastDrawList().commands.size());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// A 60-second game of the picture quiz, simulated headless: frames per wall second.
void BM_RunnerMinute(benchmark::State& state) {
    app::Scenario s;
    std::string error;
    app::parseScenarioText("start Game1\nwait 60\n", "bench.scn", s, error);
    std::ostringstream sink;
    long frames = 0;
    for (auto _ : state) {
        sink.str({});
        app::runScenario(s, {}, sink);
        frames += 3600;
    }
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunnerMinute)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
