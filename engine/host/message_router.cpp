/*
 * Carries text messages from any thread to the handlers that components declare. sendMessage only
 * appends to the queue; deliver takes the whole queue, looks up each node by name and calls the
 * matching handler on its live components. The mutex guards the queue alone, not the nodes that
 * deliver walks.
 */
#include "engine/host/message_router.h"

#include <functional>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/serial/fields.h"

namespace engine {

void MessageRouter::sendMessage(std::string node, std::string method, std::string arg) {
    std::lock_guard lock(mutex_);
    queue_.push_back({std::move(node), std::move(method), std::move(arg)});
}

size_t MessageRouter::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

namespace {

// Searches depth first, a parent before its children; a node that is no longer alive hides its
// whole subtree.
Node* findByName(const Node& n, const std::string& name) {
    if (!n.alive()) return nullptr;
    if (n.name() == name) return const_cast<Node*>(&n);
    for (auto& c : n.children())
        if (Node* f = findByName(*c, name)) return f;
    return nullptr;
}

Node* findNodeNamed(const Engine& engine, const std::string& name) {
    // A leading slash leaves the lookup to the engine. For a bare name, persistent roots win over
    // scene nodes.
    if (!name.empty() && name[0] == '/') return engine.findNode(name);
    for (auto& r : engine.persistentRoots())
        if (Node* f = findByName(*r, name)) return f;
    for (auto& r : engine.sceneRoots())
        if (Node* f = findByName(*r, name)) return f;
    return nullptr;
}

}  // namespace

void MessageRouter::deliver(Engine& engine) {
    std::vector<Message> batch;
    {
        std::lock_guard lock(mutex_);
        // Swapping frees the lock before handlers run, so a handler may call sendMessage; its
        // message waits for the next deliver.
        batch.swap(queue_);
    }
    for (auto& m : batch) {
        Node* node = findNodeNamed(engine, m.node);
        if (!node) {
            Log::warn("call-back " + m.method + " for node \"" + m.node + "\": no such node; dropped");
            continue;
        }
        bool handled = false;
        // A handler may change the component list or request a destruction, hence the copy and the
        // alive() check at each step.
        std::vector<Component*> comps;
        for (auto& c : node->components()) comps.push_back(c.get());
        for (Component* c : comps) {
            if (!c->alive()) continue;
            serial::Fields f = serial::reflect(*c);
            auto* h = f.findHandler(m.method);
            if (!h) continue;
            // Set before the call, so a handler that throws still counts as found.
            handled = true;
            try {
                (*h)(m.arg);
            } catch (const std::exception& ex) {
                Engine::reportException(c, m.method.c_str(), &ex);
            } catch (...) {
                Engine::reportException(c, m.method.c_str(), nullptr);
            }
        }
        if (!handled)
            Log::warn("call-back " + m.method + " on node \"" + m.node + "\": no component declares it; dropped");
    }
}

}  // namespace engine
