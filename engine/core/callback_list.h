// A list of callbacks without arguments, run in the order in which they were added. Entries have an
// identity (an owner object and, for member functions, the method), so a subscriber can remove exactly what
// it added. Running is safe while an entry adds or removes entries: the run walks the entries present when
// it began, skips those removed meanwhile, and leaves those added meanwhile for the next run. An entry whose
// owner has been destroyed is dropped instead of called.
#pragma once

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Callback {
public:
    Callback() = default;
    // A plain action; its identity is unique to this Callback value (and its copies).
    Callback(std::function<void()> fn);  // NOLINT: implicit by design, like a delegate

    // Owner.method: identity is (owner, method), so adding it twice and removing it once leaves one entry.
    template <class T>
    static Callback method(T* owner, void (T::*m)()) {
        Callback c;
        c.fn_ = [owner, m] { (owner->*m)(); };
        c.owner_ = owner ? static_cast<const Object*>(owner)->id() : ObjectId{};
        c.identity_.assign(reinterpret_cast<const char*>(&owner), sizeof owner);
        c.identity_.append(reinterpret_cast<const char*>(&m), sizeof m);
        return c;
    }
    // An action that belongs to an owner object: dropped once the owner is gone; removable by owner.
    static Callback owned(const Object* owner, std::function<void()> fn);

    explicit operator bool() const { return static_cast<bool>(fn_); }
    void operator()() const {
        if (fn_) fn_();
    }
    bool sameAs(const Callback& other) const { return identity_ == other.identity_; }
    ObjectId owner() const { return owner_; }

private:
    std::function<void()> fn_;
    ObjectId owner_;
    std::string identity_;
};

// Runs one callback the way a list runs its entries: not at all once its owner is gone (false then), and an
// exception it throws is reported through onError instead of escaping.
bool runReporting(const Callback& cb, const std::function<void(const std::exception&)>& onError = {});

class CallbackList {
public:
    void add(Callback cb);
    // Removes the last entry with the same identity (as removing a delegate does); false when none.
    bool remove(const Callback& cb);
    // Removes every entry owned by the object.
    void removeOwner(ObjectId owner);
    void clear();
    bool empty() const;
    size_t size() const;
    // Runs the entries; an exception from one is reported through onError and the run goes on.
    void run(const std::function<void(const std::exception&)>& onError = {}) const;

    // Entries held by every list in the process, those of gone owners not yet dropped included (the soak
    // watches it for lists that only grow).
    static size_t liveEntries() { return liveEntries_.load(std::memory_order_relaxed); }

private:
    struct Entry {
        explicit Entry(Callback c) : cb(std::move(c)) { liveEntries_.fetch_add(1, std::memory_order_relaxed); }
        ~Entry() { liveEntries_.fetch_sub(1, std::memory_order_relaxed); }
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;
        Callback cb;
        bool removed = false;
    };
    static inline std::atomic<size_t> liveEntries_{0};
    std::vector<std::shared_ptr<Entry>> entries_;
    void prune();
};

}  // namespace engine
