// The host bridge drops every failure, but never silently for whoever debugs the host: each failed call or
// field read leaves one debug-level line naming it, which the debug overlay shows and the trace does not.
#include <gtest/gtest.h>

#include "engine/host/host_bridge.h"
#include "engine/log/log.h"

namespace {

using engine::Log;
using engine::LogLevel;

// "Tag" stands in both lists, which makes it a method that takes a text; "storeName" is left out
// so that a test can read a field the host lacks.
engine::HostProfile profile() {
    engine::HostProfile p;
    p.methods = {"Ping", "Tag"};
    p.methodsWithText = {"Tag"};
    p.textFields = {{"platformName", "VIVO"}};
    p.boolFields = {{"EnableAD", "true"}};
    return p;
}

// Copies the debug entries out of the ring in ring order. The ring belongs to the whole process,
// so a test calls Log::clearRing() first or it also counts lines left by earlier tests.
std::vector<std::string> debugLines() {
    std::vector<std::string> out;
    for (const auto& e : Log::ring())
        if (e.level == LogLevel::Debug) out.push_back(e.text);
    return out;
}

// One call and its expected outcome. `reached` is what call() must return: a method that is found
// but throws still counts as not reached.
struct CallCase {
    const char* name;
    bool present;
    const char* method;
    bool throws;
    bool reached;
    const char* debugLine;  // null: none
};

class HostCalls : public ::testing::TestWithParam<CallCase> {};

TEST_P(HostCalls, AFailedCallIsDroppedWithOneDebugLineNamingIt) {
    const CallCase& c = GetParam();
    engine::ScriptedHost host(profile());
    host.setPresent(c.present);
    if (c.throws) host.setThrows(c.method);
    std::vector<std::string> seenBySink;
    // Added without the second argument of addSink, so this sink has not asked for debug lines.
    const int sink = Log::addSink([&](LogLevel, const std::string& t) { seenBySink.push_back(t); });
    Log::clearRing();

    EXPECT_EQ(host.call(c.method), c.reached);

    Log::removeSink(sink);
    // Comparing the whole list also fails on a repeated or extra line, not just on a missing one.
    if (c.debugLine)
        EXPECT_EQ(debugLines(), std::vector<std::string>{c.debugLine});
    else
        EXPECT_TRUE(debugLines().empty());
    EXPECT_TRUE(seenBySink.empty()) << "a sink that did not ask for debug lines sees none";
}

// A missing host, an unknown name and a wrong arity share one text; only a throw carries its own
// reason. The case names become test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Bridge, HostCalls,
    ::testing::Values(CallCase{"Reached", true, "Ping", false, true, nullptr},
                      CallCase{"Misspelt", true, "Pnig", false, false, "host call Pnig: no host, or no such method"},
                      CallCase{"NoHost", false, "Ping", false, false, "host call Ping: no host, or no such method"},
                      CallCase{"Throws", true, "Ping", true, false, "host call Ping: host method Ping failed"},
                      // A method that takes a text does not answer a call without one.
                      CallCase{"WrongArity", true, "Tag", false, false, "host call Tag: no host, or no such method"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HostFields, AFieldThatCannotBeReadIsNoneWithADebugLine) {
    engine::ScriptedHost host(profile());
    Log::clearRing();
    EXPECT_EQ(host.staticString("platformName"), std::optional<std::string>("VIVO"));
    EXPECT_TRUE(debugLines().empty());

    // The field exists but its text does not parse, so the line gives the parse error, unlike the
    // absent storeName below.
    host.setField("EnableAD", "maybe");
    EXPECT_EQ(host.boolField("EnableAD"), std::nullopt);
    EXPECT_EQ(host.staticString("storeName"), std::nullopt);
    // Lines come in the order of the reads. The ring needs no second clearing because the
    // successful read added nothing.
    EXPECT_EQ(debugLines(), (std::vector<std::string>{"host field EnableAD: EnableAD is not a boolean",
                                                      "host field storeName: not readable"}));
}

TEST(HostFields, ADebugSinkSeesDebugLinesAndTheOthersDoNot) {
    std::vector<std::pair<LogLevel, std::string>> debugSink, plainSink;
    const int a = Log::addSink([&](LogLevel l, const std::string& t) { debugSink.emplace_back(l, t); }, true);
    const int b = Log::addSink([&](LogLevel l, const std::string& t) { plainSink.emplace_back(l, t); });
    Log::debug("d");
    Log::info("i");
    // Both sinks hold references to local vectors, so they are removed before the ASSERT below can
    // return early.
    Log::removeSink(a);
    Log::removeSink(b);
    // The debug sink gets both lines, "d" and "i": asking for debug adds to the other levels and
    // does not replace them.
    EXPECT_EQ(debugSink.size(), 2u);
    ASSERT_EQ(plainSink.size(), 1u);
    EXPECT_EQ(plainSink[0].second, "i");
}

}  // namespace
