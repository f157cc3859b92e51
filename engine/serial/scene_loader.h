// Scene files (JSON): a tree of nodes {"name", "active", "tag", "rect", "components", "children"}; a component
// is {"type": "Name", "enabled": bool, <field>: <value>...}. Loading is strict: an unknown component type or
// field, a value of the wrong type or a reference that does not resolve stops the load with one error that
// names the file, the node path, the component and the field.
#pragma once

#include <string>
#include <vector>

#include "engine/core/platform.h"
#include "engine/serial/fields.h"

namespace engine {
class Assets;
class Engine;
class Node;
}  // namespace engine

namespace engine::serial {

// How deep nodes may nest in a scene file (a root is level 1). The game's scenes go six deep; a file far
// deeper is a mistake or a hostile file, and would exhaust the stack of every walk down the tree.
inline constexpr int kDeepestNesting = 64;

// How many nodes one scene file may make, prefabs expanded. The game's largest scene makes a few hundred; a
// handful of small prefabs that each place the next twice would make millions and run out of memory.
inline constexpr size_t kMostNodes = 20000;

// Builds the scene file's roots into the engine as scene roots (the caller wraps this in beginBuild/endBuild
// and wakes the roots). On failure nothing of the file is left in the engine.
// A scene may name the screen orientation it is laid out for ("orientation": "LandscapeLeft"); it is
// returned through `orientation` (Unknown when the file names none) for a run that starts in that scene.
bool loadSceneFile(Engine& engine, const std::string& path, std::string& error,
                   ScreenOrientation* orientation = nullptr);
// The same from text already read (path only names it in errors).
bool loadSceneText(Engine& engine, const std::string& text, const std::string& path, std::string& error,
                   ScreenOrientation* orientation = nullptr);

// Prefabs: a node that every scene holds alike (the ad service with its dialogs, say) is written once, as
// content/prefabs/<Name>.json holding one node, and a scene places it with {"prefab": "<Name>"}. The node
// may also give "name" and "active", which replace the prefab's own. Registers the kind with the assets.
void registerPrefabAssets(Assets& assets);

// Resolves addresses against the nodes of the scene being built first, then the engine's tree.
class EngineResolver : public Resolver {
public:
    explicit EngineResolver(Engine& engine, std::vector<Node*> preferRoots = {})
        : engine_(engine), prefer_(std::move(preferRoots)) {}
    Object* resolveObject(const std::string& address, std::string& error) override;
    std::shared_ptr<const void> resolveAsset(const char* kind, const std::string& name, std::string& error) override;

private:
    Engine& engine_;
    std::vector<Node*> prefer_;
};

}  // namespace engine::serial
