// The engine core: the frame, the lifecycle, routines, weak references, scenes and callback lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/callback_list.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/log/log.h"

using namespace engine;

namespace {

// Lets components reach the running test's journal without being handed it. It is null outside
// CoreTest, so a Recorder used in the plain CallbackListTest cases writes nothing.
std::vector<std::string>* g_journal = nullptr;

void note(const std::string& s) {
    if (g_journal) g_journal->push_back(s);
}

// Writes one journal line per lifecycle or frame entry, prefixed with its tag. Awake and OnEnable
// run inside addComponent on an active node, before the caller can set tag, so they appear there
// as "R.".
class Recorder : public Component {
    MQ_COMPONENT(Recorder)
public:
    std::string tag = "R";
    void Awake() override { note(tag + ".Awake"); }
    void OnEnable() override { note(tag + ".OnEnable"); }
    // The frame number lets a test check in which frame the start happened, and not just that it
    // did.
    void Start() override { note(tag + ".Start@" + std::to_string(engine().time().frameCount())); }
    void FixedUpdate() override { note(tag + ".Fixed"); }
    void Update() override { note(tag + ".Update"); }
    void LateUpdate() override { note(tag + ".Late"); }
    void OnDisable() override { note(tag + ".OnDisable"); }
    void OnDestroy() override { note(tag + ".OnDestroy"); }
    void OnApplicationPause(bool paused) override { note(tag + (paused ? ".Pause" : ".Resume")); }
    void OnApplicationQuit() override { note(tag + ".Quit"); }
};

// A widget-like component without per-frame entries: the frame's phases leave it out, the lifecycle not.
class Quiet : public Component {
    MQ_COMPONENT(Quiet)
public:
    // Set in the constructor, so it already holds before the first lifecycle entry runs.
    Quiet() { frameEntries_ = false; }
    void OnApplicationPause(bool paused) override {
        // Fails on pause but not on resume, so one component shows both that a failure does not
        // keep the pause from later components and that the failed one still gets the next entry.
        if (paused) throw std::runtime_error("cannot pause");
        note("Quiet.Resume");
    }
    void OnApplicationQuit() override { note("Quiet.Quit"); }
};

// A set of routines that leave marks, each covering one way to wait or to stop. Marks with a frame
// number show when the wait came due.
class Waiter : public Component {
    MQ_COMPONENT(Waiter)
public:
    std::vector<std::string> marks;
    // Filled in by the test from StartRoutine. stopsItself reads it only after its first wait,
    // when the assignment has been made.
    RoutineHandle handle;
    // mark is taken by value because the coroutine outlives the call; a reference to the caller's
    // temporary string would dangle after the first wait.
    Routine secondsThenMark(double t, std::string mark) {
        co_await Seconds{t};
        marks.push_back(mark + "@" + std::to_string(engine().time().frameCount()));
    }
    Routine realThenMark(double t) {
        co_await RealSeconds{t};
        marks.push_back("real@" + std::to_string(engine().time().frameCount()));
    }
    Routine stopsItself() {
        co_await NextFrame{};
        marks.push_back("before-stop");
        // The routine is running at this moment, so stopping it cannot cut it off mid-statement.
        // It takes effect at the next co_await, and the last mark is not reached.
        StopRoutine(handle);
        marks.push_back("after-stop");  // runs on to the next suspension point
        co_await NextFrame{};
        marks.push_back("never");
    }
    // Stops its siblings and itself in one call. The mark after the call shows that the running
    // routine still gets to its next wait.
    Routine stopsAll() {
        co_await NextFrame{};
        StopAllRoutines();
        marks.push_back("stopped-all");
        co_await NextFrame{};
        marks.push_back("never");
    }
    // Has no end of its own, so it leaves the scheduler only when something stops it.
    Routine ticker() {
        for (;;) {
            co_await NextFrame{};
            marks.push_back("tick");
        }
    }
};

// Points the global journal at this test's list for the length of the test. The engine is declared
// after the journal and so goes first, and by then the pointer is null.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override { g_journal = &journal; }
    void TearDown() override { g_journal = nullptr; }
    void frame(double dt = 1.0 / 60) { engine.tick(dt); }
    std::vector<std::string> journal;
    Engine engine;
};

