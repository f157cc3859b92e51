// The set-up commands: they gather the start before the world exists, and change it where they may come later.
#include <cmath>

#include "app/command_bodies.h"
#include "app/commands.h"
#include "app/run.h"
#include "engine/assets/assets.h"
#include "engine/random/random.h"
#include "engine/store/store.h"

namespace app::run {

// A name longer than five characters that ends in ".json" is a fixture file, resolved relative to
// the script; anything else is kept as a scene name. So "a.json" is a fixture, while ".json" alone
// is a scene.
void start(ScenarioRun& run, const Args& a) {
    if (run.started()) return run.fail("start: the game has already started");
    run.setUp.startLine = a.line.number;
    const std::string& scene = a.raw(0);
    if (scene.size() > 5 && scene.compare(scene.size() - 5, 5, ".json") == 0)
        run.setUp.fixture = run.relative(scene);
    else
        run.setUp.scene = scene;
}

void seed(ScenarioRun&, const Args& a) { engine::Random::seed(static_cast<uint32_t>(a.number(0))); }

// The set-up keeps the value either way, and a running engine is told as well. A name the engine
// does not know falls back to AndroidDevice.
void platform(ScenarioRun& run, const Args& a) {
    run.setUp.platform = engine::runtimePlatformFromName(a.raw(0)).value_or(engine::RuntimePlatform::AndroidDevice);
    if (run.started()) run.engine().setRuntimePlatform(run.setUp.platform);
}

void fps(ScenarioRun& run, const Args& a) { run.fps = a.number(0); }

void streaming(ScenarioRun& run, const Args& a) {
    run.setUp.streaming = run.relative(a.raw(0));
    if (run.started()) run.engine().assets().setStreamingFolder(run.setUp.streaming);
}

void resources(ScenarioRun& run, const Args& a) {
    run.setUp.resources = run.relative(a.raw(0));
    if (run.started()) run.engine().assets().setResourcesFolder(run.setUp.resources);
}

void hostAbsent(ScenarioRun& run, const Args&) { run.host().setPresent(false); }

// The "-" is tested on the argument as written, so only a literal dash gives the field no value;
// an address whose value happens to be "-" still sets that text.
void hostField(ScenarioRun& run, const Args& a) {
    run.host().setField(a.text(1), a.raw(2) == "-" ? std::nullopt : std::optional<std::string>(a.text(2)));
}

void hostThrow(ScenarioRun& run, const Args& a) { run.host().setThrows(a.text(1)); }

// As with the host field, "none" counts only as written. The number is read only when all four
// arguments are there; otherwise 0 is passed.
void hostReward(ScenarioRun& run, const Args& a) {
    run.host().setRewardAnswer(a.raw(1) == "none" ? std::nullopt : std::optional<std::string>(a.text(1)),
                               a.size() == 4 ? a.number(3) : 0);
}

void hostCards(ScenarioRun& run, const Args&) { run.showHostCards(); }

// The desktop's pretend rewarded video, as a recorded session played it: over the game, holding it, answered
// by watching it to the end or closing it.
void hostVideo(ScenarioRun& run, const Args&) { run.host().setPretendVideo(true); }

void random(ScenarioRun&, const Args& a) {
    std::vector<float> values;
    for (size_t i = 0; i < a.size(); ++i) values.push_back(static_cast<float>(a.number(i)));
    engine::Random::script(values);
}

// Before the start, assigning the list drops the sets gathered so far and leaves one entry with an
// empty key and no value; later sets queue up behind it. prefsSet refuses empty keys, so no set
// can be taken for that entry.
void prefsClear(ScenarioRun& run, const Args&) {
    if (run.started())
        run.engine().store().deleteAll();
    else
        run.setUp.prefs = {{"", std::nullopt}};
}

void prefsSet(ScenarioRun& run, const Args& a) {
    const std::string key = a.text(0);
    if (key.empty()) return run.fail("prefs: the key is empty");
    const int value = static_cast<int>(a.number(1));
    if (run.started())
        run.engine().store().setInt(key, value);
    else
        run.setUp.prefs.push_back({key, value});
}

}  // namespace app::run
