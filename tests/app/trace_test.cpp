// The trace keeps for searching only what an expect still ahead can find, and every expect finds exactly
// what it would in the whole trace.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/trace.h"

namespace {

using app::Trace;
using app::TraceLookout;
using app::TraceSearch;

// The whole trace and a cursor per search: what the expects must see.
struct Reference {
    std::vector<std::pair<TraceSearch, std::string>> lines;
    size_t cursor[3] = {0, 0, 0};  // index of the first line after the cursor
    bool find(TraceSearch s, const app::TraceMatch& match, bool move) {
        for (size_t i = cursor[static_cast<size_t>(s)]; i < lines.size(); ++i) {
            if (lines[i].first != s || !match(lines[i].second)) continue;
            if (move) cursor[static_cast<size_t>(s)] = i + 1;
            return true;
        }
        return false;
    }
};

const char* kindOf(TraceSearch s) { return s == TraceSearch::Log ? "info" : s == TraceSearch::Host ? "host" : "sound"; }

struct Step {
    bool isExpect = false;
    TraceSearch search = TraceSearch::Log;
    std::string text;       // the line, or what the expect looks for
    bool moves = true;      // a positive expect; false: a no- form
    bool contains = false;  // log-contains
    bool deferred = false;  // its text is only known as it runs
};

// Lines are written "word#n", unique, and expects match the word; `hit` learns which line was found.
app::TraceMatch matcher(const Step& s, std::string* hit = nullptr) {
    return [t = s.text, contains = s.contains, hit](std::string_view l) {
        const std::string_view word = l.substr(0, l.find('#'));
        const bool yes = contains ? word.find(t) != std::string_view::npos : word == t;
        if (yes && hit) *hit = l;
        return yes;
    };
}

}  // namespace

TEST(TraceTest, PrunedSearchesFindWhatTheWholeTraceHolds) {
    std::mt19937 rng(20240611);
    const char* words[] = {"a", "b", "c", "ab", "tap"};
    for (int trial = 0; trial < 40; ++trial) {
        std::vector<Step> steps;
        for (int i = 0; i < 3000; ++i) {
            Step s;
            s.search = static_cast<TraceSearch>(rng() % 3);
            s.text = words[rng() % 5];
            s.isExpect = rng() % 20 == 0;
            if (s.isExpect) {
                s.moves = rng() % 4 != 0;
                s.contains = s.moves && s.search == TraceSearch::Log && rng() % 3 == 0;
                // Most runs know every expect's text ahead; in some, one is known only as it runs.
                s.deferred = trial % 4 == 0 && rng() % 60 == 0;
            }
            steps.push_back(s);
        }
        std::vector<TraceLookout> plan;
        for (size_t i = 0; i < steps.size(); ++i)
            if (steps[i].isExpect)
                plan.push_back(
                    {i, steps[i].search, steps[i].moves, steps[i].deferred ? app::TraceMatch() : matcher(steps[i])});
        std::ostringstream out;
        Trace trace(out);
        trace.plan(plan);
        Reference ref;
        for (size_t i = 0; i < steps.size(); ++i) {
            trace.reach(i);
            const Step& s = steps[i];
            if (!s.isExpect) {
                const std::string line = s.text + "#" + std::to_string(i);
                trace.write(i, 0, kindOf(s.search), line);
                ref.lines.push_back({s.search, line});
                continue;
            }
            std::string got, want;
            const bool found = trace.find(s.search, matcher(s, &got), s.moves);
            ASSERT_EQ(found, ref.find(s.search, matcher(s, &want), s.moves)) << "trial " << trial << ", step " << i;
            ASSERT_EQ(got, want) << "trial " << trial << ", step " << i;
        }
    }
}

// However long the run, what is kept stays within what the expects ahead can reach.
TEST(TraceTest, KeptLinesStayFlatOverALongRun) {
    std::ostringstream out;
    Trace trace(out);
    const size_t end = 200000;
    // Two sounds expected at the end, a log line that no expect asks for, a host call by a deferred expect
    // that has already run.
    trace.plan({{5, TraceSearch::Host, true, {}},
                {end, TraceSearch::Sound, true, [](std::string_view t) { return t == "tap"; }},
                {end + 1, TraceSearch::Sound, true, [](std::string_view t) { return t == "tap"; }},
                {end + 2, TraceSearch::Sound, false, [](std::string_view t) { return t == "tap"; }}});
    size_t most = 0;
    for (size_t i = 0; i < end; ++i) {
        trace.reach(i);
        trace.write(i, 0, "sound", i % 2 ? "tap" : "ding");
        trace.write(i, 0, "info", "frame " + std::to_string(i));
        trace.write(i, 0, "host", "ADShowBanner");
        most = std::max(most, trace.kept());
    }
    EXPECT_LT(most, 2000u);
    trace.reach(end);
    EXPECT_TRUE(trace.find(
        TraceSearch::Sound, [](std::string_view t) { return t == "tap"; }, true));
    EXPECT_TRUE(trace.find(
        TraceSearch::Sound, [](std::string_view t) { return t == "tap"; }, true));
    EXPECT_TRUE(trace.find(
        TraceSearch::Sound, [](std::string_view t) { return t == "tap"; }, false));
}