// Keeps the entries that begin with prefix, in order. rfind with position 0 tests the start alone,
// so a prefix found further inside an entry does not count.
std::vector<std::string> only(const std::vector<std::string>& all, const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& s : all)
        if (s.rfind(prefix, 0) == 0) out.push_back(s);
    return out;
}

// Notes the frame's phases without a tag, so a whole frame can be compared as one short list.
class PhaseProbe : public Component {
    MQ_COMPONENT(PhaseProbe)
public:
    Callback clickListener;
    void Update() override { note("Update"); }
    void LateUpdate() override { note("Late"); }
    void FixedUpdate() override { note("Fixed"); }
    Routine each() {
        for (;;) {
            co_await NextFrame{};
            note("Routine");
        }
    }
};

// Creates a node from inside Update, in the middle of a frame. done limits it to a single B.
class Spawner : public Component {
    MQ_COMPONENT(Spawner)
public:
    bool done = false;
    void Update() override {
        if (done) return;
        done = true;
        Node* b = engine().createNode("B");
        b->addComponent<Recorder>()->tag = "B";
    }
};

// Counts through a pointer to the test's own variable, so the total can still be read after the
// component is destroyed.
struct Counter : Component {
    MQ_COMPONENT(Counter)
public:
    int* hits = nullptr;
    void bump() { ++*hits; }
};

}  // namespace

// The frame's order is fixed steps, Update, routines, input, LateUpdate, draw. Input comes after
// the routines and before LateUpdate, so LateUpdate sees what a click changed in the same frame.
TEST_F(CoreTest, FramePhasesRunInOrder) {
    Node* n = engine.createNode("Probe");
    auto* p = n->addComponent<PhaseProbe>();
    p->StartRoutine(p->each());
    engine.inputPhase = [](const InputFrame&) { note("Input"); };
    engine.drawPhase = [](render::DrawList&) { note("Draw"); };
    frame(0.02);  // one fixed step
    // The first frame is dropped and the second compared. With 0.02 s each, both owe exactly one
    // fixed step.
    journal.clear();
    frame(0.02);
    EXPECT_EQ(journal, (std::vector<std::string>{"Fixed", "Update", "Routine", "Input", "Late", "Draw"}));
}

TEST_F(CoreTest, ARedrawDrawsWithoutRunningAFrame) {
    Node* n = engine.createNode("Probe");
    auto* p = n->addComponent<PhaseProbe>();
    p->StartRoutine(p->each());
    engine.drawPhase = [](render::DrawList&) { note("Draw"); };
    frame(0.02);
    const double before = engine.time().time();
    const uint64_t frames = engine.time().frameCount();
    journal.clear();
    // A redraw calls the draw phase alone. Game time and the frame count must stay put, or a
    // window that asks for repainting would move the game on.
    engine.redraw();
    engine.redraw();
    EXPECT_EQ(journal, (std::vector<std::string>{"Draw", "Draw"})) << "no entry, routine or input ran";
    EXPECT_EQ(engine.time().time(), before);
    EXPECT_EQ(engine.time().frameCount(), frames);
}

// Awake and OnEnable run at once when a component is added, while Start waits for a frame. What is
// made between frames starts in the next one, and so does what is made during Update.
TEST_F(CoreTest, LifecycleAndStartTiming) {
    Node* a = engine.createNode("A");
    a->addComponent<Recorder>()->tag = "A";  // awoken between frames: starts in the next frame
    EXPECT_EQ(journal, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));  // tag set after Awake ran
    journal.clear();
    frame();
    EXPECT_EQ(only(journal, "A.Start").size(), 1u);
    EXPECT_EQ(only(journal, "A.Start")[0], "A.Start@1");

    // A node made in the middle of a frame (during Update) starts in the next frame, not this one.
    engine.createNode("S")->addComponent<Spawner>();
    journal.clear();
    frame();  // frame 2: Spawner starts, updates, creates B
    frame();  // frame 3: B starts
    auto starts = only(journal, "B.Start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0], "B.Start@3");
    // Start comes before the first Update of that component.
    auto firstB =
        std::find_if(journal.begin(), journal.end(), [](auto& s) { return s.rfind("B.", 0) == 0 && s != "B.Start@3"; });
    auto bStart = std::find(journal.begin(), journal.end(), "B.Start@3");
    EXPECT_LT(bStart, std::find(journal.begin(), journal.end(), "B.Update"));
    (void)firstB;
}

