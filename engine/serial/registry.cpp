/*
 * Holds the process-wide table from type name to factory, built on first use; creating a component
 * looks up its name and gives null when nothing is registered under it.
 */
#include "engine/serial/registry.h"

namespace engine::serial {

ComponentRegistry& ComponentRegistry::global() {
    static ComponentRegistry registry;
    return registry;
}

std::unique_ptr<Component> ComponentRegistry::create(std::string_view name) const {
    auto it = factories_.find(std::string(name));
    return it == factories_.end() ? nullptr : it->second();
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [name, _] : factories_) out.push_back(name);
    return out;
}

}  // namespace engine::serial
