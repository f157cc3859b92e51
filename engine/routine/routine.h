// Timed routines: C++20 coroutines that a component starts and the frame scheduler resumes.
//
//   engine::Routine Countdown() {
//       while (seconds > 0) { show(seconds); co_await engine::Seconds{1}; --seconds; }
//   }
//
// A routine runs at once, inside StartRoutine, up to its first wait. Waits: NextFrame, Seconds (game time,
// stands still while the time scale is 0) and RealSeconds.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/routine/coro.h"

namespace engine {

class Time;
class Component;

struct NextFrame {};
struct Seconds {
    double t = 0;
};
struct RealSeconds {
    double t = 0;
};

struct Wait {
    enum class Kind { None, NextFrame, Seconds, RealSeconds };
    Kind kind = Kind::None;
    double amount = 0;
};

class Routine {
public:
    struct promise_type {
        Wait wait;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        coro::suspend_always await_transform(NextFrame) {
            wait = {Wait::Kind::NextFrame, 0};
            return {};
        }
        coro::suspend_always await_transform(Seconds s) {
            wait = {Wait::Kind::Seconds, s.t};
            return {};
        }
        coro::suspend_always await_transform(RealSeconds s) {
            wait = {Wait::Kind::RealSeconds, s.t};
            return {};
        }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// Names one started routine; stays valid (and harmless to stop) after the routine is over.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

class Scheduler {
public:
    ~Scheduler();
    // Runs the routine to its first wait; a routine that is over by then is gone at once.
    RoutineHandle start(Component& owner, Routine routine);
    void stop(RoutineHandle handle);
    void stopAll(ObjectId owner);
    // True while the routine has not finished and has not been stopped.
    bool running(RoutineHandle handle) const;
    // Resumes every routine whose wait is due, one at a time, each to its next wait.
    void resumeDue(const Time& time);
    size_t count() const;
    // Drops every routine (engine shutdown).
    void clear();

private:
    struct Entry {
        uint64_t id = 0;
        Routine::Handle handle;
        ObjectId owner;
        Wait wait;
        double startTime = 0;
        double startReal = 0;
        uint64_t startFrame = 0;
        bool stopped = false;
        bool running = false;
        bool finished = false;
    };
    void step(Entry& e, const Time* time);
    void arm(Entry& e, const Time* time);
    void retire(Entry& e);
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
    const Time* time_ = nullptr;
    int depth_ = 0;
    friend class Engine;
};

}  // namespace engine