// Three components must hear the application events: A, the Quiet one, and L, which is awake but
// not started. The disabled one and the one on an inactive node must not.
TEST_F(CoreTest, ApplicationPauseResumeAndQuitReachEveryAwakeActiveEnabledComponent) {
    engine.createNode("A")->addComponent<Recorder>()->tag = "A";
    engine.createNode("Q")->addComponent<Quiet>();
    engine.createNode("Off")->addComponent<Recorder>()->setEnabled(false);
    Node* hidden = engine.createNode("Hidden");
    hidden->setActive(false);
    hidden->addComponent<Recorder>()->tag = "H";
    frame();
    engine.createNode("Late")->addComponent<Recorder>()->tag = "L";  // awake, not started yet
    journal.clear();
    std::vector<std::string> errors;
    // The sink holds a reference to the local errors list, so it has to be removed before the test
    // returns.
    int sink = Log::addSink([&](LogLevel l, const std::string& text) {
        if (l == LogLevel::Error) errors.push_back(text);
    });
    engine.applicationPause(true);
    engine.applicationPause(false);
    engine.applicationQuit();
    Log::removeSink(sink);
    // Within each event the order is that of creation. "Quiet.Pause" is missing because that entry
    // throws, and L, which comes after it, is still paused.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Pause", "L.Pause", "A.Resume", "Quiet.Resume", "L.Resume", "A.Quit",
                                                 "Quiet.Quit", "L.Quit"}));
    ASSERT_EQ(errors.size(), 1u);
    // The log has to name the component, its node's path and the entry that failed.
    EXPECT_NE(errors[0].find("Quiet on /Q"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("OnApplicationPause"), std::string::npos) << errors[0];
}

// Awake waits for the first time the node is active in the hierarchy and runs once. OnEnable and
// OnDisable follow each later change, here made on the parent and felt by the child.
TEST_F(CoreTest, ActivationEdgesAndInactiveStart) {
    Node* parent = engine.createNode("P");
    Node* child = engine.createNode("C", parent);
    parent->setActive(false);
    // With the parent inactive no Awake runs inside addComponent, so the tag is set in time and
    // the later entries read "C.".
    child->addComponent<Recorder>()->tag = "C";
    // Looks for "R." because an Awake that ran too early would have used the default tag.
    EXPECT_TRUE(only(journal, "R.").empty());  // inactive: no Awake yet
    frame();
    EXPECT_TRUE(journal.empty());
    parent->setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
    journal.clear();
    parent->setActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"C.OnDisable"}));
    journal.clear();
    parent->setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"C.OnEnable"}));  // Awake only once
}

// A wait of zero still gives up the rest of the current call. Started after frame 1, it goes on in
// frame 2.
TEST_F(CoreTest, SecondsZeroResumesNextFrame) {
    auto* w = engine.createNode("W")->addComponent<Waiter>();
    frame();
    w->StartRoutine(w->secondsThenMark(0, "zero"));
    EXPECT_TRUE(w->marks.empty());  // never within the call
    frame();
    EXPECT_EQ(w->marks, (std::vector<std::string>{"zero@2"}));
}

// Waits are measured in game time from the moment the routine starts, here 0, so 0.1 s is reached
// in the fifth frame of 0.02 s.
TEST_F(CoreTest, SecondsComeDueAtTheFirstFrameAtOrPastTheirTime) {
    auto* w = engine.createNode("W")->addComponent<Waiter>();
    w->StartRoutine(w->secondsThenMark(0.1, "t"));
    // A frame's time counts its own delta: frame k reads k * 0.02.
    for (int i = 0; i < 4; ++i) frame(0.02);
    EXPECT_TRUE(w->marks.empty());  // frame 4 reads 0.08
    frame(0.02);                    // frame 5 reads 0.1
    EXPECT_EQ(w->marks, (std::vector<std::string>{"t@5"}));
}

