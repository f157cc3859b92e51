// A desktop session as the window plays it: the desktop player on a platform, with the command line's
// recording (--record) and trace (--trace). It owns no loop: the window's loop gives it the platform's clock
// reading each frame, and the tests drive it frame by frame on the offscreen driver.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/cli.h"
#include "app/desktop.h"
#include "app/session_recorder.h"
#include "app/session_trace.h"

namespace app {

class DesktopSession {
public:
    // `startTime` is the platform's clock reading at the start. Seeds every random source (a recorded
    // session from the clock when no --seed is given, so its file can name the seed).
    DesktopSession(const CommandLine& cl, engine::Platform& platform, double startTime);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // The player's init; false with why.
    bool init(std::string& error);
    // One frame at the platform's clock reading `now`.
    void frame(double now);
    bool running() { return desktop_->player().running(); }
    // Ends the trace and the recording (its last line), then the player. Safe to call twice.
    void finish();

    DesktopPlayer& desktop() { return *desktop_; }
    SessionRecorder* recorder() { return recorder_.get(); }

private:
    double startTime_;
    uint32_t seed_ = 0;
    std::unique_ptr<SessionTrace> trace_;
    std::unique_ptr<SessionRecorder> recorder_;
    std::unique_ptr<DesktopPlayer> desktop_;
    bool finished_ = false;
};

}  // namespace app
