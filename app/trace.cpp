#include "app/trace.h"

#include <cstdio>
#include <ostream>

namespace app {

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

bool traceSearchOf(std::string_view kind, TraceSearch& out) {
    if (kind == "info" || kind == "warn" || kind == "error") return out = TraceSearch::Log, true;
    if (kind == "host") return out = TraceSearch::Host, true;
    if (kind == "sound") return out = TraceSearch::Sound, true;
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
    char when[32];
    std::snprintf(when, sizeof when, "%.3f", seconds);
    std::string escaped = escapeTraceText(text);
    out_ << frame << '\t' << when << '\t' << kind << '\t' << escaped << '\n';
    TraceSearch search;
    if (!traceSearchOf(kind, search)) return;
    Kept& k = kept_[static_cast<size_t>(search)];
    k.lines.push_back(std::move(escaped));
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

}  // namespace app
