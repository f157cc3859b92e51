/*
 * Keeps the build list, records which scene is wanted next and swaps scenes. Both LoadScene
 * overloads only store an index, so a later request replaces one still pending. loadNow does the
 * work in a fixed order: unload the old scene, run the builder, announce the new name, then wake
 * the roots.
 */
#include "engine/core/scene_manager.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"

namespace engine {

int SceneManager::addScene(SceneEntry entry) {
    // Adding a known name again replaces its entry in place, so indices already handed out keep
    // their meaning.
    int existing = indexOf(entry.name);
    if (existing >= 0) {
        buildList_[static_cast<size_t>(existing)] = std::move(entry);
        return existing;
    }
    buildList_.push_back(std::move(entry));
    return static_cast<int>(buildList_.size()) - 1;
}

int SceneManager::indexOf(std::string_view name) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::LoadScene(std::string_view name) {
    int index = indexOf(name);
    if (index < 0) {
        Log::error("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build list");
        return;
    }
    pending_ = index;
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Log::error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not in the build list");
        return;
    }
    pending_ = buildIndex;
}

bool SceneManager::loadNow(Engine& engine, int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size()) || !builder_) {
        Log::error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
        return false;
    }
    // This refers into buildList_, so the list must not grow or be replaced while the builder
    // runs.
    const SceneEntry& entry = buildList_[static_cast<size_t>(buildIndex)];
    engine.unloadScene();
    activeIndex_ = buildIndex;
    activeName_ = entry.name;
    std::string error;
    engine.beginBuild();
    bool ok = builder_(engine, entry, error);
    engine.endBuild();
    // Counted after the builder returns, and for failed builds too.
    ++loadCount_;
    if (!ok) {
        Log::error(error);
        // Whatever the failed file left half-built goes: a scene is all or nothing.
        engine.unloadScene();
    }
    if (engine.events().sceneActivated) engine.events().sceneActivated(activeName_);
    // Wake in file order; roots added by an Awake wake on their own, as they are made.
    std::vector<Node*> roots;
    // Pointers are collected first because an Awake may add roots, which would disturb a walk over
    // the engine's own list.
    for (auto& r : engine.sceneRoots()) roots.push_back(r.get());
    for (Node* r : roots) engine.wake(*r);
    return ok;
}

}  // namespace engine
