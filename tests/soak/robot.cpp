/*
 * Plays the game from a test and measures what it leaves behind. start() has to come first: it
 * brings up the player on a headless platform or a given renderer and creates the evaluator that
 * node() and value() read through. tap() and back() deliver input and then run one frame, so its
 * effect can be read when they return. Time moves by the fixed step in frames(), not by the clock.
 * counts() and the memory functions give figures that a caller can compare between rounds to see
 * growth.
 */
#include "tests/soak/robot.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "engine/core/callback_list.h"
#include "engine/core/node.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/serial/fields.h"
#include "engine/ui/back_key.h"
#include "engine/ui/ui_system.h"
#include "game/ads/host_activity.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC tells of the sanitizer with a macro, Clang through __has_feature, which needs its own nested
// #if because a compiler without it couldn't parse the call.
#define MYTHQUIZ_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MYTHQUIZ_SOAK_ASAN 1
#endif
#endif
#ifdef MYTHQUIZ_SOAK_ASAN
#include <sanitizer/allocator_interface.h>
#endif

namespace soak {

std::string Counts::text() const {
    return std::to_string(nodes) + " nodes, " + std::to_string(components) + " components, " + std::to_string(objects) +
           " objects, " + std::to_string(routines) + " routines, " + std::to_string(callbacks) + " callback entries";
}

size_t heapInUse() {
#ifdef MYTHQUIZ_SOAK_ASAN
    // The sanitizer replaces malloc, so glibc's own figures wouldn't describe these allocations.
    return __sanitizer_get_current_allocated_bytes();
#else
    // Large blocks are mapped outside the arenas and counted in hblkhd, so both figures are
    // needed.
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

size_t residentNow() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        // The second field is the resident page count; the first is read just to get past it. If
        // the file can't be opened or parsed, the result is 0.
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<size_t>(resident) * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

size_t residentPeak() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    // Linux gives the peak in kilobytes. It is a high-water mark, so it doesn't fall when memory
    // is released.
    return static_cast<size_t>(u.ru_maxrss) * 1024;
}

Robot::Robot(uint32_t seed, engine::Platform* renderer)
    : seed_(seed), renderer_(renderer), dice_(seed), host_(game::hostActivity()) {
    // Every rewarded video is watched to the end a second after it was asked for, so unlocks and the
    // chest's video come through.
    host_.setRewardAnswer("Reward", 1.0);
}

Robot::~Robot() {
    // The sink captures this, so it must go before the members do. With it gone, messages from the
    // shutdown aren't counted. A negative id means that none was added.
    if (sink_ >= 0) engine::Log::removeSink(sink_);
    player_.shutdown();
    engine::Random::reset();
}

bool Robot::start(std::string& error) {
    engine::Random::reset();
    engine::Random::seed(seed_);
    data_.emplace("mythquiz-soak-");
    // Added before init() so that errors during start-up count as well. Errors are tallied by
    // text, so a repeated one raises its own number.
    sink_ = engine::Log::addSink([this](engine::LogLevel level, const std::string& text) {
        if (level == engine::LogLevel::Error) ++errors_[text];
        if (level == engine::LogLevel::Warning) ++warnings_;
    });
    host_.onCall = [this](const std::string&, const std::string*) { ++hostCalls_; };
    app::PlayerOptions po;
    po.platform = renderer_ ? renderer_ : &headless_;
    po.host = &host_;
    po.world.dataDir = data_->path();
    // The evaluator needs the engine, which init() hands over through this callback.
    po.onEngine = [this](engine::Engine& e) { addresses_ = std::make_unique<app::AddressEvaluator>(e); };
    return player_.init(po, error);
}

void Robot::frames(int n) {
    // Ends early once the player is no longer running, so fewer than n frames may pass.
    for (int i = 0; i < n && player_.running(); ++i) {
        now_ += kFrame;
        headless_.advance(kFrame);
        player_.frame(now_);
    }
}

// Adding 0.5 rounds to the nearest frame, so a quotient of 59.9999 gives 60 and not 59.
void Robot::wait(double seconds) { frames(static_cast<int>(seconds / kFrame + 0.5)); }

std::string Robot::scene() { return engine().scenes().ActiveSceneName(); }

engine::Node* Robot::node(const std::string& address) {
    app::AddressValue v = addresses_->evaluate(address);
    if (!v.found) return nullptr;
    if (auto* n = dynamic_cast<engine::Node*>(v.object)) return n;
    if (auto* c = dynamic_cast<engine::Component*>(v.object)) return &c->node();
    return nullptr;
}

std::string Robot::value(const std::string& address) {
    app::AddressValue v = addresses_->evaluate(address);
    return v.found ? addresses_->format(v) : std::string();
}

// True means the tap was sent, not that a button took it. reachable() tells beforehand whether the
// node's own button is the one found at its centre.
bool Robot::tap(engine::Node* n) {
    auto* ui = engine::ui::UiSystem::of(engine());
    if (!n || !ui || !n->alive() || !n->activeInHierarchy()) return false;
    const engine::Vec2 p = ui->screenCenter(*n);
    if (renderer_) {
        // The real renderer's input is the window's: the tap goes to the game as the runner's does.
        engine().pendingInput().pointer.push_back({engine::PointerEvent::Type::Down, p, 0});
        engine().pendingInput().pointer.push_back({engine::PointerEvent::Type::Up, p, 0});
    } else {
        headless_.queueClick(p);
    }
    frames(1);
    return true;
}

bool Robot::reachable(engine::Node* n) {
    auto* ui = engine::ui::UiSystem::of(engine());
    if (!n || !ui || !n->alive() || !n->activeInHierarchy()) return false;
    engine::ui::Button* b = n->getComponent<engine::ui::Button>();
    return b && b->acceptsInput() && ui->buttonAt(ui->screenCenter(*n)) == b;
}

void Robot::back() {
    if (renderer_) {
        // As the player presses the screen's way back for the key.
        if (engine::ui::Button* b = engine::ui::backKeyTarget(engine())) b->onClick.invoke();
    } else {
        headless_.queueKey(engine::KeyAction::Back);
    }
    frames(1);
}

engine::ui::Button* Robot::boundButton(std::string_view type, std::string_view method,
                                       std::optional<engine::serial::Json> arg,
                                       std::function<bool(engine::Component& target)> accept) {
    engine::ui::Button* found = nullptr;
    engine().forEachComponent([&](engine::Component& c) {
        auto* b = dynamic_cast<engine::ui::Button*>(&c);
        // The callback can't end the walk, so after the first match the remaining components are
        // passed over.
        if (found || !b || !b->acceptsInput()) return;
        for (const auto& call : b->onClick.bound.calls) {
            auto* target = dynamic_cast<engine::Component*>(engine::Object::find(call.target));
            if (!target || target->typeName() != type || call.method != method) continue;
            // Arguments are compared by their formatted text, and a call without one doesn't match
            // when one is asked for.
            if (arg && (!call.hasArg || engine::serial::formatValue(call.arg) != engine::serial::formatValue(*arg)))
                continue;
            if (accept && !accept(*target)) continue;
            found = b;
            return;
        }
    });
    return found;
}

Counts Robot::counts() {
    Counts c;
    std::function<void(const engine::Node&)> walk = [&](const engine::Node& n) {
        // A dead node is left out together with its children.
        if (!n.alive()) return;
        ++c.nodes;
        for (const auto& comp : n.components())
            if (comp->alive()) ++c.components;
        for (const auto& child : n.children()) walk(*child);
    };
    for (const auto& r : engine().persistentRoots()) walk(*r);
    for (const auto& r : engine().sceneRoots()) walk(*r);
    c.objects = engine::Object::liveCount();
    c.routines = engine().scheduler().count();
    c.callbacks = engine::CallbackList::liveEntries();
    return c;
}

}  // namespace soak
