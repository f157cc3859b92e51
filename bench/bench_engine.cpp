// The engine and the game headless, beside an empty frame loop.
//   engine/busy_frame    one engine frame of a synthetic busy scene (500 nodes, 100 images, 100 behaviours,
//                        100 waiting routines)
//   engine/scroll_frame  one engine frame of a scroll view showing a text of 2 KB, and of 10 MB
//   frame/empty          one Player::frame on the headless platform with an empty scene: the floor
//   frame/<Scene>        the same in the menu and in each game in play (the duels started, the name quiz's
//                        3-2-1 over), for 50 s of the game's clock
//   game/<Scene>         a whole game as the soak's robot plays it (from the menu into the game, one round
//                        to its end, back to the menu): simulated seconds per wall second, beside the empty
//                        loop's (game/empty)
//   load/<Scene>         building the scene from its file (the copies of the services it brings included),
//                        beside parse/<Scene>: reading the same file and parsing its JSON
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/player.h"
#include "app/world.h"
#include "bench/bench_common.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/random/random.h"
#include "engine/serial/fields.h"
#include "engine/ui/graphics.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_system.h"
#include "game/menu/game_table.h"
#include "platform/headless/headless_platform.h"
#include "platform/posix/folder_content.h"
#include "tests/soak/robot.h"
#include "tests/soak/tour.h"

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
BENCHMARK(BM_EngineFrame)->Name("engine/busy_frame")->Unit(benchmark::kMicrosecond);

// A scroll view showing a privacy list of `bytes` bytes: the frame costs the same however long the list.
void BM_ScrollFrame(benchmark::State& state) {
    engine::Engine e;
    engine::ui::UiSystem::install(e);
    engine::Node* canvas = e.createNode("Canvas");
    canvas->addComponent<engine::ui::Canvas>();
    engine::Node* view = e.createNode("View", canvas);
    view->rect().sizeDelta = {600, 800};
    engine::Node* content = e.createNode("Content", view);
    content->rect().anchorMin = {0, 1};
    content->rect().anchorMax = {1, 1};
    content->rect().pivot = {0.5f, 1};
    auto* text = content->addComponent<engine::ui::Text>();
    const std::string line = "第三方共享个人信息清单：名称、目的、方式、范围。\n";
    while (text->text.size() < static_cast<size_t>(state.range(0))) text->text += line;
    auto* scroll = view->addComponent<engine::ui::ScrollView>();
    scroll->content = content;
    e.tick(1.0 / 60);
    for (auto _ : state) e.tick(1.0 / 60);
    state.counters["content_height"] = content->rect().sizeDelta.y;
}
BENCHMARK(BM_ScrollFrame)->Name("engine/scroll_frame")->Arg(2000)->Arg(10 << 20)->Unit(benchmark::kMicrosecond);

constexpr const char* kEmptyScene = MYTHQUIZ_SOURCE_DIR "/bench/empty_scene.json";

// The player on the headless platform, at 60 frames a second of virtual time.
struct Headless {
    platform::headless::HeadlessPlatform platform;
    app::Player player;
    double now = 0;
    bool ok = false;

    explicit Headless(const std::string& scene) {
        engine::Random::seed(7);
        app::PlayerOptions po;
        po.platform = &platform;
        if (scene == "empty")
            po.sceneFile = kEmptyScene;
        else
            po.scene = scene;
        std::string error;
        ok = player.init(po, error);
    }
    void frame() {
        now += 1.0 / 60;
        platform.advance(1.0 / 60);
        player.frame(now);
    }
    engine::Engine& engine() { return *player.engine(); }
    // A bindable method without arguments on the first live component of that type, as a button would.
    void call(const char* type, const char* method) {
        engine::Component* c = engine().findComponent(type);
        if (!c) return;
        engine::serial::Fields f = engine::serial::reflect(*c);
        std::string error;
        if (const auto* m = f.findMethod(method, 0)) m->invoke({}, nullptr, error);
    }
};

// A screen's frame at rest; `manager` (a game's manager, or none) starts its round where it waits for a tap.
void frameOf(benchmark::State& state, const std::string& scene, const std::string& manager) {
    Headless h(scene);
    if (!h.ok) return state.SkipWithError("the scene did not load");
    if (!manager.empty()) h.call(manager.c_str(), "initGame");
    for (int i = 0; i < 240; ++i) h.frame();
    const uint64_t first = h.engine().time().frameCount();
    for (auto _ : state) h.frame();
    state.counters["draw_commands"] = static_cast<double>(h.engine().lastDrawList().commands.size());
    state.counters["engine_frames"] = static_cast<double>(h.engine().time().frameCount() - first);
}

BENCHMARK_CAPTURE(frameOf, empty, "empty", "")->Name("frame/empty")->Unit(benchmark::kMicrosecond);