TEST_F(CoreTest, TimeScaleZeroFreezesGameTimeButNotRealTime) {
    auto* w = engine.createNode("W")->addComponent<Waiter>();
    auto* r = engine.createNode("R")->addComponent<Recorder>();
    r->tag = "R";
    // Even a zero wait on game time stays pending while the time scale is 0, so this routine shows
    // the freeze as strictly as possible.
    w->StartRoutine(w->secondsThenMark(0, "game"));
    w->StartRoutine(w->realThenMark(0.05));
    engine.time().setTimeScale(0);
    journal.clear();
    // Ten frames are 0.2 s of real time, well past the 0.05 s wait, while game time stays at 0.
    for (int i = 0; i < 10; ++i) frame(0.02);
    EXPECT_EQ(w->marks.size(), 1u);  // only the real-time wait
    EXPECT_EQ(w->marks[0].rfind("real@", 0), 0u);
    EXPECT_TRUE(only(journal, "R.Fixed").empty());
    EXPECT_DOUBLE_EQ(engine.time().time(), 0.0);
    engine.time().setTimeScale(1);
    frame(0.02);
    EXPECT_EQ(w->marks.size(), 2u);
    // One step, not eleven: the frames run at scale 0 added nothing to the accumulator.
    EXPECT_EQ(only(journal, "R.Fixed").size(), 1u);
}

// Time left over from one frame counts toward the next: 0.05 s gives two steps of 0.02 and leaves
// 0.01, and 0.01 more completes a third.
TEST_F(CoreTest, FixedStepsFollowTheAccumulatorWithACap) {
    auto* r = engine.createNode("R")->addComponent<Recorder>();
    r->tag = "R";
    journal.clear();
    frame(0.05);  // 2 steps, 0.01 left
    EXPECT_EQ(only(journal, "R.Fixed").size(), 2u);
    journal.clear();
    frame(0.01);  // 0.02 accumulated: one step
    EXPECT_EQ(only(journal, "R.Fixed").size(), 1u);
    journal.clear();
    frame(5.0);  // a long hitch counts as 1/3 s, and at most 8 steps run
    // A third of a second would owe 16 steps, so it is the cap of 8 that decides here.
    EXPECT_EQ(only(journal, "R.Fixed").size(), 8u);
}

TEST_F(CoreTest, RoutineStoppingItselfRunsToItsNextWaitAndNeverAgain) {
    auto* w = engine.createNode("W")->addComponent<Waiter>();
    // StartRoutine returns before the routine passes its first wait, so the handle is in place
    // when stopsItself uses it.
    w->handle = w->StartRoutine(w->stopsItself());
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(w->marks, (std::vector<std::string>{"before-stop", "after-stop"}));
    EXPECT_FALSE(engine.scheduler().running(w->handle));
    w->StopRoutine(w->handle);  // stopping again is harmless
    // The finished routine must also leave the scheduler's count, not merely stop being resumed.
    EXPECT_EQ(engine.scheduler().count(), 0u);
}

// Routines resume in the order they were started, so the middle one stops a ticker that has had
// its turn in this frame and another that has not.
TEST_F(CoreTest, StopAllRoutinesFromInsideARoutine) {
    auto* w = engine.createNode("W")->addComponent<Waiter>();
    w->StartRoutine(w->ticker());
    w->StartRoutine(w->stopsAll());
    w->StartRoutine(w->ticker());
    for (int i = 0; i < 4; ++i) frame();
    // The first ticker ran in frame 1 before stopsAll; the last one never ran again.
    EXPECT_EQ(w->marks, (std::vector<std::string>{"tick", "stopped-all"}));
    EXPECT_EQ(engine.scheduler().count(), 0u);
}

