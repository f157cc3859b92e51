/*
 * Holds entries through shared pointers, each with a removed flag. A run walks a copy of the list,
 * so taking an entry out has to set its flag as well as erase it: the flag is what a run in
 * progress sees.
 */
#include "engine/core/callback_list.h"

#include <atomic>
#include <exception>
#include <stdexcept>

namespace engine {

namespace {
// Gives "#1", "#2" and so on. Copies of a Callback carry the same text, which is how remove()
// recognises them.
std::string uniqueIdentity() {
    static std::atomic<uint64_t> counter{0};
    // Appended rather than joined with operator+: GCC 12 at -O3 takes the moved-from temporaries of
    // "#" + to_string(n) for overlapping buffers (a false -Wrestrict that -Werror turns into a failed build).
    std::string identity = "#";
    identity += std::to_string(++counter);
    return identity;
}
}  // namespace

Callback::Callback(std::function<void()> fn) : fn_(std::move(fn)), identity_(uniqueIdentity()) {}

Callback Callback::owned(const Object* owner, std::function<void()> fn) {
    Callback c(std::move(fn));
    c.owner_ = owner ? owner->id() : ObjectId{};
    return c;
}

void CallbackList::add(Callback cb) { entries_.push_back(std::make_shared<Entry>(std::move(cb))); }

bool CallbackList::remove(const Callback& cb) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (!(*it)->removed && (*it)->cb.sameAs(cb)) {
            (*it)->removed = true;
            // A reverse iterator's base() is the element after the one it names, so the step
            // forward comes first.
            entries_.erase(std::next(it).base());
            return true;
        }
    }
    return false;
}

void CallbackList::removeOwner(ObjectId owner) {
    for (auto& e : entries_)
        if (e->cb.owner() == owner) e->removed = true;
    prune();
}

void CallbackList::clear() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
}

bool CallbackList::empty() const { return size() == 0; }

// Entries whose owner is gone are not counted although they are still stored, so empty() can be
// true while entries_ is not.
size_t CallbackList::size() const {
    size_t n = 0;
    for (auto& e : entries_)
        if (!e->removed && (!e->cb.owner().valid() || Object::find(e->cb.owner()))) ++n;
    return n;
}

void CallbackList::prune() {
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return e->removed; });
}

// True means the callback was tried, even if it threw. An invalid owner id means no owner, and
// nothing is looked up.
bool runReporting(const Callback& cb, const std::function<void(const std::exception&)>& onError) {
    if (cb.owner().valid() && !Object::find(cb.owner())) return false;
    try {
        cb();
    } catch (const std::exception& ex) {
        if (onError) onError(ex);
    } catch (...) {
        if (onError) onError(std::runtime_error("an exception that is not a std::exception"));
    }
    return true;
}

void CallbackList::run(const std::function<void(const std::exception&)>& onError) const {
    auto snapshot = entries_;
    for (auto& e : snapshot)
        if (!e->removed) runReporting(e->cb, onError);
}

}  // namespace engine
