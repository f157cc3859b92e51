// The engine's log: three levels, any number of sinks (console, the scenario trace, the debug overlay) and an
// in-memory ring of the latest lines. Messages are the game's own texts, passed through byte for byte.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };
const char* logLevelName(LogLevel level);  // "info", "warn", "error" (the trace's kinds)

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
    static void write(LogLevel level, std::string_view text);

    // Returns a handle for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int handle);

    // The latest lines, oldest first (at most ringCapacity).
    static const std::deque<LogEntry>& ring();
    static void clearRing();
    static constexpr size_t ringCapacity = 512;
};

}  // namespace engine
