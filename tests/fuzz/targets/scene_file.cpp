// The scene loader: the input is a scene file, loaded into a world that holds the game's content (prefabs,
// sprites, controllers, every registered component type) and then played for a few frames, so that what a
// file can set reaches the components that run with it.
#include "engine/serial/scene_loader.h"
#include "tests/fuzz/fuzz.h"
#include "tests/fuzz/fuzz_world.h"

MYTHQUIZ_FUZZ_TARGET(scene_file) {
    const std::string text = fuzz::text(data, size);
    fuzz::World world;
    // The input stands in for one scene file; the scenes it may load on its way are the game's own.
    world.engine.scenes().setBuilder([&text](engine::Engine& e, const engine::SceneEntry& entry, std::string& error) {
        if (entry.path.empty()) return error = "Scene '" + entry.name + "' is not part of this build", false;
        if (entry.name == "FuzzScene") return engine::serial::loadSceneText(e, text, entry.path, error);
        return engine::serial::loadSceneFile(e, entry.path, error);
    });
    const int index = world.engine.scenes().addScene({"FuzzScene", "fuzz.json"});
    if (world.engine.scenes().loadNow(world.engine, index)) world.tick(3);
    return 0;
}
