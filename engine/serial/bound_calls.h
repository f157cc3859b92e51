// Click listeners bound in a scene file: each names a component method and an optional argument, e.g.
// {"target": "/Manager#gameInit", "method": "loadGame", "arg": 2}. The target and the method are checked
// when the scene loads. A call whose target has been destroyed since goes to the live component of that type
// at the same address, if there is one (a scene's copy of a module that lives across scenes has removed
// itself, and the live module answers there); otherwise it is skipped.
#pragma once

#include <string>
#include <vector>

#include "engine/serial/fields.h"

namespace engine::serial {

struct BoundCall {
    ObjectId target;
    std::string targetAddress;
    std::string method;
    bool hasArg = false;
    Json arg;
};

struct BoundCalls {
    std::vector<BoundCall> calls;
    // Runs every call in order; a failing one is logged and the rest still run.
    void invoke() const;
    bool empty() const { return calls.empty(); }
};

template <>
struct TypeOps<BoundCalls> {
    static FieldRef make(BoundCalls& v);
};

}  // namespace engine::serial
