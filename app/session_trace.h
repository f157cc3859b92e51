// The trace of a played session (mythquiz --trace FILE): the lines the scenario runner prints for the same
// events, written to a file as they happen (a kill loses nothing written before it). Its clock is the
// session's, in seconds since the start, set before each frame as the runner sets its virtual one.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/host/host_bridge.h"

namespace app {

class SessionTrace {
public:
    // Empty path: the lines are only counted (a recording's last line gives the count). A file that cannot
    // be opened or written: one warning, the game goes on.
    explicit SessionTrace(const std::string& path);
    ~SessionTrace();
    SessionTrace(const SessionTrace&) = delete;
    SessionTrace& operator=(const SessionTrace&) = delete;

    // From now on every event of the game (as the runner traces them) is a line; the host's calls also go
    // to `hostCalls` (the desktop's console), which the trace's listener replaces.
    void connect(engine::Engine& engine, engine::HostBridge& host);
    // The session's clock for the lines of the frame about to run.
    void setClock(double seconds) { clock_ = seconds; }
    // No more lines: the session is over (what the quit does after the last frame, the runner does not trace).
    void stop();
    size_t lines() const { return lines_; }

private:
    void write(std::string_view kind, std::string_view text);

    std::FILE* file_ = nullptr;
    engine::Engine* engine_ = nullptr;
    int sink_ = -1;
    double clock_ = 0;
    size_t lines_ = 0;
    bool failed_ = false;
};

}  // namespace app
