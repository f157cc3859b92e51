// Scenes by name and build index. A load requested during a frame takes effect at the end of that frame:
// every node that is not persistent is destroyed, then the new scene is built from its file.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

struct SceneEntry {
    std::string name;
    std::string path;  // scene file
};

class SceneManager {
public:
    // Builds the scene at `path` into the engine (dormant; the engine wakes it). Returns false and fills
    // `error` when the file cannot be read or is malformed.
    using Builder = std::function<bool(Engine&, const SceneEntry&, std::string& error)>;

    void setBuildList(std::vector<SceneEntry> scenes) { buildList_ = std::move(scenes); }
    const std::vector<SceneEntry>& buildList() const { return buildList_; }
    // Adds a scene after the build list (fixture scenes); returns its index.
    int addScene(SceneEntry entry);
    void setBuilder(Builder b) { builder_ = std::move(b); }
    int indexOf(std::string_view name) const;

    // Requests a load at the end of the frame. An unknown name logs an error and keeps the current scene.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    int ActiveSceneBuildIndex() const { return activeIndex_; }
    const std::string& ActiveSceneName() const { return activeName_; }
    bool loadPending() const { return pending_ >= 0; }
    // Scenes loaded so far in this run (0 while the first one is being built).
    int loadCount() const { return loadCount_; }

    // Loads at once (start-up, tests). Returns false when the scene could not be built.
    bool loadNow(Engine& engine, int buildIndex);

private:
    friend class Engine;
    std::vector<SceneEntry> buildList_;
    Builder builder_;
    int pending_ = -1;
    int activeIndex_ = -1;
    int loadCount_ = 0;
    std::string activeName_;
};

}  // namespace engine
