// Lifecycle and routine edge cases: entries that change the tree, the activation or the routines while the
// engine is walking them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/callback_list.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/host/message_router.h"
#include "engine/log/log.h"
#include "engine/serial/fields.h"

using namespace engine;

namespace {

std::vector<std::string>* g_log = nullptr;
void note(const std::string& s) {
    if (g_log) g_log->push_back(s);
}

// A component whose entries note themselves and run an optional hook.
class Hooked : public Component {
    MQ_COMPONENT(Hooked)
public:
    std::string tag = "H";
    std::function<void(Hooked&)> onAwake, onEnable, onDisable, onDestroy;
    void Awake() override {
        note(tag + ".Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override {
        note(tag + ".OnEnable");
        if (onEnable) onEnable(*this);
    }
    void OnDisable() override {
        note(tag + ".OnDisable");
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        note(tag + ".OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
};

class Plain : public Component {
    MQ_COMPONENT(Plain)
public:
    std::string tag = "P";
    void Awake() override { note(tag + ".Awake"); }
    void OnEnable() override { note(tag + ".OnEnable"); }
    void OnDisable() override { note(tag + ".OnDisable"); }
    void OnDestroy() override { note(tag + ".OnDestroy"); }
};

class Runner : public Component {
    MQ_COMPONENT(Runner)
public:
    std::vector<std::string> marks;
    std::function<void()> atStep;
    Routine throwsAtOnce() {
        marks.push_back("first");
        throw std::runtime_error("broken first step");
        co_return;
    }
    Routine ticks(std::string name) {
        for (;;) {
            co_await NextFrame{};
            marks.push_back(name);
            if (atStep) atStep();
        }
    }
};

class Receiver : public Component {
    MQ_COMPONENT(Receiver)
public:
    int* got = nullptr;
    std::function<void()> onGot;
    void Ping(const std::string&) {
        ++*got;
        if (onGot) onGot();
    }
    void fields(serial::Fields& f) override { f.handler("Ping", this, &Receiver::Ping); }
};

struct EdgeCaseTest : ::testing::Test {
    void SetUp() override { g_log = &journal; }
    void TearDown() override { g_log = nullptr; }
    void frame() { engine.tick(1.0 / 60); }
    std::vector<std::string> journal;
    Engine engine;
};

}  // namespace

// An OnEnable that switches its own node (or an ancestor) off: the components after it on that node must not
// wake or enable while the node is inactive; they do so when it comes back on.
TEST_F(EdgeCaseTest, DeactivationFromOnEnableStopsTheActivationWalk) {
    for (bool viaParent : {false, true}) {
        SCOPED_TRACE(viaParent ? "parent switched off" : "own node switched off");
        journal.clear();
        Node* parent = engine.createNode("Parent");
        parent->setActive(false);
        Node* n = engine.createNode("N", parent);
        auto* first = n->addComponent<Hooked>();
        first->tag = "A";
        Node* target = viaParent ? parent : n;
        bool once = true;
        first->onEnable = [&](Hooked&) {
            if (once) target->setActive(false);
            once = false;
        };
        n->addComponent<Plain>()->tag = "B";
        parent->setActive(true);
        EXPECT_FALSE(n->activeInHierarchy());
        EXPECT_EQ(journal, (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.OnDisable"}));
        journal.clear();
        target->setActive(true);
        EXPECT_EQ(journal, (std::vector<std::string>{"A.OnEnable", "B.Awake", "B.OnEnable"}));
        journal.clear();
        parent->setActive(false);
        EXPECT_EQ(journal, (std::vector<std::string>{"A.OnDisable", "B.OnDisable"}));
        engine.destroy(parent);
        frame();
    }
}

// An Awake that switches its node off: no OnEnable until the node comes back on, both when the component
// is attached to an active node and when its node is activated.
TEST_F(EdgeCaseTest, DeactivationFromAwakeHoldsBackOnEnable) {
    for (bool viaActivation : {false, true}) {
        SCOPED_TRACE(viaActivation ? "woken by activation" : "woken by attach");
        journal.clear();
        Node* n = engine.createNode("N");
        if (viaActivation) n->setActive(false);
        auto h = std::make_unique<Hooked>();
        h->onAwake = [](Hooked& self) { self.node().setActive(false); };
        n->attach(std::move(h));
        if (viaActivation) n->setActive(true);
        EXPECT_FALSE(n->activeSelf());
        EXPECT_EQ(journal, (std::vector<std::string>{"H.Awake"}));
        journal.clear();
        n->setActive(true);
        EXPECT_EQ(journal, (std::vector<std::string>{"H.OnEnable"}));
        engine.destroy(n);
        frame();
    }
}

// Entries that run while a node tree is being torn down may add to the very lists being walked (the lists
// here are full, so a push moves them).
TEST_F(EdgeCaseTest, TeardownEntriesThatGrowTheTreeAreSafe) {
    Node* n = engine.createNode("N");
    auto* h = n->addComponent<Hooked>();
    n->addComponent<Plain>()->tag = "P1";
    n->addComponent<Plain>()->tag = "P2";
    ASSERT_EQ(n->components().size(), n->components().capacity());
    h->onDestroy = [](Hooked& self) { self.node().addComponent<Plain>()->tag = "Added"; };
    auto* k1 = engine.createNode("Kid1", n)->addComponent<Hooked>();
    k1->tag = "K1";
    engine.createNode("Kid2", n)->addComponent<Plain>()->tag = "K2";
    ASSERT_EQ(n->children().size(), n->children().capacity());
    k1->onDestroy = [n](Hooked& self) {
        Node* late = self.engine().createNode("Late", n);
        late->addComponent<Plain>()->tag = "L";
    };
    journal.clear();
    engine.destroy(n);
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"H.OnDisable", "H.OnDestroy", "P1.OnDisable", "P1.OnDestroy",
                                                 "P2.OnDisable", "P2.OnDestroy", "K1.OnDisable", "K1.OnDestroy",
                                                 // a node made under the dying tree wakes as it is made (before
                                                 // its tag is set) and goes with the tree
                                                 "P.Awake", "P.OnEnable", "K2.OnDisable", "K2.OnDestroy", "L.OnDisable",
                                                 "L.OnDestroy"}));
    EXPECT_EQ(engine.findNode("/N"), nullptr);
}

// A scene's OnDestroy that makes a new root or moves a child out while the old scene is being unloaded.
TEST_F(EdgeCaseTest, SceneUnloadSurvivesEntriesThatChangeTheRoots) {
    engine.scenes().setBuildList({{"One", ""}, {"Two", ""}});
    engine.scenes().setBuilder([](Engine& e, const SceneEntry& entry, std::string&) {
        if (entry.name != "One") {
            e.createNode("TwoRoot");
            return true;
        }
        for (int i = 0; i < 4; ++i) {
            Node* r = e.createNode("R" + std::to_string(i));
            auto* h = r->addComponent<Hooked>();
            h->tag = "R" + std::to_string(i);
            e.createNode("Child", r)->addComponent<Plain>()->tag = "C" + std::to_string(i);
            if (i == 0) h->onDestroy = [](Hooked& self) { self.engine().createNode("Spawned"); };
            if (i == 1)
                h->onDestroy = [](Hooked& self) { self.engine().setParent(*self.node().children().front(), nullptr); };
        }
        return true;
    });
    ASSERT_TRUE(engine.scenes().loadNow(engine, 0));
    journal.clear();
    engine.scenes().LoadScene("Two");
    frame();
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "Two");
    for (int i = 0; i < 4; ++i) {
        const std::string r = "R" + std::to_string(i), c = "C" + std::to_string(i);
        for (const std::string& entry : {r + ".OnDestroy", c + ".OnDestroy"})
            EXPECT_EQ(std::count(journal.begin(), journal.end(), entry), 1) << entry;
    }
    ASSERT_EQ(engine.sceneRoots().size(), 1u);
    EXPECT_EQ(engine.sceneRoots()[0]->name(), "TwoRoot");
}

// Routines: a failing first step, and stopping another component's routines from a routine.
TEST_F(EdgeCaseTest, RoutineEdgeCases) {
    Node* n = engine.createNode("N");
    auto* a = n->addComponent<Runner>();
    auto* b = engine.createNode("M")->addComponent<Runner>();
    std::vector<std::string> errors;
    int sink = Log::addSink([&](LogLevel l, const std::string& t) {
        if (l == LogLevel::Error) errors.push_back(t);
    });
    RoutineHandle h = a->StartRoutine(a->throwsAtOnce());
    EXPECT_EQ(a->marks, (std::vector<std::string>{"first"}));
    EXPECT_FALSE(engine.scheduler().running(h));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Runner on /N"), std::string::npos) << errors[0];
    a->StopRoutine(h);  // harmless

    a->StartRoutine(a->ticks("a1"));
    a->StartRoutine(a->ticks("a2"));
    b->atStep = [&] { a->StopAllRoutines(); };
    b->StartRoutine(b->ticks("b"));  // resumes after a1 and a2 in the first frame, stops them for good
    frame();
    frame();
    frame();
    Log::removeSink(sink);
    EXPECT_EQ(a->marks, (std::vector<std::string>{"first", "a1", "a2"}));
    EXPECT_EQ(b->marks, (std::vector<std::string>{"b", "b", "b"}));
    EXPECT_EQ(errors.size(), 1u);
}

// A call-back whose handler destroys its node: later messages to that node find nothing.
TEST_F(EdgeCaseTest, RouterDropsMessagesToANodeDestroyedThisFrame) {
    Node* n = engine.createNode("Target");
    int got = 0;
    auto* r = n->addComponent<Receiver>();
    r->got = &got;
    n->addComponent<Receiver>()->got = &got;
    r->onGot = [&] { engine.destroy(n); };
    std::vector<std::string> warnings;
    int sink = Log::addSink([&](LogLevel l, const std::string& t) {
        if (l == LogLevel::Warning) warnings.push_back(t);
    });
    engine.router().sendMessage("Target", "Ping", "");
    engine.router().sendMessage("Target", "Ping", "");
    frame();
    Log::removeSink(sink);
    EXPECT_EQ(got, 1);  // the second component of the dead node, and the second message, reach nothing
    EXPECT_EQ(warnings.size(), 1u);
}

// Scene loads asked for twice in a frame, and from the Awake of the scene being built.
TEST_F(EdgeCaseTest, SceneLoadRequests) {
    std::vector<std::string> activated;
    engine.events().sceneActivated = [&](const std::string& s) { activated.push_back(s); };
    engine.scenes().setBuildList({{"One", ""}, {"Two", ""}, {"Three", ""}});
    engine.scenes().setBuilder([](Engine& e, const SceneEntry& entry, std::string&) {
        auto* h = e.createNode(entry.name + "Root")->addComponent<Hooked>();
        if (entry.name == "Two") h->onAwake = [](Hooked& self) { self.engine().scenes().LoadScene("One"); };
        return true;
    });
    ASSERT_TRUE(engine.scenes().loadNow(engine, 0));
    engine.scenes().LoadScene("Three");
    engine.scenes().LoadScene("Two");  // the last request wins
    frame();
    EXPECT_EQ(activated, (std::vector<std::string>{"One", "Two"}));
    frame();  // Two's Awake asked for One: it comes at the end of the next frame
    EXPECT_EQ(activated, (std::vector<std::string>{"One", "Two", "One"}));
    EXPECT_NE(engine.findNode("/OneRoot"), nullptr);
    EXPECT_EQ(engine.findNode("/TwoRoot"), nullptr);
}

// A node destroyed from its own Awake, OnDisable or OnDestroy gets each teardown entry once.
TEST_F(EdgeCaseTest, SelfDestructionFromEntries) {
    for (const std::string where : {"Awake", "OnDisable", "OnDestroy"}) {
        SCOPED_TRACE(where);
        journal.clear();
        Node* n = engine.createNode("N");
        n->setActive(false);
        auto* h = n->addComponent<Hooked>();
        auto kill = [](Hooked& self) { self.engine().destroy(&self.node()); };
        if (where == "Awake") h->onAwake = kill;
        if (where == "OnDisable") h->onDisable = kill;
        if (where == "OnDestroy") h->onDestroy = kill;
        Ref<Node> ref(n);
        n->setActive(true);
        if (where == "OnDisable") n->setActive(false);
        if (where == "OnDestroy") engine.destroy(n);
        EXPECT_FALSE(ref);
        frame();
        frame();
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "H.OnDestroy"), 1);
        EXPECT_LE(std::count(journal.begin(), journal.end(), "H.OnDisable"), 1);
        EXPECT_EQ(engine.findNode("/N"), nullptr);
    }
}

// Whatever a listener throws, the others still run and the throw is reported.
TEST(CallbackListEdgeTest, AnyThrownValueIsReportedAndTheRestRun) {
    CallbackList list;
    int after = 0, reported = 0;
    list.add(Callback([] { throw 42; }));
    list.add(Callback([&] { ++after; }));
    EXPECT_NO_THROW(list.run([&](const std::exception&) { ++reported; }));
    EXPECT_EQ(after, 1);
    EXPECT_EQ(reported, 1);
}
