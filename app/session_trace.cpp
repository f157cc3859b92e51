/*
 * Turns the game's traced events into numbered, timed lines, appended to a file and counted.
 * connect() hooks write() in as the sink, stop() unhooks it, and between the two each event
 * reaches write().
 */
#include "app/session_trace.h"

#include <cerrno>
#include <cstring>

#include "app/trace.h"
#include "engine/log/log.h"

namespace app {

SessionTrace::SessionTrace(const std::string& path) {
    if (path.empty()) return;
    file_ = std::fopen(path.c_str(), "w");
    if (!file_)
        engine::Log::warn("the trace " + path + " cannot be written (" + std::strerror(errno) +
                          "); the game goes on without it");
}

SessionTrace::~SessionTrace() {
    stop();
    if (file_) std::fclose(file_);
}

void SessionTrace::connect(engine::Engine& engine, engine::HostBridge& host) {
    engine_ = &engine;
    // Copied before traceGameEvents installs its own listener in onCall.
    auto console = host.onCall;
    sink_ = traceGameEvents(engine, host, [this](std::string_view kind, std::string_view text) { write(kind, text); });
    if (console) {
        auto traced = host.onCall;
        // Both listeners are captured by value, so assigning onCall here cannot make the new one
        // call itself.
        host.onCall = [traced, console](const std::string& method, const std::string* arg) {
            traced(method, arg);
            console(method, arg);
        };
    }
}

void SessionTrace::stop() {
    if (sink_ >= 0) engine::Log::removeSink(sink_);
    sink_ = -1;
    engine_ = nullptr;
}

void SessionTrace::write(std::string_view kind, std::string_view text) {
    if (!engine_) return;
    ++lines_;
    // The count above goes on even without a usable file.
    if (!file_ || failed_) return;
    const std::string line = traceLine(engine_->time().frameCount(), clock_, kind, text) + "\n";
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0) {
        // Set before the warning, so a warning that comes back through the sink is not written
        // again.
        failed_ = true;
        engine::Log::warn("the trace could not be written on; the game goes on without it");
    }
}

}  // namespace app
