#include "engine/core/node.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"

namespace engine {

Node::Node(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Node::~Node() {
    // Children first, then components, so that nothing below outlives what it hangs from.
    children_.clear();
    components_.clear();
}

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->activeSelf_) return false;
    return true;
}

void Node::setActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = activeInHierarchy();
    activeSelf_ = active;
    bool now = activeInHierarchy();
    engine_->markDirty();
    if (was != now && !dormant_ && alive()) propagateActivation(now);
}

void Node::propagateActivation(bool becameActive) {
    // Entries may attach components or children: walk by index and re-read the sizes.
    for (size_t i = 0; i < components_.size(); ++i) {
        // An entry that turned this node back (or an ancestor) has already walked the opposite edge.
        if (!alive() || activeInHierarchy() != becameActive) return;
        Component* c = components_[i].get();
        if (!c->alive()) continue;
        if (becameActive) {
            if (!c->awoken_) Engine::awakeComponent(*c);
            // Awake may have switched the node off again: OnEnable then waits for the next activation.
            if (c->alive() && c->enabled_ && !c->enableDelivered_ && alive() && activeInHierarchy())
                Engine::enableComponent(*c);
        } else {
            engine_->scheduler().stopAll(c->id());
            if (c->enableDelivered_) Engine::disableComponent(*c);
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        Node* ch = children_[i].get();
        if (!alive()) return;
        if (!ch->alive() || !ch->activeSelf_ || ch->dormant_) continue;
        // A child switched off (or back on) by an entry above has already seen its own edge.
        if (ch->activeInHierarchy() != becameActive) continue;
        ch->propagateActivation(becameActive);
    }
}

Node* Node::child(std::string_view name) const {
    for (auto& c : children_)
        if (c->alive() && c->name_ == name) return c.get();
    return nullptr;
}

Node* Node::find(std::string_view relativePath) const {
    const Node* n = this;
    while (!relativePath.empty() && n) {
        size_t slash = relativePath.find('/');
        std::string_view part = relativePath.substr(0, slash);
        if (!part.empty()) n = n->child(part);
        if (slash == std::string_view::npos) break;
        relativePath.remove_prefix(slash + 1);
    }
    return const_cast<Node*>(n);
}

std::string Node::path() const {
    // Sized first and filled from the end, so a deep node costs one pass rather than one copy a level.
    size_t size = 0;
    for (const Node* n = this; n; n = n->parent_) size += 1 + n->name_.size();
    std::string p(size, '/');
    for (const Node* n = this; n; n = n->parent_) {
        size -= n->name_.size();
        p.replace(size, n->name_.size(), n->name_);
        --size;
    }
    return p;
}

Component* Node::attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->node_ = this;
    components_.push_back(std::move(component));
    if (!rect_) rect_ = dynamic_cast<RectTransform*>(c);
    engine_->markDirty();
    if (!dormant_ && alive() && activeInHierarchy()) {
        Engine::awakeComponent(*c);
        if (c->alive() && c->enabled_ && !c->enableDelivered_ && alive() && activeInHierarchy())
            Engine::enableComponent(*c);
    }
    return c;
}

Component* Node::getComponent(std::string_view typeName) const {
    for (auto& c : components_)
        if (c->alive() && typeName == c->typeName()) return c.get();
    return nullptr;
}

void Node::requestDestroy() {
    if (!alive()) return;
    markDestroyRequested();
    for (auto& c : components_) {
        if (!c->alive()) continue;
        engine_->scheduler().stopAll(c->id());
        c->markDestroyRequested();
    }
    for (auto& ch : children_) ch->requestDestroy();
}

}  // namespace engine
