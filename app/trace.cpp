#include "app/trace.h"

#include <cstdio>
#include <ostream>

#include "engine/core/engine.h"
#include "engine/host/host_bridge.h"
#include "engine/log/log.h"
#include "engine/serial/fields.h"

namespace app {

namespace {
// Lines gathered beyond what the last pruning kept before pruning again: each pruning walks the expects
// still ahead, so it runs once per this many lines at the most.
constexpr size_t kPruneSlack = 256;

std::string lineOf(uint64_t frame, double seconds, std::string_view kind, std::string_view escaped) {
    char when[32];
    std::snprintf(when, sizeof when, "%.3f", seconds);
    std::string line = std::to_string(frame);
    line += '\t';
    line += when;
    line += '\t';
    line += kind;
    line += '\t';
    line += escaped;
    return line;
}
}  // namespace

std::string escapeTraceText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

std::string traceLine(uint64_t frame, double seconds, std::string_view kind, std::string_view text) {
    return lineOf(frame, seconds, kind, escapeTraceText(text));
}

int traceGameEvents(engine::Engine& engine, engine::HostBridge& host, TraceEmit emit) {
    const int sink = engine::Log::addSink(
        [emit](engine::LogLevel level, const std::string& text) { emit(engine::logLevelName(level), text); });
    host.onCall = [emit](const std::string& method, const std::string* arg) {
        emit("host", arg ? method + " " + *arg : method);
    };
    auto& ev = engine.events();
    ev.sceneActivated = [emit](const std::string& name) { emit("scene", name); };
    ev.orientationChanged = [emit](engine::ScreenOrientation o) { emit("orientation", engine::orientationName(o)); };
    ev.timeScaleChanged = [emit](float s) { emit("timescale", engine::serial::formatFloat(s)); };
    ev.soundStarted = [emit](const std::string& clip) { emit("sound", clip); };
    ev.spoken = [emit](const std::string& text) { emit("speak", text); };
    return sink;
}

bool traceSearchOf(std::string_view kind, TraceSearch& out) {
    if (kind == "info" || kind == "warn" || kind == "error") return out = TraceSearch::Log, true;
    if (kind == "host") return out = TraceSearch::Host, true;
    if (kind == "sound") return out = TraceSearch::Sound, true;
    if (kind == "speak") return out = TraceSearch::Speak, true;
    return false;
}

void Trace::plan(std::vector<TraceLookout> lookouts) {
    lookouts_ = std::move(lookouts);
    nextLookout_ = 0;
}

void Trace::reach(size_t line) {
    while (nextLookout_ < lookouts_.size() && lookouts_[nextLookout_].line < line) ++nextLookout_;
}

void Trace::write(uint64_t frame, double seconds, std::string_view kind, std::string_view text) {
    std::string escaped = escapeTraceText(text);
    out_ << lineOf(frame, seconds, kind, escaped) << '\n';
    TraceSearch search;
    if (!traceSearchOf(kind, search)) return;
    Kept& k = kept_[static_cast<size_t>(search)];
    k.lines.push_back(std::move(escaped));
    if (k.lines.size() > 2 * k.keptAtLastPrune + kPruneSlack) prune(search);
}

bool Trace::find(TraceSearch search, const TraceMatch& match, bool moveCursor) {
    auto& lines = kept_[static_cast<size_t>(search)].lines;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!match(lines[i])) continue;
        if (moveCursor) lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        return true;
    }
    return false;
}

size_t Trace::kept() const {
    size_t n = 0;
    for (auto& k : kept_) n += k.lines.size();
    return n;
}

// Keeps the lines that some expect ahead may still find. Lines only ever arrive after those kept, so the
// first match of an expect among them is already decided; an expect that finds nothing yet either fails
// (the cursor stays, and the expects after it search from the same place) or finds a line still to come
// (then nothing kept matters to the expects after it). Walking the expects in order with the cursor they
// would leave therefore marks every line any of them can reach: at most one each. An expect whose text is
// only known as it runs may match anything, so it keeps everything from where it would search.
void Trace::prune(TraceSearch search) {
    Kept& k = kept_[static_cast<size_t>(search)];
    std::vector<bool> needed(k.lines.size(), false);
    size_t from = 0;
    for (size_t e = nextLookout_; e < lookouts_.size() && from < k.lines.size(); ++e) {
        const TraceLookout& look = lookouts_[e];
        if (look.search != search) continue;
        if (!look.match) {
            for (size_t i = from; i < needed.size(); ++i) needed[i] = true;
            break;
        }
        for (size_t i = from; i < k.lines.size(); ++i) {
            if (!look.match(k.lines[i])) continue;
            needed[i] = true;
            if (look.movesCursor) from = i + 1;
            break;
        }
    }
    std::deque<std::string> keep;
    for (size_t i = 0; i < needed.size(); ++i)
        if (needed[i]) keep.push_back(std::move(k.lines[i]));
    k.lines = std::move(keep);
    k.keptAtLastPrune = k.lines.size();
}

}  // namespace app