// Deactivating or destroying the node ends its routines at once, before another frame runs.
// Activating the node again does not bring them back.
TEST_F(CoreTest, RoutinesEndOnDeactivationAndDestroy) {
    auto* w = engine.createNode("W")->addComponent<Waiter>();
    RoutineHandle h = w->StartRoutine(w->ticker());
    frame();
    w->node().setActive(false);
    EXPECT_FALSE(engine.scheduler().running(h));
    frame();
    w->node().setActive(true);
    frame();
    EXPECT_EQ(w->marks, (std::vector<std::string>{"tick"}));  // not resumed after reactivation

    // Starting on an inactive node logs an error and starts nothing.
    w->node().setActive(false);
    std::vector<std::string> errors;
    int sink = Log::addSink([&](LogLevel l, const std::string& t) {
        if (l == LogLevel::Error) errors.push_back(t);
    });
    // The handle returned for a refused start can still be asked about and reads as not running.
    RoutineHandle none = w->StartRoutine(w->ticker());
    Log::removeSink(sink);
    EXPECT_FALSE(engine.scheduler().running(none));
    EXPECT_EQ(errors.size(), 1u);

    w->node().setActive(true);
    RoutineHandle h2 = w->StartRoutine(w->ticker());
    engine.destroy(&w->node());
    EXPECT_FALSE(engine.scheduler().running(h2));
    frame();
    frame();
    EXPECT_EQ(engine.scheduler().count(), 0u);
}

// destroy works in two steps: references read as empty immediately, while OnDisable, OnDestroy and
// the release wait for the end of the frame.
TEST_F(CoreTest, WeakReferencesReadNoneAfterDestroy) {
    Node* n = engine.createNode("N");
    auto* r = n->addComponent<Recorder>();
    Ref<Recorder> ref(r);
    Ref<Node> nref(n);
    journal.clear();
    engine.destroy(n);
    EXPECT_FALSE(ref);  // at once, long before the memory goes
    EXPECT_FALSE(nref);
    EXPECT_TRUE(journal.empty());  // OnDisable / OnDestroy run at the end of the frame
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"R.OnDisable", "R.OnDestroy"}));
    // A new object in the reused slot is not mistaken for the old one.
    Node* m = engine.createNode("M");
    // Holds whether or not M took the old slot, because a reference must tell two objects apart
    // even when they share one.
    EXPECT_EQ(nref.get(), nullptr);
    EXPECT_NE(Ref<Node>(m).get(), nullptr);
}

// Destroys just the component, between frames. The next frame must skip its Update and LateUpdate
// and still run the two closing entries.
TEST_F(CoreTest, DestroyedComponentGetsNoFurtherEntries) {
    auto* r = engine.createNode("N")->addComponent<Recorder>();
    r->tag = "X";
    frame();
    engine.destroy(r);
    journal.clear();
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"X.OnDisable", "X.OnDestroy"}));
}

TEST_F(CoreTest, SceneLoadKeepsPersistentNodesAndDestroysTheRest) {
    engine.scenes().setBuildList({{"One", ""}, {"Two", ""}});
    // Each scene builds one node named after it, so "/OneRoot" and "/TwoRoot" show which scene's
    // objects exist.
    engine.scenes().setBuilder([](Engine& e, const SceneEntry& entry, std::string&) {
        e.createNode(entry.name + "Root")->addComponent<Recorder>()->tag = entry.name;
        return true;
    });
    // loadNow finishes before it returns, unlike LoadScene below, which is carried out at the end
    // of the frame.
    ASSERT_TRUE(engine.scenes().loadNow(engine, 0));
    Node* keeper = engine.createNode("Keeper");
    // Without this the keeper would be destroyed together with the first scene's nodes.
    engine.keepAcrossLoads(keeper);
    Ref<Node> oneRoot(engine.findNode("/OneRoot"));
    ASSERT_TRUE(oneRoot);
    engine.scenes().LoadScene("Two");
    EXPECT_TRUE(oneRoot);  // the load waits for the end of the frame
    frame();
    EXPECT_FALSE(oneRoot);
    EXPECT_NE(engine.findNode("/Keeper"), nullptr);
    EXPECT_NE(engine.findNode("/TwoRoot"), nullptr);
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "Two");
    EXPECT_EQ(engine.scenes().ActiveSceneBuildIndex(), 1);

    std::vector<std::string> errors;
    int sink = Log::addSink([&](LogLevel l, const std::string& t) {
        if (l == LogLevel::Error) errors.push_back(t);
    });
    // A name outside the build list is reported once and leaves the current scene as it was.
    engine.scenes().LoadScene("Nowhere");
    frame();
    Log::removeSink(sink);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(engine.scenes().ActiveSceneName(), "Two");
}

