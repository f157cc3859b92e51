// Scene nodes: a name, an active flag, a tag, ordered children and components. Every node carries a
// RectTransform as its first component (UI layout and plain position alike).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Engine;
class RectTransform;

class Node : public Object {
public:
    ~Node() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Activating runs Awake (first time) and OnEnable; deactivating runs OnDisable and ends the routines of
    // every component below.
    void setActive(bool active);

    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    // Live child by name, or null.
    Node* child(std::string_view name) const;
    // Live descendant by relative path "A/B/C", or null.
    Node* find(std::string_view relativePath) const;
    // "/Root/Child/Grandchild"
    std::string path() const;

    RectTransform& rect() const { return *rect_; }
    Engine& engine() const { return *engine_; }
    bool persistent() const { return persistent_; }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    // Attaches a component made elsewhere (the registry); runs Awake/OnEnable at once when the node is
    // active and not being built.
    Component* attach(std::unique_ptr<Component> component);

    // First live component of that type on this node, or null.
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (c->alive()) {
                // A kind with a role of its own (the UI's widgets) is told by it: code that asks in every
                // frame pays no dynamic_cast per component.
                if constexpr (requires { T::kRole; }) {
                    if (c->role() == T::kRole) return static_cast<T*>(c.get());
                } else if (auto* t = dynamic_cast<T*>(c.get())) {
                    return t;
                }
            }
        return nullptr;
    }
    Component* getComponent(std::string_view typeName) const;
    template <class T>
    T* getComponentInChildren() const;

private:
    friend class Engine;
    friend class Component;
    Node(Engine& engine, std::string name);

    void propagateActivation(bool becameActive);
    void requestDestroy();

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool persistent_ = false;
    bool dormant_ = false;  // being built from a scene file: entries wait until the whole file is read
    Node* parent_ = nullptr;
    RectTransform* rect_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Node::getComponentInChildren() const {
    if (auto* t = getComponent<T>()) return t;
    for (auto& ch : children_)
        if (ch->alive())
            if (auto* t = ch->getComponentInChildren<T>()) return t;
    return nullptr;
}

}  // namespace engine
