/*
 * Keeps the latest lines in a bounded ring and passes each one to the registered sinks. The level
 * methods all go through write, which stores the line before any sink sees it.
 */
#include "engine/log/log.h"

#include <utility>
#include <vector>

namespace engine {

namespace {
struct SinkEntry {
    int handle;
    Log::Sink sink;
    bool withDebug;
};
struct LogState {
    std::vector<SinkEntry> sinks;
    std::deque<LogEntry> ring;
    int nextHandle = 1;
};
// Built on first use, so logging from another static object's constructor works.
LogState& state() {
    static LogState s;
    return s;
}
}  // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warn";
        case LogLevel::Error:
            return "error";
        case LogLevel::Debug:
            return "debug";
    }
    return "info";
}

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::warn(std::string_view text) { write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }
void Log::debug(std::string_view text) { write(LogLevel::Debug, text); }

void Log::write(LogLevel level, std::string_view text) {
    auto& s = state();
    // Sinks get this copy, not the ring's entry, which a sink that logs in turn could push out.
    std::string line(text);
    s.ring.push_back({level, line});
    if (s.ring.size() > ringCapacity) s.ring.pop_front();
    // A sink may add or remove sinks (the overlay closing, say): walk a copy.
    auto sinks = s.sinks;
    // A sink removed during this walk still receives the current line, as it remains in the copy.
    for (auto& e : sinks)
        if (level != LogLevel::Debug || e.withDebug) e.sink(level, line);
}

int Log::addSink(Sink sink, bool withDebug) {
    auto& s = state();
    s.sinks.push_back({s.nextHandle, std::move(sink), withDebug});
    // Handles count upward and are not reused, so removing an old one twice cannot hit a newer
    // sink.
    return s.nextHandle++;
}

void Log::removeSink(int handle) {
    auto& sinks = state().sinks;
    std::erase_if(sinks, [&](const SinkEntry& e) { return e.handle == handle; });
}

const std::deque<LogEntry>& Log::ring() { return state().ring; }
void Log::clearRing() { state().ring.clear(); }

}  // namespace engine
