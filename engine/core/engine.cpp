/*
 * Runs the world frame by frame and delivers the components' entries. Changes to the tree mark a
 * cached component order as dirty; each phase rebuilds it if needed, then walks a copy and checks
 * every component again just before calling it. Destroying only marks and queues, and the memory
 * goes in flushDestroyed near the end of the tick, so raw pointers held by a phase stay valid
 * until then. Entry calls go through guarded(), which logs an exception and lets the frame go on.
 * While it works, an engine makes itself the current one.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <unordered_set>

#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/core/transform.h"
#include "engine/host/host_bridge.h"
#include "engine/host/message_router.h"
#include "engine/log/log.h"
#include "engine/store/store.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
uint64_t g_startPhase = 0;  // counts start phases, so a component knows whether it woke before this one
}  // namespace

static_assert(
    [] {
        for (size_t i = 0; i < kOrientationNames.size(); ++i)
            if (static_cast<size_t>(kOrientationNames[i].value) != i) return false;
        return true;
    }(),
    "kOrientationNames is indexed by the enum's value");

const char* orientationName(ScreenOrientation o) {
    const auto i = static_cast<size_t>(o);
    return i < kOrientationNames.size() ? kOrientationNames[i].trace : "unknown";
}

std::optional<RuntimePlatform> runtimePlatformFromName(std::string_view name) {
    for (auto& n : kRuntimePlatformNames)
        if (name == n.name) return n.value;
    return std::nullopt;
}

Engine::Engine()
    : store_(std::make_unique<Store>()),
      assets_(std::make_unique<Assets>()),
      audio_(std::make_unique<Audio>(*this)),
      router_(std::make_unique<MessageRouter>()) {
    // Remembers the engine that was current, so that destroying this one can hand the place back.
    previous_ = g_current;
    g_current = this;
    scheduler_.time_ = &time_;
    time_.onTimeScaleChanged = [this](float s) {
        if (events_.timeScaleChanged) events_.timeScaleChanged(s);
    };
}

Engine::~Engine() {
    Engine* prev = g_current;
    // OnDisable and OnDestroy may ask for the current engine, and must get the one being torn down
    // even if another was made later.
    g_current = this;
    // Tear down as a scene unload would, so that OnDisable/OnDestroy see a consistent world.
    for (auto& r : sceneRoots_) r->requestDestroy();
    for (auto& r : persistentRoots_) r->requestDestroy();
    // OnDestroy may still make roots: walk by index and take them along.
    for (size_t i = 0; i < sceneRoots_.size(); ++i) deliverDestroy(*sceneRoots_[i]);
    for (size_t i = 0; i < persistentRoots_.size(); ++i) deliverDestroy(*persistentRoots_[i]);
    // Routines go before the nodes are freed, so none is left waiting on a component that no
    // longer exists.
    scheduler_.clear();
    sceneRoots_.clear();
    persistentRoots_.clear();
    // If this engine was the current one, its predecessor takes over; otherwise the engine that
    // was current stays so.
    g_current = prev == this ? previous_ : prev;
}

Engine& Engine::current() { return *g_current; }
Engine* Engine::currentOrNull() { return g_current; }

void Engine::setPlatform(Platform* platform) {
    platform_ = platform;
    // Hands over the orientation chosen before there was a platform to ask.
    if (platform_) platform_->setOrientation(orientation_);
}

void Engine::takeOrientation(ScreenOrientation o) {
    // Unknown and AutoRotation match neither test below, so portraitShape_ keeps its last value:
    // after LandscapeLeft, AutoRotation still counts as landscape.
    orientation_ = o;
    if (o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown) portraitShape_ = true;
    if (o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight) portraitShape_ = false;
}

void Engine::setOrientation(ScreenOrientation o) {
    takeOrientation(o);
    if (platform_) platform_->setOrientation(o);
    if (events_.orientationChanged) events_.orientationChanged(o);
}

void Engine::deviceTurned(ScreenOrientation o) {
    // Unlike setOrientation, a repeated report fires no event, and the platform is not called back
    // about a turn it reported itself.
    if (o == orientation_ || o == ScreenOrientation::Unknown || o == ScreenOrientation::AutoRotation) return;
    takeOrientation(o);
    if (events_.orientationChanged) events_.orientationChanged(o);
}

// --- nodes ---------------------------------------------------------------------------------------------

Node* Engine::createNode(std::string name, Node* parent) {
    std::unique_ptr<Node> node(new Node(*this, std::move(name)));
    Node* raw = node.get();
    // A node is dormant when made between beginBuild and endBuild, or under a parent that has not
    // been woken yet.
    raw->dormant_ = buildDepth_ > 0 || (parent && parent->dormant_);
    raw->parent_ = parent;
    raw->persistent_ = parent && parent->persistent_;
    if (parent) {
        parent->children_.push_back(std::move(node));
    } else {
        sceneRoots_.push_back(std::move(node));
    }
    // Attached only once the node is linked in, so that whatever attaching runs finds the parent
    // and the flags already set.
    raw->attach(std::make_unique<RectTransform>());
    markDirty();
    return raw;
}

// Takes the node out of its owning list and passes ownership to the caller. The list is chosen by
// parent_ and persistent_, so both must still hold their old values here. Null means the node was
// not in that list; parent_ is left for the caller to change.
std::unique_ptr<Node> Engine::detach(Node& node) {
    auto& list = node.parent_ ? node.parent_->children_ : (node.persistent_ ? persistentRoots_ : sceneRoots_);
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &node) {
            std::unique_ptr<Node> owned = std::move(*it);
            list.erase(it);
            return owned;
        }
    }
    return nullptr;
}

void Engine::setParent(Node& node, Node* parent) {
    if (!node.alive()) return;  // it goes with the tree it was destroyed in
    for (Node* p = parent; p; p = p->parent_)
        if (p == &node) return;  // would make a cycle
    // Read before the move, because the answer depends on the old parents; entries run below only
    // if the move changed it.
    bool was = node.activeInHierarchy();
    auto owned = detach(node);
    if (!owned) return;
    node.parent_ = parent;
    node.persistent_ = parent ? parent->persistent_ : false;
    if (parent) {
        parent->children_.push_back(std::move(owned));
    } else {
        sceneRoots_.push_back(std::move(owned));
    }
    markDirty();
    bool now = node.activeInHierarchy();
    if (was != now && !node.dormant_) node.propagateActivation(now);
}

void Engine::destroy(Node* node) {
    if (!node || !node->alive()) return;
    node->requestDestroy();
    // Only queued: the node stays in the tree and in memory until flushDestroyed. The alive() test
    // above keeps it from being queued twice.
    pendingNodeDestroy_.push_back(node);
    markDirty();
}

void Engine::destroy(Component* component) {
    if (!component || !component->alive() || component->isTransform()) return;
    // Routines stop at once, while OnDisable and OnDestroy wait for the flush.
    scheduler_.stopAll(component->id());
    component->markDestroyRequested();
    pendingComponentDestroy_.push_back(component);
    markDirty();
}

void Engine::keepAcrossLoads(Node* node) {
    if (!node || !node->alive()) return;
    while (node->parent_) node = node->parent_;
    if (node->persistent_) return;
    auto owned = detach(*node);
    if (!owned) return;
    std::function<void(Node&)> mark = [&](Node& n) {
        n.persistent_ = true;
        for (auto& c : n.children_) mark(*c);
    };
    // Marked after detach, which picks the list by persistent_: a root marked first would be
    // looked for among the persistent roots and not found.
    mark(*owned);
    persistentRoots_.push_back(std::move(owned));
    markDirty();
}

// "/A/B/C" splits into the root name "A" and the rest "B/C", which the root resolves. "/A" leaves
// the rest empty and gives the root itself. A path without the leading slash finds nothing.
Node* Engine::findNode(std::string_view path) const {
    if (path.empty() || path[0] != '/') return nullptr;
    path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (auto* list : {&persistentRoots_, &sceneRoots_})
        for (auto& r : *list)
            if (r->alive() && r->name() == rootName) {
                Node* n = rest.empty() ? r.get() : r->find(rest);
                // Roots may share a name: when this one lacks the rest of the path, the search
                // goes on to the next.
                if (n) return n;
            }
    return nullptr;
}

Node* Engine::findWithTag(std::string_view tag) const {
    std::function<Node*(Node&)> walk = [&](Node& n) -> Node* {
        // A node being destroyed hides its whole subtree, even children not yet marked themselves.
        if (!n.alive()) return nullptr;
        if (n.tag() == tag) return &n;
        for (auto& c : n.children_)
            if (Node* f = walk(*c)) return f;
        return nullptr;
    };
    for (auto* list : {&persistentRoots_, &sceneRoots_})
        for (auto& r : *list)
            if (Node* f = walk(*r)) return f;
    return nullptr;
}

Component* Engine::findComponent(std::string_view typeName) const {
    Component* found = nullptr;
    forEachComponent([&](Component& c) {
        // The walk cannot be stopped early, so the test on found is what keeps the first match.
        if (!found && typeName == c.typeName()) found = &c;
    });
    return found;
}

size_t Engine::countComponents(std::string_view typeName) const {
    size_t n = 0;
    forEachComponent([&](Component& c) {
        if (typeName == c.typeName()) ++n;
    });
    return n;
}

// --- building ----------------------------------------------------------------------------------------

void Engine::beginBuild() { ++buildDepth_; }
void Engine::endBuild() {
    if (buildDepth_ > 0) --buildDepth_;
}

void Engine::wake(Node& root) {
    // The whole tree is cleared before any entry runs. An Awake that adds a child further down
    // would otherwise get a dormant node, since createNode takes dormancy from the parent.
    std::function<void(Node&)> clear = [&](Node& n) {
        n.dormant_ = false;
        for (auto& c : n.children_) clear(*c);
    };
    clear(root);
    markDirty();
    if (root.alive() && root.activeInHierarchy()) root.propagateActivation(true);
}

// --- entries -------------------------------------------------------------------------------------------

void Engine::reportException(const Component* where, const char* entry, const std::exception* ex) {
    std::string who = where ? std::string(where->typeName()) + " on " + where->node().path() : "the engine";
    Log::error(std::string("Exception in ") + entry + " of " + who + (ex ? std::string(": ") + ex->what() : ""));
}

namespace {
template <class F>
void guarded(Component& c, const char* entry, F&& f) {
    // Nothing thrown by an entry gets past here, so one failing component does not keep the others
    // from their turn.
    try {
        f();
    } catch (const std::exception& ex) {
        Engine::reportException(&c, entry, &ex);
    } catch (...) {
        Engine::reportException(&c, entry, nullptr);
    }
}
}  // namespace

void Engine::awakeComponent(Component& c) {
    // Set before the call, so a component whose Awake throws still counts as awake and gets its
    // OnDestroy later.
    c.awoken_ = true;
    c.startStamp_ = g_startPhase;
    guarded(c, "Awake", [&] { c.Awake(); });
}

void Engine::enableComponent(Component& c) {
    // Set even if OnEnable throws, so that the matching OnDisable still comes.
    c.enableDelivered_ = true;
    guarded(c, "OnEnable", [&] { c.OnEnable(); });
}

void Engine::disableComponent(Component& c) {
    // Cleared first, so that a destruction triggered from within OnDisable does not deliver it a
    // second time.
    c.enableDelivered_ = false;
    guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void Engine::rebuildOrder() {
    // The order holds raw pointers, so whatever frees or adds components must call markDirty
    // before the next phase reads it.
    if (!orderDirty_) return;
    order_.clear();
    frameOrder_.clear();
    forEachComponent([&](Component& c) {
        if (c.isTransform()) return;
        order_.push_back(&c);
        if (c.frameEntries_) frameOrder_.push_back(&c);
    });
    orderDirty_ = false;
}

template <class F>
void Engine::runEntry(const char* entry, F&& call) {
    rebuildOrder();
    // The order is a snapshot: components made during the phase wait for the next frame, and memory of
    // components destroyed during it stays until the end of the frame.
    // Kept in a member so that a frame allocates nothing here; phases never nest.
    phaseSnapshot_.assign(frameOrder_.begin(), frameOrder_.end());
    for (Component* c : phaseSnapshot_) {
        // Checked at each turn and not when the snapshot is taken, because an earlier component in
        // the same phase may have destroyed, disabled or deactivated this one.
        if (!c->alive() || !c->started_ || !c->enabled_ || !c->node_->activeInHierarchy()) continue;
        guarded(*c, entry, [&] { call(*c); });
    }
}

void Engine::runStarts() {
    // Awake stamps a component with the current count. One that woke at count 7 is due when this
    // raises it to 8, since 7 < 8; one that wakes during phase 8 is stamped 8 and waits for phase
    // 9.
    ++g_startPhase;
    uint64_t phase = g_startPhase;
    rebuildOrder();
    // Most frames start nothing: look before copying the order.
    const auto due = [phase](const Component* c) {
        return c->alive() && !c->started_ && c->awoken_ && c->enabled_ && c->startStamp_ < phase &&
               c->node_->activeInHierarchy();
    };
    if (std::none_of(order_.begin(), order_.end(), due)) return;
    // A Start may change the tree and cause order_ to be rebuilt, which would break a loop running
    // over it directly.
    auto snapshot = order_;
    for (Component* c : snapshot) {
        if (!c->alive() || c->started_ || !c->awoken_ || !c->enabled_ || !c->node_->activeInHierarchy()) continue;
        if (c->startStamp_ >= phase) continue;  // woke during this start phase: next frame
        // Set before the call, so a Start that throws is not tried again next frame.
        c->started_ = true;
        guarded(*c, "Start", [&] { c->Start(); });
    }
}

template <class F>
void Engine::runLifecycleEntry(const char* entry, F&& call) {
    // Pause and quit arrive outside tick, so the current engine has to be set here as well.
    Engine* prev = g_current;
    g_current = this;
    rebuildOrder();
    // Every component that is awake, not only those with per-frame entries; a copy, as entries may change
    // the tree.
    const std::vector<Component*> snapshot = order_;
    for (Component* c : snapshot) {
        // started_ is not asked for, so a component can hear of a pause before its Start has run.
        if (!c->alive() || !c->awoken_ || !c->enabled_ || !c->node_->activeInHierarchy()) continue;
        guarded(*c, entry, [&] { call(*c); });
    }
    g_current = prev ? prev : this;
}

void Engine::applicationPause(bool paused) {
    if (paused) {
        // Sound stops before the components hear of the pause and comes back after they hear of
        // the resume. The flush follows the entries, so what they put in the store is written too.
        audio_->pause();
        runLifecycleEntry("OnApplicationPause", [](Component& c) { c.OnApplicationPause(true); });
        // A paused application may be killed without another word.
        store_->flush();
    } else {
        runLifecycleEntry("OnApplicationPause", [](Component& c) { c.OnApplicationPause(false); });
        audio_->resume();
    }
}

void Engine::applicationQuit() {
    runLifecycleEntry("OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
    // Last, so that values stored by OnApplicationQuit are included.
    store_->flush();
}

void Engine::tick(double realDelta) {
    Engine* prev = g_current;
    g_current = this;
    // Gives the number of fixed steps this frame owes; with zero, FixedUpdate does not run.
    int fixedSteps = time_.beginFrame(realDelta);

    router_->deliver(*this);              // 1
    runStarts();                          // 2
    for (int i = 0; i < fixedSteps; ++i)  // 3
        runEntry("FixedUpdate", [](Component& c) { c.FixedUpdate(); });
    runEntry("Update", [](Component& c) { c.Update(); });  // 4
    scheduler_.resumeDue(time_);                           // 5
    if (inputPhase) inputPhase(pendingInput_);             // 6
    // Emptied whether or not a hook took the input, so an event belongs to one frame only.
    pendingInput_.pointer.clear();
    pendingInput_.keys.clear();
    runEntry("LateUpdate", [](Component& c) { c.LateUpdate(); });  // 7
    present();                                                     // 8
    flushDestroyed();                                              // 9
    if (scenes_.pending_ >= 0) {
        int index = scenes_.pending_;
        // Reset before loading, so that a load requested by the new scene's own entries is kept
        // for a later frame.
        scenes_.pending_ = -1;
        scenes_.loadNow(*this, index);
    }
    g_current = prev ? prev : this;
}

void Engine::present() {
    drawList_.clear();
    // Nothing draws the UI's commands on a backend that shows nothing: building them would be the frame's
    // largest cost. The overlays still get the canvas, for the size their input maps through.
    if (!platform_ || platform_->drawsFrames()) {
        // Without a platform the list is still built in full, and lastDrawList() can be read.
        if (drawPhase) drawPhase(drawList_);
    } else if (canvasPhase) {
        canvasPhase(drawList_);
    }
    // Added last, so that it lies over the UI.
    if (overlay_) overlay_->draw(drawList_);
    if (platform_) platform_->present(drawList_);
}

void Engine::redraw() {
    Engine* prev = g_current;
    g_current = this;
    present();
    g_current = prev ? prev : this;
}

// --- destruction -----------------------------------------------------------------------------------------

void Engine::deliverDestroy(Node& node) {
    // The entries below may attach components or make children on the dying node: walk by index, re-reading
    // the lists, and let what they add die with it.
    node.requestDestroy();
    for (size_t i = 0; i < node.components_.size(); ++i) {
        // The reference is to the component itself, not to its slot, so it stays good when an
        // entry attaches another and the vector grows.
        Component& comp = *node.components_[i];
        if (comp.alive()) {
            scheduler_.stopAll(comp.id());
            comp.markDestroyRequested();
        }
        // A component destroyed on its own earlier may already have had its entries; one that is
        // only queued has not, and gets them here.
        if (comp.destroyDelivered_) continue;
        comp.destroyDelivered_ = true;
        // OnDisable goes only to a component with an OnEnable still open, and OnDestroy only to
        // one that woke, so a dormant tree goes without either.
        if (comp.enableDelivered_) disableComponent(comp);
        if (comp.awoken_) guarded(comp, "OnDestroy", [&] { comp.OnDestroy(); });
    }
    for (size_t i = 0; i < node.children_.size(); ++i) {
        Node& ch = *node.children_[i];
        ch.requestDestroy();
        // Children follow after all of this node's own components.
        deliverDestroy(ch);
    }
}

void Engine::flushDestroyed() {
    // OnDestroy may destroy more: repeat until nothing is pending, within reason.
    constexpr int kRounds = 16;
    for (int round = 0; !pendingNodeDestroy_.empty() || !pendingComponentDestroy_.empty(); ++round) {
        if (round == kRounds) {
            // Something destroys anew in every OnDestroy; what is left waits for the next frame's flush.
            Log::warn("end of frame: destructions still queued after " + std::to_string(kRounds) +
                      " rounds (an OnDestroy that keeps destroying?); the rest go next frame");
            break;
        }
        // The queues are taken over whole, so what the entries below destroy lands in fresh queues
        // and is handled in the next round.
        auto nodes = std::move(pendingNodeDestroy_);
        auto comps = std::move(pendingComponentDestroy_);
        pendingNodeDestroy_.clear();
        pendingComponentDestroy_.clear();
        std::unordered_set<Node*> pending(nodes.begin(), nodes.end());
        // True when a node above this one is queued too. With /A and /A/B both queued, only /A is
        // freed directly; B goes with it, and detaching B afterwards would touch freed memory.
        auto underPending = [&](Node* n) {
            for (Node* p = n->parent_; p; p = p->parent_)
                if (pending.count(p)) return true;
            return false;
        };
        for (Component* c : comps) {
            Node* n = c->node_;
            // Left to deliverDestroy, which reaches this component through its node.
            if (pending.count(n) || underPending(n)) continue;
            if (!c->destroyDelivered_) {
                c->destroyDelivered_ = true;
                if (c->enableDelivered_) disableComponent(*c);
                if (c->awoken_) guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
            }
            auto& list = n->components_;
            // Frees the component, so c must not be used after this.
            std::erase_if(list, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        std::vector<Node*> tops;
        for (Node* n : nodes)
            if (!underPending(n)) tops.push_back(n);
        // All entries are delivered before the first node is freed, so an OnDestroy can still
        // reach the other trees dying in this round.
        for (Node* n : tops) deliverDestroy(*n);
        for (Node* n : tops) {
            auto owned = detach(*n);
            owned.reset();
        }
        // The cached order still points at what was just freed.
        markDirty();
    }
}

void Engine::unloadScene() {
    // All roots are marked before any entry runs, so an OnDestroy that searches by path or tag is
    // not handed a node from another dying root.
    for (auto& r : sceneRoots_) r->requestDestroy();
    // OnDestroy may still make roots: walk by index and take them along.
    for (size_t i = 0; i < sceneRoots_.size(); ++i) deliverDestroy(*sceneRoots_[i]);
    // Anything queued for destruction inside the old scene goes with it.
    std::erase_if(pendingNodeDestroy_, [](Node* n) { return !n->persistent_; });
    std::erase_if(pendingComponentDestroy_, [](Component* c) { return !c->node_->persistent_; });
    // Freed only after the queues are filtered, because the filters read through the queued
    // pointers.
    sceneRoots_.clear();
    markDirty();
    // What is left in the queues belongs to persistent trees and goes now, before the next scene
    // comes in.
    flushDestroyed();
}

}  // namespace engine
