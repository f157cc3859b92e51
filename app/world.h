// Putting an engine together for the game: component types, content, the build list and project settings
// from content/scenes/build.json, the scene loader, the UI system and the persistent store. The desktop
// player, the scenario runner, --check and the tests all start the game through here.
#pragma once

#include <optional>
#include <string>

#include "engine/core/engine.h"

namespace app {

struct WorldOptions {
    std::string contentRoot = MYTHQUIZ_SOURCE_DIR "/content";
    // Where the persistent store lives; empty: an in-memory store (nothing is written).
    std::string dataDir;
    engine::RuntimePlatform platform = engine::RuntimePlatform::AndroidDevice;
    // Replaces the packaged-assets folder (fixture question banks).
    std::string streamingFolder;
};

// Adds the engine's and the game's component types to the global registry (once).
void registerAllComponents();

// Configures the engine; false with an error when build.json is missing or malformed.
bool setupWorld(engine::Engine& engine, const WorldOptions& options, std::string& error);

// The scene a run starts in: the build list's first scene unless build.json names another.
std::string firstScene(const engine::Engine& engine);

}  // namespace app