// A whole game as the soak plays it; the start of the game (the world, the first menu) is not timed.
void wholeGame(benchmark::State& state, int game) {
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        soak::Robot robot(static_cast<uint32_t>(11 + state.iterations()));
        soak::Tour tour(robot, false);
        std::string error;
        if (!robot.start(error) || !tour.backInMenu("start")) return state.SkipWithError("the game did not start");
        robot.wait(2);
        tour.settleMenu();
        tour.lockGames(false);
        robot.frames(2);
        const double began = robot.clock();
        state.ResumeTiming();
        const bench::Clock clock;
        if (tour.enterGame(game)) {
            tour.playGame(game, false, 1);
            tour.backInMenu(std::string(game::findGame(game)->scene));
        }
        wall += clock.per(1).wall;
        simulated += robot.clock() - began;
        if (!tour.failures().empty()) return state.SkipWithError(tour.failures().front().what.c_str());
    }
    const std::string name = "game/" + std::string(game::findGame(game)->scene);
    bench::record(name + "/simulated_per_wall", simulated / wall);
    state.counters["game_seconds"] = simulated / static_cast<double>(state.iterations());
    state.counters["simulated_per_wall_second"] = simulated / wall;
}

// The empty loop's rate, for the comparison: a sixtieth of a second a frame.
void emptyRate(benchmark::State& state) {
    Headless h("empty");
    if (!h.ok) return state.SkipWithError("the empty scene did not load");
    const bench::Clock clock;
    for (auto _ : state) h.frame();
    const double perFrame = clock.per(static_cast<double>(state.iterations())).wall;
    bench::record("game/empty/simulated_per_wall", (1.0 / 60) / perFrame);
    state.counters["simulated_per_wall_second"] = (1.0 / 60) / perFrame;
}
BENCHMARK(emptyRate)->Name("game/empty")->Unit(benchmark::kMicrosecond);

// Building a scene from its file, each time after the empty scene (so every node is new); the empty load
// is not timed.
void loadScene(benchmark::State& state, const std::string& scene) {
    Headless h("empty");
    if (!h.ok) return state.SkipWithError("the empty scene did not load");
    engine::Engine& e = h.engine();
    const int target = e.scenes().indexOf(scene), empty = e.scenes().indexOf("empty_scene");
    if (target < 0 || empty < 0) return state.SkipWithError("no such scene");
    for (auto _ : state) {
        if (!e.scenes().loadNow(e, target)) return state.SkipWithError("the scene did not load");
        state.PauseTiming();
        h.frame();
        e.scenes().loadNow(e, empty);
        h.frame();
        state.ResumeTiming();
    }
}

void parseScene(benchmark::State& state, const std::string& scene) {
    const std::string path = std::string(MYTHQUIZ_SOURCE_DIR) + "/content/scenes/" + scene + ".json";
    for (auto _ : state) {
        std::string bytes, error;
        platform::posix::readFile(path, bytes, error);
        benchmark::DoNotOptimize(engine::serial::Json::parse(bytes));
    }
}

// The menu and every game of the games table: a frame at rest, a whole round, the scene's load and parse.
std::vector<std::string> registerPerScreen() {
    std::vector<std::pair<std::string, std::string>> screens{{"Init", ""}};
    for (const game::GameEntry& g : game::kGames) screens.emplace_back(g.scene, g.starterPanel ? g.manager : "");
    for (const auto& [scene, manager] : screens)
        benchmark::RegisterBenchmark(("frame/" + scene).c_str(),
                                     [scene, manager](benchmark::State& st) { frameOf(st, scene, manager); })
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(3000);
    for (const game::GameEntry& g : game::kGames)
        benchmark::RegisterBenchmark(("game/" + std::string(g.scene)).c_str(),
                                     [n = g.number](benchmark::State& st) { wholeGame(st, n); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    for (const auto& screen : screens) {
        const std::string scene = screen.first;
        benchmark::RegisterBenchmark(("load/" + scene).c_str(), [scene](benchmark::State& st) {
            loadScene(st, scene);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("parse/" + scene).c_str(), [scene](benchmark::State& st) {
            parseScene(st, scene);
        })->Unit(benchmark::kMillisecond);
    }
    std::vector<std::string> names;
    for (const auto& screen : screens) names.push_back(screen.first);
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    using bench::kMicros;
    using bench::kMillis;
    using bench::kTimes;
    std::vector<bench::Comparison> c;
    const std::vector<std::string> scenes = registerPerScreen();
    for (const std::string& s : scenes) c.push_back({"headless frame, " + s, "frame/" + s, "frame/empty", kMicros});
    for (size_t i = 1; i < scenes.size(); ++i) {
        const std::string& s = scenes[i];
        c.push_back({"whole game, " + s + " (simulated s per wall s)", "game/" + s + "/simulated_per_wall",
                     "game/empty/simulated_per_wall", kTimes});
    }
    for (const std::string& s : scenes) c.push_back({"scene load, " + s, "load/" + s, "parse/" + s, kMillis});
    return bench::main(argc, argv, c);
}
