/*
 * Runs coroutines one step at a time, a step being the code between two waits. start() takes over
 * the coroutine and runs its first step at once; resumeDue() later steps those whose wait is over.
 * After each step the entry is either armed with its next wait or retired, which destroys the
 * coroutine. Routines may start and stop others from inside a step, so ended entries stay in the
 * list, marked, until compact() removes them.
 */
#include "engine/routine/routine.h"

#include <algorithm>
#include <string>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/log/log.h"
#include "engine/time/time.h"

namespace engine {

namespace {
// Game-time comparisons carry a little slack so that sixty frames of 1/60 s count as one second.
constexpr double kTimeSlack = 1e-6;

// Looked up by id because a routine can destroy its own component before it fails.
std::string describeOwner(ObjectId owner) {
    auto* c = dynamic_cast<Component*>(Object::find(owner));
    if (!c) return "a destroyed component";
    return std::string(c->typeName()) + " on " + c->node().path();
}
}  // namespace

Scheduler::~Scheduler() { clear(); }

void Scheduler::clear() {
    for (auto& e : entries_)
        if (e->handle && !e->running) {
            e->handle.destroy();
            e->handle = {};
        }
    entries_.clear();
}

void Scheduler::arm(Entry& e, const Time* time) {
    e.wait = e.handle.promise().wait;
    // Cleared so that a wait is used once and cannot be taken for the next one.
    e.handle.promise().wait = {};
    // Waits count from the frame that began them, not from when the last was due: a Seconds{1}
    // begun at 10.0 and resumed at 11.2 makes the next one due at 12.2.
    e.startTime = time ? time->time() : 0;
    e.startReal = time ? time->realtimeSinceStartup() : 0;
    e.startFrame = time ? time->frameCount() : 0;
}

void Scheduler::step(Entry& e, const Time* time) {
    e.running = true;
    // Above zero while any routine's code is on the stack; start() then leaves compacting to the
    // outermost caller, whose loop still indexes the list.
    ++depth_;
    e.handle.resume();
    --depth_;
    e.running = false;
    // unhandled_exception() parked the error in the promise, so resume() returned normally.
    // Rethrowing it here recovers its text, and the failure ends this routine alone.
    if (auto err = e.handle.promise().error) {
        e.handle.promise().error = nullptr;
        try {
            std::rethrow_exception(err);
        } catch (const std::exception& ex) {
            Log::error("Exception in a routine of " + describeOwner(e.owner) + ": " + ex.what());
        } catch (...) {
            Log::error("Exception in a routine of " + describeOwner(e.owner));
        }
        e.finished = true;
    }
    if (e.handle.done()) e.finished = true;
    if (e.finished || e.stopped) {
        retire(e);
        return;
    }
    arm(e, time);
}

void Scheduler::retire(Entry& e) {
    e.finished = true;
    // A routine that stops itself comes here twice: first while running, which just marks it, then
    // from step(), which frees it.
    if (e.handle && !e.running) {
        e.handle.destroy();
        e.handle = {};
    }
}

RoutineHandle Scheduler::start(Component& owner, Routine routine) {
    // From here the scheduler, not the Routine object, must destroy the coroutine.
    auto handle = routine.release();
    if (!handle) return {};
    // Allocated separately so that references held by outer steps survive when a nested start
    // grows the list.
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->handle = handle;
    entry->owner = owner.id();
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    RoutineHandle result{e.id};
    step(e, time_);
    if (depth_ == 0) compact();
    return result;
}

void Scheduler::stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& e : entries_)
        if (e->id == handle.id && !e->finished) {
            e->stopped = true;
            retire(*e);  // a running routine is destroyed by step() once it suspends
        }
}

void Scheduler::stopAll(ObjectId owner) {
    for (auto& e : entries_)
        if (e->owner == owner && !e->finished) {
            e->stopped = true;
            retire(*e);
        }
}

bool Scheduler::running(RoutineHandle handle) const {
    for (auto& e : entries_)
        if (e->id == handle.id) return !e->finished && !e->stopped;
    return false;
}

size_t Scheduler::count() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->finished && !e->stopped; }));
}

void Scheduler::resumeDue(const Time& time) {
    time_ = &time;
    // Routines started during this phase already ran their first step: only those present now may resume.
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry* e = entries_[i].get();
        if (e->finished || e->stopped || e->running) continue;
        // Every wait lasts at least until a later frame, even Seconds{0}.
        if (time.frameCount() <= e->startFrame) continue;
        bool due = false;
        switch (e->wait.kind) {
            case Wait::Kind::None:
            case Wait::Kind::NextFrame:
                due = true;
                break;
            case Wait::Kind::Seconds:
                // While the time scale is 0, even a wait whose time is already up holds.
                due = time.timeScale() > 0 && time.time() + kTimeSlack >= e->startTime + e->wait.amount;
                break;
            case Wait::Kind::RealSeconds:
                due = time.realtimeSinceStartup() + kTimeSlack >= e->startReal + e->wait.amount;
                break;
        }
        if (due) step(*e, &time);
    }
    compact();
}

void Scheduler::compact() {
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->finished && !e->running && !e->handle; });
}

}  // namespace engine
