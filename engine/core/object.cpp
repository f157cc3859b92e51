/*
 * Gives objects ids made of a slot index and a generation, and finds them again by id. Destruction
 * frees the slot for reuse; the next object there gets a new generation, so older ids stop
 * matching.
 */
#include "engine/core/object.h"

#include <vector>

namespace engine {

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
};
struct Registry {
    std::vector<Slot> slots{1};  // slot 0 stays empty
    std::vector<uint32_t> free;
};
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

Object::Object() {
    auto& r = registry();
    uint32_t index;
    if (!r.free.empty()) {
        index = r.free.back();
        r.free.pop_back();
    } else {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back({});
    }
    Slot& s = r.slots[index];
    s.object = this;
    // Wrapping skips 0: 0xFFFFFFFF is followed by 1.
    s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
    id_ = {index, s.generation};
}

Object::~Object() {
    auto& r = registry();
    Slot& s = r.slots[id_.index];
    // Until the slot is reused its generation still matches old ids, so this null is what makes
    // find() reject them.
    s.object = nullptr;
    r.free.push_back(id_.index);
}

size_t Object::liveCount() {
    const auto& r = registry();
    // Leaves out slot 0: 5 slots with 1 free mean 3 objects.
    return r.slots.size() - 1 - r.free.size();
}

Object* Object::find(ObjectId id) {
    if (!id.valid()) return nullptr;
    auto& r = registry();
    if (id.index >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[id.index];
    if (s.generation != id.generation || !s.object || !s.object->alive()) return nullptr;
    return s.object;
}

}  // namespace engine
