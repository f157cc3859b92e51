// The expects: trace lines of a kind after that kind's cursor, and comparisons of an address's value.
#include <string>
#include <vector>

#include "app/command_bodies.h"
#include "app/commands.h"
#include "app/compare.h"
#include "app/run.h"

namespace app {

namespace {

struct TraceQuery {
    TraceSearch search = TraceSearch::Log;
    bool negative = false;  // the no- forms: hold when no such line follows; the cursor stays
    TraceMatch match;
    const char* found = "";
    const char* missing = "";
};

bool traceKind(std::string_view kind) {
    static const char* kinds[] = {"log",   "log-contains", "no-log", "host",    "no-host",
                                  "sound", "no-sound",     "speak",  "no-speak"};
    for (auto* k : kinds)
        if (kind == k) return true;
    return false;
}

// One definition of what each trace expect matches, for the run and for the trace's plan alike. `texts` are
// in the trace's form (escaped as it prints them).
TraceQuery traceQuery(std::string_view kind, const std::vector<std::string>& texts) {
    TraceQuery q;
    const std::string first = texts.empty() ? std::string() : texts[0];
    q.negative = kind.rfind("no-", 0) == 0;
    if (kind == "log" || kind == "no-log" || kind == "log-contains") {
        q.search = TraceSearch::Log;
        q.found = "such a line follows";
        q.missing = "no such line follows";
        if (kind == "log-contains")
            q.match = [first](std::string_view t) { return t.find(first) != std::string_view::npos; };
        else
            q.match = [first](std::string_view t) { return t == first; };
    } else if (kind == "host" || kind == "no-host") {
        q.search = TraceSearch::Host;
        q.found = "such a call follows";
        q.missing = "no such call follows";
        if (kind == "no-host") {
            // Any call of the method, with or without an argument.
            q.match = [first](std::string_view t) {
                return t == first ||
                       (t.size() > first.size() && t.substr(0, first.size()) == first && t[first.size()] == ' ');
            };
        } else {
            const std::string want = texts.size() > 1 ? first + " " + texts[1] : first;
            q.match = [want](std::string_view t) { return t == want; };
        }
    } else if (kind == "speak" || kind == "no-speak") {
        q.search = TraceSearch::Speak;
        q.found = "such a text is read aloud";
        q.missing = "no such text is read aloud";
        q.match = [first](std::string_view t) { return t == first; };
    } else {
        q.search = TraceSearch::Sound;
        q.found = "such a sound follows";
        q.missing = "no such sound follows";
        q.match = [first](std::string_view t) { return t == first; };
    }
    return q;
}

}  // namespace

std::vector<TraceLookout> traceLookouts(const Scenario& scenario) {
    std::vector<TraceLookout> out;
    for (size_t i = 0; i < scenario.lines.size(); ++i) {
        const ScenarioLine& l = scenario.lines[i];
        if (l.command != "expect" || l.args.empty() || !traceKind(l.args[0])) continue;
        const std::vector<std::string> texts(l.args.begin() + 1, l.args.end());
        bool known = true;
        for (auto& t : texts) known &= !isDeferred(t);
        TraceQuery q = traceQuery(l.args[0], texts);
        out.push_back({i, q.search, !q.negative, known ? std::move(q.match) : TraceMatch()});
    }
    return out;
}

namespace run {

void expectTrace(ScenarioRun& run, const Args& a) {
    const std::string& kind = a.raw(0);
    std::vector<std::string> texts;
    std::string from;
    for (size_t i = 1; i < a.size(); ++i) {
        // A value read from an address is escaped as the trace writes it, so it matches what was written.
        texts.push_back(isDeferred(a.raw(i)) ? escapeTraceText(a.text(i)) : a.raw(i));
        if (isDeferred(a.raw(i))) from += (from.empty() ? "" : " ") + a.raw(i);
    }
    const TraceQuery q = traceQuery(kind, texts);
    const bool found = run.trace().find(q.search, q.match, !q.negative);
    if (found != q.negative) return;
    std::string what = texts[0];
    if (texts.size() > 1) what += " " + texts[1];
    if (q.search == TraceSearch::Log || q.search == TraceSearch::Speak) what = "\"" + what + "\"";
    if (!from.empty()) what += " (from " + from + ")";
    run.fail("expect " + kind + " " + what + ": " + (found ? q.found : q.missing));
}

void expectValue(ScenarioRun& run, const Args& a) {
    const std::string& addr = a.raw(0);
    AddressValue left = run.addresses().evaluate(addr);
    if (!left.found) return run.fail("expect " + left.reason(addr));
    const engine::serial::Json l = run.addresses().json(left);
    if (!compareHolds(*compareOp(a.raw(1)), l, a.json(2)))
        run.fail("expect " + addr + " " + a.raw(1) + " " + a.text(2) + ": it is " + run.addresses().format(left));
}

}  // namespace run

}  // namespace app
