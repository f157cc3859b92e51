// The component registry: every component type that a scene file may name, by its registered type name.
// Types are added explicitly at start-up (engine types by the engine, game types by the game), so that no
// registration depends on a static initialiser surviving the linker.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace engine::serial {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static ComponentRegistry& global();

    template <class T>
    void add() {
        add(T::kTypeName, [] { return std::make_unique<T>(); });
    }
    void add(std::string name, Factory factory) { factories_[std::move(name)] = std::move(factory); }
    bool has(std::string_view name) const { return factories_.find(std::string(name)) != factories_.end(); }
    std::unique_ptr<Component> create(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, Factory> factories_;
};

// Adds the engine's own component types (UI, animation, audio).
void registerEngineComponents(ComponentRegistry& registry);

}  // namespace engine::serial
