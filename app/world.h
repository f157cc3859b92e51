// Putting an engine together for the game: component types, content, the build list and project settings
// from content/scenes/build.json, the scene loader, the UI system and the persistent store. The desktop
// player, the scenario runner, --check and the tests all start the game through here.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/content_source.h"
#include "engine/core/engine.h"
#include "engine/store/data_folder.h"

namespace app {

struct WorldOptions {
    // The platform's content; none: the folder at contentRoot.
    std::shared_ptr<const engine::ContentSource> content;
    std::string contentRoot = MYTHQUIZ_SOURCE_DIR "/content";
    // The platform's data folder; none: the folder at dataDir, and with no dataDir an in-memory store
    // (nothing is written).
    std::shared_ptr<engine::DataFolder> dataFolder;
    std::string dataDir;
    engine::RuntimePlatform platform = engine::RuntimePlatform::AndroidDevice;
    // Replaces the packaged-assets folder (fixture question banks).
    std::string streamingFolder;
};

// Adds the engine's and the game's component types to the global registry (once).
void registerAllComponents();

// Configures the engine; false with an error when build.json is missing or malformed.
bool setupWorld(engine::Engine& engine, const WorldOptions& options, std::string& error);

// Builds a scene file read through the content (a build-list scene or a fixture file); see loadSceneText.
bool loadScene(engine::Engine& engine, const std::string& path, std::string& error,
               engine::ScreenOrientation* orientation = nullptr);

// The scene a run starts in: the build list's first scene unless build.json names another.
std::string firstScene(const engine::Engine& engine);

}  // namespace app
