// Object identity. Every engine object has an id made of a slot index and a generation; a slot is reused
// with a new generation once its object is gone, so a stale id never reads as a newer object. Ref<T> is the
// weak reference the game holds everywhere: it reads as none as soon as its target's destruction has been
// requested, long before the memory is released at the end of the frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 is never issued: a default id names nothing
    bool valid() const { return generation != 0; }
    uint64_t packed() const { return (uint64_t(generation) << 32) | index; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    // False from the moment destruction is requested.
    bool alive() const { return !destroyRequested_; }

    // The live object behind an id, or null.
    static Object* find(ObjectId id);
    // Objects constructed and not yet freed, in the whole process (those whose destruction is only
    // requested included).
    static size_t liveCount();

protected:
    friend class Node;
    friend class Engine;
    void markDestroyRequested() { destroyRequested_ = true; }

private:
    ObjectId id_;
    bool destroyRequested_ = false;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}

    T* get() const {
        Object* o = Object::find(id_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    ObjectId id_;
};

}  // namespace engine
