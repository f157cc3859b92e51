// The world of a scenario run: built from the set-up at the first command that needs it, stepped one frame
// at a time on the virtual clock, torn down at the end of the run.
#include "app/run.h"
#include "app/world.h"
#include "engine/assets/assets.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/serial/fields.h"
#include "engine/store/store.h"
#include "game/ads/host_activity.h"

namespace app {

ScenarioRun::~ScenarioRun() {
    if (sink_ >= 0) engine::Log::removeSink(sink_);
    player_.shutdown();
    engine_ = nullptr;
    engine::Random::reset();
}

// Every log line, host call, scene change, turn of the screen, change of the time scale and sound goes
// into the trace.
void ScenarioRun::connectTrace() {
    sink_ =
        traceGameEvents(*engine_, host_, [this](std::string_view kind, std::string_view text) { emit(kind, text); });
}

bool ScenarioRun::start() {
    if (engine_) return true;
    if (quit_) return false;
    PlayerOptions po;
    po.platform = options_.renderPlatform ? options_.renderPlatform : &headless_;
    po.host = &host_;
    if (!options_.contentRoot.empty()) po.world.contentRoot = options_.contentRoot;
    po.world.platform = setUp.platform;
    po.world.streamingFolder = setUp.streaming;
    if (!options_.dataDir.empty()) {
        po.world.dataDir = options_.dataDir;
    } else {
        tempFolder_.emplace("mythquiz-run-");
        po.world.dataDir = tempFolder_->path();
    }
    po.scene = setUp.scene;
    po.sceneFile = setUp.fixture;
    po.onEngine = [this](engine::Engine& e) {
        engine_ = &e;
        connectTrace();
        addresses_ = std::make_unique<AddressEvaluator>(e);
    };
    po.beforeFirstScene = [this](engine::Engine& e) {
        if (!setUp.resources.empty()) e.assets().setResourcesFolder(setUp.resources);
        for (auto& [key, value] : setUp.prefs) {
            if (value)
                e.store().setInt(key, *value);
            else
                e.store().deleteAll();
        }
    };
    std::string error;
    const bool initialised = player_.init(po, error);
    // On screen as on the desktop: the notes of ad requests in a corner, and the cards after `host cards`.
    player_.addOverlay(host_);
    if (setUp.hostCards) showHostCards();
    if (!initialised) {
        if (!player_.worldReady()) {
            engine::Log::error(error);
            status_ = 1;
            return false;
        }
        // Nothing the script checks could mean anything now; the run goes on so the trace shows the rest.
        const int line = setUp.startLine ? setUp.startLine : line_ ? line_->number : 0;
        emit("fail", "line " + std::to_string(line) + ": start: scene " + player_.sceneName() + " did not load");
        status_ = 1;
    }
    return true;
}

void ScenarioRun::showHostCards() {
    setUp.hostCards = true;
    host_.setShowAds(true);
}

void ScenarioRun::frame(double dt) {
    if (quit_) return;
    realNow_ += dt;
    headless_.advance(dt);
    lastFrame_ = engine_->time().frameCount();
    player_.frame(realNow_);
    if (!player_.running()) {
        quit_ = true;
        engine_ = nullptr;
        // The game leaving on its own (the menu's leave card) is how such a run ends, not a fault.
        gameLeft_ = player_.quitByGame();
        if (gameLeft_)
            ++lastFrame_;  // that frame ran, unlike one the platform's quit stops before it starts
        else
            fail("the run was told to quit");
    }
}

}  // namespace app
