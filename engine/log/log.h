// The engine's log: three levels, any number of sinks (console, the scenario trace, the debug overlay) and an
// in-memory ring of the latest lines. Messages are the game's own texts, passed through byte for byte.
// Below the three sits a debug level for the engine's own diagnostics (a host call that went nowhere, say):
// it goes to the ring, which the debug overlay shows, and only to sinks that ask for it, so the trace and
// the console keep the game's three levels.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error, Debug };
// "info", "warn", "error" (the trace's kinds), "debug".
const char* logLevelName(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void info(std::string_view text);
    static void warn(std::string_view text);
    static void error(std::string_view text);
    static void debug(std::string_view text);
    static void write(LogLevel level, std::string_view text);

    // Returns a handle for removeSink. A sink sees debug lines only when it asks for them.
    static int addSink(Sink sink, bool withDebug = false);
    static void removeSink(int handle);

    // The latest lines, oldest first (at most ringCapacity).
    static const std::deque<LogEntry>& ring();
    static void clearRing();
    static constexpr size_t ringCapacity = 512;
};

}  // namespace engine
