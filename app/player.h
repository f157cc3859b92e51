// The player that every target drives, the way a browser's animation frame or an Android activity's render
// call drives a game: init builds the world and the first scene, frame(now) runs exactly one frame, and
// shutdown tears it all down. It owns no loop and never sleeps: the desktop's window loop, the scenario
// runner (headless and through the real renderer), the benchmarks and the web and Android entries call it.
//
// One frame: poll the platform; lifecycle events first (pause, resume, quit); the screenshot key; the input
// through the overlays from the top down (the debug panel, then the host's modal overlay), then the back key
// for whatever is left, then the game; the host's clock on; one Engine::tick, whose draw list gets the
// overlays from the bottom up before the backend presents it.
//
// The game may ask to leave (Engine::requestQuit): the frame it asked in runs to its end, then the player quits
// as it does for the platform's Quit, and quitByGame() tells the caller that the game itself ended it.
//
// While paused no frame runs: the engine is not ticked, nothing is drawn, every sound is held, and the time
// spent paused counts for nothing (neither game time nor the real time the engine and the host see).
// While an overlay holds the game (a host's full-screen card) the game is held the same way, but the frame
// is still drawn and the host's clock still runs, so the card can count down and be closed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/overlay.h"
#include "app/world.h"
#include "engine/core/engine.h"
#include "engine/core/platform.h"
#include "engine/host/host_bridge.h"

namespace app {

struct PlayerOptions {
    engine::Platform* platform = nullptr;  // draws, sounds, polls; required
    engine::HostBridge* host = nullptr;    // the host activity; null: none (every call fails)
    WorldOptions world;
    // The first scene by name; empty: the build list's first. A scene file (a test fixture) is added after
    // the build list and started instead.
    std::string scene;
    std::string sceneFile;
    // The clock reading at init, in the units frame(now) is given: the first frame's delta runs from here.
    double startTime = 0;
    // Where the screenshot key writes shot-N.png; empty: the key does nothing.
    std::string screenshotDir;
    // Right after the engine is made, before the world is set up (observers of its events go here).
    std::function<void(engine::Engine&)> onEngine;
    // Once the world is set up, before the first scene loads (what the store should hold at start).
    std::function<void(engine::Engine&)> beforeFirstScene;
};

class Player : private engine::render::DrawLayer {
public:
    Player() = default;
    ~Player() override;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // False with why when the world could not be set up (worldReady() is false then) or the first scene is
    // unknown (which is also logged) or did not load (its loader logged why). Either way the engine exists
    // and frames run until shutdown, on an empty screen.
    bool init(PlayerOptions options, std::string& error);
    // Exactly one frame at real time `now` (the platform's clock, or a virtual one).
    void frame(double now);
    // Quits the game (OnApplicationQuit, the store written) and destroys the world. Safe to call twice.
    void shutdown();

    // Adds an overlay over the ones added before; it stays the caller's and must outlive the player's use.
    void addOverlay(Overlay& overlay) { overlays_.push_back(&overlay); }
    // Input that did not come from the platform (a scenario's click, back key, pause or resume) for the next
    // frame, which meets it after the platform's own, through the overlays like a finger's.
    void queueInput(const engine::InputFrame& input);

    // From init until a quit (from the platform or the game) or shutdown.
    bool running() const { return running_; }
    // The last quit was the game's own request, not the platform's.
    bool quitByGame() const { return quitByGame_; }
    bool paused() const { return paused_; }
    // Whether the last frame was held by an overlay (drawn, not played).
    bool held() const { return held_; }
    bool worldReady() const { return worldReady_; }
    // The first scene as init resolved it (a scene file's stem).
    const std::string& sceneName() const { return sceneName_; }
    engine::Engine* engine() const { return engine_.get(); }
    // The real time the engine and the host have seen: `now` less the time spent paused.
    double playTime(double now) const { return now - pausedFor_; }

private:
    void draw(engine::render::DrawList& list) override;
    void pause();
    void resume(double now);
    void routeInput(engine::InputFrame& input);
    void pressBack();
    bool holding() const;
    void setHeld(bool held);
    void screenshot();

    PlayerOptions options_;
    std::unique_ptr<engine::Engine> engine_;
    std::vector<Overlay*> overlays_;  // bottom first
    bool running_ = false, paused_ = false, worldReady_ = false, quitDelivered_ = false, held_ = false;
    bool quitByGame_ = false;
    engine::InputFrame queued_;
    double last_ = 0;       // the `now` of the last frame that ran
    double pausedFor_ = 0;  // real time spent paused, all pauses together
    int shotNumber_ = 0;
    std::string sceneName_;
};

}  // namespace app
