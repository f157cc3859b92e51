/*
 * Runs one engine from init to shutdown. A frame gathers the platform's and the queued events,
 * settles pause, resume and quit, then passes the remaining input down through the overlays to the
 * game before the tick. Two separate states stop the game: under paused_ the frame ends early,
 * under held_ an overlay covers the game, which is only redrawn. The quit event, a quit asked for
 * by the game, a new init and the destructor all go through shutdown.
 */
#include "app/player.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

#include "app/debug_overlay.h"
#include "engine/audio/audio.h"
#include "engine/log/log.h"
#include "engine/ui/controls.h"

namespace app {

Player::~Player() { shutdown(); }

bool Player::init(PlayerOptions options, std::string& error) {
    // Ends an earlier run first. That also empties the overlay list, so overlays have to be added
    // again after each init.
    shutdown();
    options_ = std::move(options);
    engine_ = std::make_unique<engine::Engine>();
    engine::Engine& e = *engine_;
    running_ = true;
    paused_ = worldReady_ = quitDelivered_ = held_ = quitByGame_ = false;
    queued_ = {};
    last_ = options_.startTime;
    pausedFor_ = 0;
    // Called before the platform, the host and the world are set up, so whatever connects to the
    // engine here is in place for all of that.
    if (options_.onEngine) options_.onEngine(e);
    e.setPlatform(options_.platform);
    if (options_.host) {
        options_.host->setRouter(&e.router());
        e.setHost(options_.host);
    }
    e.setOverlay(this);
    if (!setupWorld(e, options_.world, error)) return false;
    worldReady_ = true;
    if (options_.beforeFirstScene) options_.beforeFirstScene(e);
    int index = -1;
    if (!options_.sceneFile.empty()) {
        sceneName_ = std::filesystem::path(options_.sceneFile).stem().string();
        index = e.scenes().addScene({sceneName_, options_.sceneFile});
    } else {
        sceneName_ = options_.scene.empty() ? firstScene(e) : options_.scene;
        index = e.scenes().indexOf(sceneName_);
        if (index < 0) {
            engine::Log::error("Scene '" + sceneName_ + "' couldn't be loaded because it is not in the build list");
            error = "no scene named " + sceneName_;
            return false;
        }
    }
    if (!e.scenes().loadNow(e, index)) {
        error = "scene " + sceneName_ + " did not load";
        return false;
    }
    return true;
}

void Player::frame(double now) {
    if (!running_) return;
    engine::InputFrame input;
    if (options_.platform) options_.platform->poll(input);
    for (auto& p : queued_.pointer) input.pointer.push_back(p);
    for (auto k : queued_.keys) input.keys.push_back(k);
    for (auto l : queued_.lifecycle) input.lifecycle.push_back(l);
    // A turn the platform reports in this frame wins over a queued one.
    if (queued_.turned && !input.turned) input.turned = queued_.turned;
    queued_ = {};
    for (engine::AppEvent ev : input.lifecycle) {
        switch (ev) {
            case engine::AppEvent::Pause:
                pause();
                break;
            case engine::AppEvent::Resume:
                resume(now);
                break;
            case engine::AppEvent::Quit:
                // The engine is gone after this, so the rest of the frame must not run.
                shutdown();
                return;
        }
    }
    // A phone that turned stands so whether the game runs or not.
    if (input.turned) engine_->deviceTurned(*input.turned);
    // What was pressed while the screen was away went nowhere.
    if (paused_) return;
    routeInput(input);
    // last_ moves on even when the game turns out to be held below. After 30 seconds under a card
    // the first tick therefore gets one frame's delta, not 30 seconds.
    const double delta = now - last_;
    last_ = now;
    if (options_.host) options_.host->advance(playTime(now));
    // Under a full-screen card the game stands as it was; the time spent under it is no time to the game.
    setHeld(holding());
    if (held_) {
        engine_->redraw();
        return;
    }
    engine_->tick(delta);
    // Asked only after the tick has returned, since shutdown destroys the engine.
    if (engine_->quitRequested()) {
        quitByGame_ = true;
        shutdown();
    }
}

void Player::queueInput(const engine::InputFrame& input) {
    for (auto& p : input.pointer) queued_.pointer.push_back(p);
    for (auto k : input.keys) queued_.keys.push_back(k);
    for (auto l : input.lifecycle) queued_.lifecycle.push_back(l);
    if (input.turned) queued_.turned = input.turned;
}

bool Player::holding() const {
    return std::any_of(overlays_.begin(), overlays_.end(), [](const Overlay* o) { return o->holdsGame(); });
}

// Runs every unpaused frame. Sound is paused whenever it is found playing under a hold, but
// resumed only on the change from held to free, so a pause made elsewhere is left alone.
void Player::setHeld(bool held) {
    // The game's sounds hold with it, as an activity's do under an ad (and again after an application resume
    // that came while held).
    if (held && !engine_->audio().paused()) engine_->audio().pause();
    if (!held && held_) engine_->audio().resume();
    held_ = held;
}

void Player::routeInput(engine::InputFrame& input) {
    // Taken out before the overlays see the keys, so a screenshot also works under a modal card.
    std::erase_if(input.keys, [this](engine::KeyAction k) {
        if (k != engine::KeyAction::Screenshot) return false;
        screenshot();
        return true;
    });
    // Topmost first; each takes what is its own.
    for (auto it = overlays_.rbegin(); it != overlays_.rend(); ++it) (*it)->consume(input);
    engine::InputFrame& game = engine_->pendingInput();
    for (engine::KeyAction k : input.keys) {
        if (k == engine::KeyAction::Back)
            pressBack();
        else
            game.keys.push_back(k);
    }
    for (const auto& p : input.pointer) game.pointer.push_back(p);
}

void Player::pressBack() {
    // The back key stands for the screen's own way back, pressed as a finger would.
    engine::ui::Button* b = findBackButton(*engine_);
    if (!b) return;
    // The handler runs here, outside the engine's tick, so its exception is caught and reported
    // against the button instead of ending the frame loop.
    try {
        b->onClick.invoke();
    } catch (const std::exception& ex) {
        engine::Engine::reportException(b, "onClick", &ex);
    }
}

void Player::screenshot() {
    if (options_.screenshotDir.empty() || !options_.platform) return;
    std::error_code ec;
    std::filesystem::create_directories(options_.screenshotDir, ec);
    // The number goes up even when saving fails, so a failed shot leaves a gap in the names.
    const std::string path = options_.screenshotDir + "/shot-" + std::to_string(++shotNumber_) + ".png";
    if (options_.platform->saveScreenshot(path)) engine::Log::info("screenshot " + path);
}

void Player::draw(engine::render::DrawList& list) {
    // Bottom up, the reverse of the order in which routeInput offers them input.
    for (Overlay* o : overlays_) o->draw(list);
}

void Player::pause() {
    if (paused_) return;
    paused_ = true;
    engine_->applicationPause(true);
}

// last_ stood still while paused, so now - last_ is the whole absence: paused after a frame at
// 10.0 and resumed at 14.5, pausedFor_ grows by 4.5. With last_ set to now, the tick of this same
// frame gets a delta of 0.
void Player::resume(double now) {
    if (!paused_) return;
    paused_ = false;
    // The time away is no time at all: the next frame runs from here.
    pausedFor_ += std::max(0.0, now - last_);
    last_ = now;
    engine_->applicationPause(false);
}

void Player::shutdown() {
    running_ = false;
    if (!engine_) return;
    // The quit is delivered while the platform and the host are still attached, so the game's quit
    // handlers can use both.
    if (!quitDelivered_) {
        quitDelivered_ = true;
        engine_->applicationQuit();
    }
    // The host outlives the engine, so it must drop its pointer to the engine's router before the
    // reset.
    engine_->setOverlay(nullptr);
    engine_->setPlatform(nullptr);
    engine_->setHost(nullptr);
    if (options_.host) options_.host->setRouter(nullptr);
    engine_.reset();
    overlays_.clear();
}

}  // namespace app
