/*
 * Turns a bare engine into a world that can load scenes. setupWorld registers the component types,
 * chooses where content comes from, reads scenes/build.json for the time step, canvas sizes and
 * scene list, then installs the scene builder, the UI and the store. The builder runs later, on
 * each scene load, and goes through loadScene. The name that firstScene returns is left behind by
 * setupWorld in a variable shared by the whole process.
 */
#include "app/world.h"

#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/assets/assets.h"
#include "engine/serial/registry.h"
#include "engine/serial/scene_loader.h"
#include "engine/store/store.h"
#include "engine/ui/ui_system.h"
#include "game/game_components.h"
#include "platform/posix/file_store.h"
#include "platform/posix/folder_content.h"

namespace app {

namespace {
// Shared by all engines in the process: each setupWorld that gets through the scene list
// overwrites it.
std::string g_firstScene;
}

void registerAllComponents() {
    // The registry is global, so a second world in the same process must not register the types
    // again.
    static std::once_flag once;
    std::call_once(once, [] {
        auto& r = engine::serial::ComponentRegistry::global();
        engine::serial::registerEngineComponents(r);
        game::registerGameComponents(r);
    });
}

bool setupWorld(engine::Engine& engine, const WorldOptions& options, std::string& error) {
    registerAllComponents();
    engine.setRuntimePlatform(options.platform);
    auto& assets = engine.assets();
    // A content source handed in wins; contentRoot is opened as a plain folder only without one.
    assets.setContent(options.content ? options.content
                                      : std::make_shared<platform::posix::FolderContent>(options.contentRoot));
    if (!options.streamingFolder.empty()) assets.setStreamingFolder(options.streamingFolder);
    // On the device the packaged assets sit inside the application archive, reachable only by URL.
    assets.setPackagedArchive(options.platform == engine::RuntimePlatform::AndroidDevice);
    engine::anim::registerAnimatorAssets(assets);
    engine::serial::registerPrefabAssets(assets);

    const std::string buildPath = assets.path("scenes/build.json");
    std::string text;
    // The comma expression stores the message and then yields false; it replaces whatever read()
    // put in error.
    if (!assets.read(buildPath, text, error)) return error = buildPath + ": cannot be read", false;
    nlohmann::json b;
    try {
        b = nlohmann::json::parse(text);
    } catch (const std::exception& ex) {
        return error = buildPath + ": " + ex.what(), false;
    }
    engine::ui::CanvasSettings canvas;
    std::vector<engine::SceneEntry> scenes;
    // A missing "scenes", "name" or "file", or a value of the wrong type, throws and ends the
    // setup with the parser's message. The build list is still untouched then, though the time
    // step may already be set. Absent canvas references keep the defaults of CanvasSettings.
    try {
        if (b.contains("fixedDeltaTime")) engine.time().setFixedDeltaTime(b["fixedDeltaTime"].get<float>());
        if (b.contains("landscapeReference"))
            canvas.landscapeReference = {b["landscapeReference"][0].get<float>(),
                                         b["landscapeReference"][1].get<float>()};
        if (b.contains("portraitReference"))
            canvas.portraitReference = {b["portraitReference"][0].get<float>(), b["portraitReference"][1].get<float>()};
        for (auto& s : b.at("scenes"))
            // A scene whose file is null keeps its build index but is not part of this build yet.
            scenes.push_back(
                {s.at("name").get<std::string>(),
                 s.at("file").is_null() ? std::string() : assets.path("scenes/" + s.at("file").get<std::string>())});
        // Without "firstScene" the first entry counts: scenes A and B give "A". This must come
        // before the list is moved into the engine below.
        g_firstScene = b.value("firstScene", scenes.empty() ? std::string() : scenes.front().name);
    } catch (const std::exception& ex) {
        return error = buildPath + ": " + ex.what(), false;
    }
    engine.scenes().setBuildList(std::move(scenes));
    engine.scenes().setBuilder([](engine::Engine& e, const engine::SceneEntry& entry, std::string& err) {
        // An empty path is the mark left by a null file above.
        if (entry.path.empty()) return err = "Scene '" + entry.name + "' is not part of this build", false;
        // The first scene of a run turns the screen the way it is laid out (later scenes are turned by
        // whoever loads them, as the game does).
        const bool first = e.scenes().loadCount() == 0;
        // Stays Unknown unless the loader reports an orientation, and then the screen is not
        // turned.
        engine::ScreenOrientation o = engine::ScreenOrientation::Unknown;
        const bool ok = loadScene(e, entry.path, err, &o);
        if (ok && first && o != engine::ScreenOrientation::Unknown) e.setOrientation(o);
        return ok;
    });
    // Has to wait until build.json has filled in the canvas sizes.
    engine::ui::UiSystem::install(engine, canvas);

    // A ready data folder wins over dataDir; with neither, the data path and the store are left as
    // they were.
    std::shared_ptr<engine::DataFolder> data = options.dataFolder;
    if (!data && !options.dataDir.empty()) data = std::make_shared<platform::posix::FileDataFolder>(options.dataDir);
    if (data) {
        assets.setDataPath(data->path());
        engine.store().open(data->openStore());
    }
    return true;
}

// Reads through the engine's assets, so the content source must be set first. The orientation
// pointer is handed on to the loader unchanged.
bool loadScene(engine::Engine& engine, const std::string& path, std::string& error,
               engine::ScreenOrientation* orientation) {
    std::string text;
    if (!engine.assets().read(path, text, error)) return error = path + ": cannot be read", false;
    return engine::serial::loadSceneText(engine, text, path, error, orientation);
}

std::string firstScene(const engine::Engine& engine) {
    // Empty before any setup, or when build.json names an empty string; then this engine's own
    // build list decides, and an empty list gives an empty name.
    if (!g_firstScene.empty()) return g_firstScene;
    // The cast is only there to reach scenes(); the list is read, not changed.
    auto& list = const_cast<engine::Engine&>(engine).scenes().buildList();
    return list.empty() ? std::string() : list.front().name;
}

}  // namespace app
