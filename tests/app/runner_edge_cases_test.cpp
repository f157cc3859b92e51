// Scenario edge cases: addresses with nested indices, runs of set-up lines only, zero waits.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/address.h"
#include "app/runner.h"
#include "app/scenario.h"
#include "engine/core/node.h"
#include "engine/serial/fields.h"

namespace {

class Lists : public engine::Component {
    MQ_COMPONENT(Lists)
public:
    std::vector<int> ints{2, 0, 1};
    std::vector<std::string> names{"zero", "one", "two", "three"};
    void fields(engine::serial::Fields& f) override {
        f.field("ints", ints);
        f.field("names", names);
    }
};

std::string traceOf(const std::string& text, int* status = nullptr) {
    app::Scenario s;
    std::string error;
    EXPECT_TRUE(app::parseScenarioText(text, MYTHQUIZ_TEST_DIR "/scenarios/runner/inline.scn", s, error)) << error;
    std::ostringstream out;
    const int rc = app::runScenario(s, {}, out);
    if (status) *status = rc;
    return out.str();
}

}  // namespace

TEST(AddressEdgeTest, NestedIndicesAndUnreadableRests) {
    engine::Engine engine;
    engine.createNode("L")->addComponent<Lists>();
    app::AddressEvaluator eval(engine);
    const std::pair<const char*, const char*> cases[] = {
        {"@Lists.names[@Lists.ints[0]]", "two"},
        {"@Lists.names[@Lists.ints[0]+1]", "three"},
        {"@Lists.names[@Lists.ints[@Lists.ints[1]]-3]", "three"},  // ints[0] = 2, 2 - 3 wraps to 3
        {"@Lists.names[@Lists.ints[2]+4]", "one"},
        {"@Lists.ints[-1]", "1"},
        // Integers written out are taken modulo the length exactly, however many digits they have.
        {"@Lists.names[0+99999999999999999999]", "three"},
        {"@Lists.names[9223372036854775807+1]", "zero"},
        {"@Lists.names[-9223372036854775809]", "three"},
        {"@Lists.names[@Lists.ints[1]-18446744073709551617]", "three"},
        {"@Lists.names[1e3+2]", "two"},
    };
    for (auto& [address, expected] : cases) {
        app::AddressValue v = eval.evaluate(address);
        ASSERT_TRUE(v.found) << address << ": " << v.why;
        EXPECT_EQ(eval.format(v), expected) << address;
    }
    // A number past 2^53 no longer says which integer it was; that and what is no integer is refused.
    for (const char* address : {"@Lists.names[1e300]", "@Lists.names[1e300+1]", "@Lists.names[1.5]",
                                "@Lists.names[inf]", "@Lists.names[nan]", "@Lists.names[x+1]"}) {
        app::AddressValue v = eval.evaluate(address);
        EXPECT_FALSE(v.found) << address << " reads " << eval.format(v);
        EXPECT_NE(v.why.find("index"), std::string::npos) << v.why;
    }
    // What cannot be read is named in the reason, so a fail line says where the address went wrong.
    app::AddressValue bad = eval.evaluate("@Lists.names:oops");
    EXPECT_FALSE(bad.found);
    EXPECT_NE(bad.why.find(":oops"), std::string::npos) << bad.why;
}

// An index that is an address whose index is an address ...: 5000 of them used to overflow the stack. Up to
// the limit they read as they always did; past it, one short reason.
TEST(AddressEdgeTest, NestingHasALimitAndAShortReason) {
    engine::Engine engine;
    engine.createNode("L")->addComponent<Lists>();
    app::AddressEvaluator eval(engine);
    const auto nested = [](int depth, const std::string& head, const std::string& open, const std::string& close) {
        std::string a;
        for (int i = 0; i < depth; ++i) a += head + open;
        a += "0";
        for (int i = 0; i < depth; ++i) a += close;
        return a;
    };
    // ints[0] = 2, ints[2] = 1, ints[1] = 0, ...: the chain of 15 ends on ints[1] = 0.
    app::AddressValue ok = eval.evaluate(nested(15, "@Lists.ints", "[", "]"));
    ASSERT_TRUE(ok.found) << ok.why;
    EXPECT_EQ(eval.format(ok), "0");
    for (int depth : {17, 5000}) {
        const std::string address = nested(depth, "@Lists.ints", "[", "]");
        app::AddressValue v = eval.evaluate(address);
        EXPECT_FALSE(v.found) << depth;
        EXPECT_NE(v.why.find("addresses nested deeper than 16 levels"), std::string::npos) << v.why.substr(0, 300);
        EXPECT_LT(v.reason(address).size(), 4000u) << depth;
        EXPECT_EQ(v.reason(address).rfind("@Lists.ints[@Lists.ints[", 0), 0u);
    }
}

// A scenario of set-up lines only still starts the game, so its start-up shows in the trace.
TEST(RunnerEdgeTest, SetupOnlyScenarioStartsTheGame) {
    int status = -1;
    const std::string trace = traceOf("start board.json\n", &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(trace, "0\t0.000\tscene\tboard\n");
    const std::string unknown = traceOf("start Nowhere\n");
    EXPECT_NE(unknown.find("\terror\tScene 'Nowhere' couldn't be loaded"), std::string::npos) << unknown;
}

TEST(RunnerEdgeTest, ZeroWaitsRunNoFrame) {
    const std::string trace = traceOf("start board.json\nwait 0\nframes 0\nprint scene\nframes 1\nprint scene\n");
    EXPECT_EQ(trace,
              "0\t0.000\tscene\tboard\n"
              "0\t0.000\tprint\tscene = board\n"
              "1\t0.017\tprint\tscene = board\n");
}

// The ad service's canvas cache is none until it is first asked for: every command that reads it goes on.
TEST(RunnerEdgeTest, NoneReferencesAreValues) {
    const std::pair<const char*, const char*> cases[] = {
        {"print @AdEmpty.canvas\n", "\tprint\t@AdEmpty.canvas = none\n"},
        {"expect @AdEmpty.canvas == none\nprint scene\n", "\tprint\tscene = Init\n"},
        {"let c @AdEmpty.canvas\nprint $c\n", "\tprint\t$c = none\n"},
        {"set @AdEmpty.canvas /AdEmpty/CustomCanvas\n", "\tfail\tline 3: set @AdEmpty.canvas: read-only"},
    };
    for (auto& [lines, expected] : cases) {
        const std::string trace = traceOf(std::string("start Init\nframes 1\n") + lines);
        EXPECT_NE(trace.find(expected), std::string::npos) << lines << trace;
    }
}
