// The desktop player and the rendered runs (scenario through the real renderer, the demo), on SDL2.
#pragma once

#include <memory>
#include <string>

#include "app/cli.h"
#include "app/debug_overlay.h"
#include "app/player.h"
#include "app/runner.h"
#include "app/simulated_host.h"

namespace app {

// The player as the desktop window plays it (and the player benchmark measures it): the simulated host,
// its modal overlay on screen, and the debug panel over everything.
class DesktopPlayer {
public:
    // `options` names the platform and the world; the host and the overlays are this class's.
    DesktopPlayer(PlayerOptions options, const std::string& storeName, bool showAds = false);
    // The Player's init; false with why.
    bool init(std::string& error);
    void frame(double now) { player_.frame(now); }
    Player& player() { return player_; }
    SimulatedHost& host() { return host_; }
    DebugOverlay* debug() { return debug_.get(); }
    // An overlay between the host's and the debug panel (the session recorder); before init.
    void setRecorder(Overlay* recorder) { recorder_ = recorder; }

private:
    PlayerOptions options_;
    SimulatedHost host_;
    Player player_;
    std::unique_ptr<DebugOverlay> debug_;
    Overlay* recorder_ = nullptr;
};

int runDesktop(const CommandLine& cl);
int runRendered(const Scenario& scenario, RunnerOptions options);

}  // namespace app