// A run works on the entries present when it began, less those removed before their turn. That
// lets a callback change the list it is called from.
TEST(CallbackListTest, ChangedWhileItRuns) {
    CallbackList list;
    std::vector<std::string> ran;
    Callback b = Callback([&] { ran.push_back("b"); });
    Callback c = Callback([&] { ran.push_back("c"); });
    Callback late = Callback([&] { ran.push_back("late"); });
    // Comes after b and late because it captures both by reference and removes or adds them when
    // it runs.
    Callback a = Callback([&] {
        ran.push_back("a");
        list.remove(b);  // removed before its turn: skipped
        list.add(late);  // added during the run: waits for the next run
    });
    list.add(a);
    list.add(b);
    list.add(c);
    list.run();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "c"}));
    ran.clear();
    // Here a adds late a second time, but the run calls late once: the new entry waits for a third
    // run.
    list.run();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "c", "late"}));  // the one added this time waits again
}

// Two callbacks to the same method of the same object are equal even when built separately, so
// remove can be given a fresh one. removeOwner instead goes by the owner's id.
TEST(CallbackListTest, RemovalByIdentityAndByOwner) {
    Engine engine;
    auto* owner = engine.createNode("O")->addComponent<Recorder>();
    CallbackList list;
    int hits = 0;
    auto* counter = engine.createNode("C")->addComponent<Counter>();
    counter->hits = &hits;
    list.add(Callback::method(counter, &Counter::bump));
    list.add(Callback::method(counter, &Counter::bump));
    EXPECT_TRUE(list.remove(Callback::method(counter, &Counter::bump)));  // one of the two
    list.add(Callback::owned(owner, [&] { hits += 100; }));
    list.run();
    // One bump is left after the removal, plus 100 from the owned entry: 101. Without the owned
    // entry the next run adds 1 and gives 102.
    EXPECT_EQ(hits, 101);
    list.removeOwner(owner->id());
    list.run();
    EXPECT_EQ(hits, 102);
    engine.destroy(&counter->node());  // an entry whose owner is gone is dropped, not called
    // No frame has run since destroy, so the entry has to be skipped as soon as its owner is
    // marked as gone, not when its memory is released.
    list.run();
    EXPECT_EQ(hits, 102);
}

TEST(CallbackListTest, ExceptionInOneEntryDoesNotStopTheOthers) {
    CallbackList list;
    int after = 0;
    list.add(Callback([] { throw std::runtime_error("boom"); }));
    list.add(Callback([&] { ++after; }));
    int errors = 0;
    // The handler receives what an entry throws, and the run then goes on with the next entry.
    list.run([&](const std::exception&) { ++errors; });
    EXPECT_EQ(after, 1);
    EXPECT_EQ(errors, 1);
}

// What the soak counts at every visit of the menu: objects, routines and callback entries come back to where
// they were once what made them is gone, a list run in between included.
TEST(CallbackListTest, LiveCountsReturnOnceTheirOwnersAreGone) {
    Engine engine;
    // The counts are taken after one frame, so anything that frame sets up is already part of the
    // baseline.
    engine.tick(0.02);
    const size_t objects = Object::liveCount(), entries = CallbackList::liveEntries();
    const size_t routines = engine.scheduler().count();
    {
        // Lives in an inner scope so that its destructor runs before the final counts. The
        // callback without an owner can leave no other way.
        CallbackList list;
        auto* counter = engine.createNode("C")->addComponent<Counter>();
        int hits = 0;
        counter->hits = &hits;
        list.add(Callback::method(counter, &Counter::bump));
        list.add(Callback([] {}));
        EXPECT_EQ(CallbackList::liveEntries(), entries + 2);
        EXPECT_GT(Object::liveCount(), objects);
        auto* waiter = counter->node().addComponent<Waiter>();
        waiter->StartRoutine(waiter->ticker());
        EXPECT_EQ(engine.scheduler().count(), routines + 1);
        list.run();
        EXPECT_EQ(CallbackList::liveEntries(), entries + 2);  // the run's snapshot is gone again
        engine.destroy(&counter->node());
        // Destroyed objects are released at the end of a frame, so the object count would still be
        // too high without this tick.
        engine.tick(0.02);
    }
    EXPECT_EQ(CallbackList::liveEntries(), entries);
    EXPECT_EQ(Object::liveCount(), objects);
    EXPECT_EQ(engine.scheduler().count(), routines);
}

