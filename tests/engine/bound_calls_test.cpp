// Scene-bound click calls whose target has gone: a scene's copy of a module that lives across scenes removes
// itself as it wakes, and the controls the scene bound to it must reach the live module instead.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/serial/bound_calls.h"
#include "engine/serial/fields.h"

namespace {

using namespace engine;

class Counter : public Component {
    MQ_COMPONENT(Counter)
public:
    int hits = 0;
    void hit() { ++hits; }
    void fields(serial::Fields& f) override { f.method("hit", this, &Counter::hit); }
};

class Other : public Component {
    MQ_COMPONENT(Other)
public:
    int hits = 0;
    void hit() { ++hits; }
    void fields(serial::Fields& f) override { f.method("hit", this, &Other::hit); }
};

TEST(BoundCallsTest, ACallWhoseTargetIsGoneReachesTheLiveComponentAtItsAddressOrNothing) {
    Engine engine;
    Node* live = engine.createNode("Module");
    auto* kept = live->addComponent<Counter>();
    engine.keepAcrossLoads(live);
    Node* copy = engine.createNode("Module");
    auto* later = copy->addComponent<Counter>();
    serial::BoundCalls calls;
    calls.calls.push_back({later->id(), "/Module#Counter", "hit", false, {}});

    calls.invoke();
    EXPECT_EQ(later->hits, 1) << "the target found at load, while it lives";
    EXPECT_EQ(kept->hits, 0);

    engine.destroy(copy);
    engine.tick(1.0 / 60);
    calls.invoke();
    EXPECT_EQ(kept->hits, 1) << "the live one at the same path";

    // Another type at that path is not what the binding named; with nothing left, the call is skipped.
    live->addComponent<Other>();
    engine.destroy(kept);
    engine.tick(1.0 / 60);
    calls.invoke();
    EXPECT_EQ(live->getComponent<Other>()->hits, 0);
}

}  // namespace
