// The world of a scenario run: built from the set-up at the first command that needs it, stepped one frame
// at a time on the virtual clock, torn down at the end of the run.
#include <filesystem>

#include "app/run.h"
#include "app/world.h"
#include "engine/assets/assets.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/serial/fields.h"
#include "engine/store/store.h"
#include "game/ads/host_activity.h"

namespace fs = std::filesystem;

namespace app {

ScenarioRun::~ScenarioRun() {
    if (sink_ >= 0) engine::Log::removeSink(sink_);
    if (engine_) {
        engine_->setPlatform(nullptr);
        engine_->setHost(nullptr);
        engine_.reset();
    }
    engine::Random::reset();
}

// Every log line, host call, scene change, turn of the screen, change of the time scale and sound goes
// into the trace.
void ScenarioRun::connectTrace() {
    sink_ = engine::Log::addSink(
        [this](engine::LogLevel level, const std::string& text) { emit(engine::logLevelName(level), text); });
    host_.onCall = [this](const std::string& method, const std::string* arg) {
        emit("host", arg ? method + " " + *arg : method);
    };
    auto& ev = engine_->events();
    ev.sceneActivated = [this](const std::string& name) { emit("scene", name); };
    ev.orientationChanged = [this](engine::ScreenOrientation o) { emit("orientation", engine::orientationName(o)); };
    ev.timeScaleChanged = [this](float s) { emit("timescale", engine::serial::formatFloat(s)); };
    ev.soundStarted = [this](const std::string& clip) { emit("sound", clip); };
}

bool ScenarioRun::start() {
    if (engine_) return true;
    engine_ = std::make_unique<engine::Engine>();
    connectTrace();
    engine_->setPlatform(options_.renderPlatform ? options_.renderPlatform : &headless_);
    host_.setRouter(&engine_->router());
    engine_->setHost(&host_);
    addresses_ = std::make_unique<AddressEvaluator>(*engine_);

    WorldOptions wo;
    if (!options_.contentRoot.empty()) wo.contentRoot = options_.contentRoot;
    wo.platform = setUp.platform;
    wo.streamingFolder = setUp.streaming;
    if (!options_.dataDir.empty()) {
        wo.dataDir = options_.dataDir;
    } else {
        tempFolder_.emplace("mythquiz-run-");
        wo.dataDir = tempFolder_->path();
    }
    std::string error;
    if (!setupWorld(*engine_, wo, error)) {
        engine::Log::error(error);
        status_ = 1;
        return false;
    }
    if (!setUp.resources.empty()) engine_->assets().setResourcesFolder(setUp.resources);
    for (auto& [key, value] : setUp.prefs) {
        if (value)
            engine_->store().setInt(key, *value);
        else
            engine_->store().deleteAll();
    }
    std::string scene;
    if (!loadFirstScene(scene)) {
        // Nothing the script checks could mean anything now; the run goes on so the trace shows the rest.
        const int line = setUp.startLine ? setUp.startLine : line_ ? line_->number : 0;
        emit("fail", "line " + std::to_string(line) + ": start: scene " + scene + " did not load");
        status_ = 1;
    }
    return true;
}

bool ScenarioRun::loadFirstScene(std::string& name) {
    int index = -1;
    if (!setUp.fixture.empty()) {
        name = fs::path(setUp.fixture).stem().string();
        index = engine_->scenes().addScene({name, setUp.fixture});
    } else {
        name = setUp.scene.empty() ? firstScene(*engine_) : setUp.scene;
        index = engine_->scenes().indexOf(name);
        if (index < 0)
            engine::Log::error("Scene '" + name + "' couldn't be loaded because it is not in the build list");
    }
    return index >= 0 && engine_->scenes().loadNow(*engine_, index);
}

void ScenarioRun::frame() {
    const double dt = 1.0 / fps;
    realNow_ += dt;
    headless_.advance(dt);
    host_.advance(realNow_);
    engine_->tick(dt);
}

}  // namespace app