namespace {

// Fails in Update in each frame and once in a routine, to cover both places from which an
// exception can reach the engine.
class Thrower : public Component {
    MQ_COMPONENT(Thrower)
public:
    int updates = 0;
    void Update() override {
        // Counted before the throw, so the number shows how often the engine called Update again
        // after a failure.
        ++updates;
        throw std::runtime_error("broken update");
    }
    Routine failsLater() {
        co_await NextFrame{};
        throw std::logic_error("broken routine");
    }
};

}  // namespace

// An exception costs the component that one call and nothing else: it is updated again in the next
// frame, and the other components run as usual.
TEST_F(CoreTest, ExceptionsAreLoggedNamingTheComponentAndTheFrameGoesOn) {
    auto* t = engine.createNode("Bad")->addComponent<Thrower>();
    auto* r = engine.createNode("Good")->addComponent<Recorder>();
    r->tag = "G";
    t->StartRoutine(t->failsLater());
    std::vector<std::string> errors;
    int sink = Log::addSink([&](LogLevel l, const std::string& text) {
        if (l == LogLevel::Error) errors.push_back(text);
    });
    frame();
    frame();
    Log::removeSink(sink);
    EXPECT_EQ(t->updates, 2);
    EXPECT_EQ(only(journal, "G.Late").size(), 2u);  // the rest of each frame ran
    // Three reports at least: the update and the routine in frame 1, and the update again in frame
    // 2. The first is from Update, which runs before the routines.
    ASSERT_GE(errors.size(), 3u);
    EXPECT_NE(errors[0].find("Thrower on /Bad"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("broken update"), std::string::npos);
    bool routineReported = false;
    for (auto& e : errors)
        routineReported |= e.find("broken routine") != std::string::npos && e.find("Thrower") != std::string::npos;
    EXPECT_TRUE(routineReported);
    EXPECT_EQ(engine.scheduler().count(), 0u);  // the failed routine is gone
}

namespace {

// Each one, as it goes, leaves a successor to be destroyed: an OnDestroy that never stops destroying.
class Relay : public Component {
    MQ_COMPONENT(Relay)
public:
    // Static because the chain is made of separate objects that share one count. The values
    // outlive a test, so the test sets them before use.
    static inline int destroyed = 0;
    static inline int left = 0;
    void OnDestroy() override {
        ++destroyed;
        // With left at 20 the first twenty make a successor and the next one does not, so 21 are
        // destroyed in total.
        if (left-- <= 0) return;
        Node* next = engine().createNode("Relay");
        next->addComponent<Relay>();
        // Queued while the engine is already working through its destructions, so the successor
        // falls into a further round.
        engine().destroy(next);
    }
};

}  // namespace

// Each round destroys one Relay and queues the next. The 16 rounds of a frame leave 5 of the 21
// for the second frame, so a long chain delays the rest and does not hang the frame.
TEST_F(CoreTest, AnEndlessChainOfDestructionsIsReportedAndFinishesInLaterFrames) {
    Relay::destroyed = 0;
    Relay::left = 20;
    Node* first = engine.createNode("Relay");
    first->addComponent<Relay>();
    std::vector<std::string> warnings;
    const int sink = Log::addSink([&](LogLevel l, const std::string& t) {
        if (l == LogLevel::Warning) warnings.push_back(t);
    });
    engine.destroy(first);
    frame();
    EXPECT_EQ(Relay::destroyed, 16) << "one frame's flush stops after its rounds";
    // The warning comes once for the frame, not once for each round.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("still queued after 16 rounds"), std::string::npos);
    frame();
    Log::removeSink(sink);
    EXPECT_EQ(Relay::destroyed, 21) << "nothing queued is lost: the rest go in the next frame";
}
