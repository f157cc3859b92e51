// The scenario trace: one event a line (frame, real seconds, kind, text; tab-separated), written to the
// output as it happens. The trace expects search it forward from a cursor per kind (log lines, host calls,
// sounds, texts read aloud). Only the lines that an expect still ahead in the script could find are kept,
// so the memory of a run stays flat however long it plays.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class HostBridge;
}  // namespace engine

namespace app {

// The kinds a trace expect searches, each with its own cursor.
enum class TraceSearch { Log, Host, Sound, Speak };

// Which search a trace kind belongs to ("info", "warn" and "error" are log lines); false for the kinds
// no expect searches (scene, print, fail, ...).
bool traceSearchOf(std::string_view kind, TraceSearch& out);

// Line feeds, carriage returns and backslashes written as \n, \r and \\, so every event stays on its line.
std::string escapeTraceText(std::string_view text);

// One trace line, without its line feed: frame, real seconds (3 decimals), kind and the escaped text, by tabs.
std::string traceLine(uint64_t frame, double seconds, std::string_view kind, std::string_view text);

// What a running game traces: every log line, host call, scene change, turn of the screen, change of the
// time scale, sound and text read aloud, handed to `emit` as (kind, text). The scenario runner writes them
// to its trace, the browser build to the page. Returns the log sink's handle, for Log::removeSink when the
// game is gone.
using TraceEmit = std::function<void(std::string_view kind, std::string_view text)>;
int traceGameEvents(engine::Engine& engine, engine::HostBridge& host, TraceEmit emit);

// Matches the text of a trace line, as the trace prints it (escaped).
using TraceMatch = std::function<bool(std::string_view)>;

// One expect of the script as the trace sees it before it runs: the script line it sits on, what it searches,
// whether the line it finds becomes the cursor, and what it matches (empty when that is only known as it
// runs: an address or a remembered value).
struct TraceLookout {
    size_t line = 0;
    TraceSearch search = TraceSearch::Log;
    bool movesCursor = true;
    TraceMatch match;
};

class Trace {
public:
    explicit Trace(std::ostream& out) : out_(out) {}

    // The script's trace expects, in script order. Without a plan nothing is kept for searching.
    void plan(std::vector<TraceLookout> lookouts);
    // The script is at line index `line`: the expects before it have run.
    void reach(size_t line);

    void write(uint64_t frame, double seconds, std::string_view kind, std::string_view text);

    // The first line of that search after its cursor whose (escaped) text matches; with moveCursor that line
    // becomes the cursor.
    bool find(TraceSearch search, const TraceMatch& match, bool moveCursor);

    // Lines kept for searching, over all kinds (tests and the benchmark watch it).
    size_t kept() const;

private:
    struct Kept {
        std::deque<std::string> lines;  // after the cursor, oldest first
        size_t keptAtLastPrune = 0;
    };

    void prune(TraceSearch search);

    std::ostream& out_;
    std::array<Kept, 4> kept_;
    std::vector<TraceLookout> lookouts_;
    size_t nextLookout_ = 0;
};

}  // namespace app
