// The engine: owns the node tree, the clocks, the routine scheduler, the scene manager and the services the
// game reaches (store, assets, host bridge, screen, application). Engine::tick runs one frame in this order:
//   1. host call-backs queued since the last frame   2. Start of every component that is due
//   3. fixed steps                                    4. Update
//   5. due routines                                   6. input: pointer events become clicks
//   7. LateUpdate                                     8. draw list, presented by the backend (only the
//                                                      canvas and the overlays where it draws nothing)
//   9. pending destructions, then a pending scene load
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/platform.h"
#include "engine/core/scene_manager.h"
#include "engine/render/draw_list.h"
#include "engine/routine/routine.h"
#include "engine/time/time.h"

namespace engine {

class Store;
class Assets;
class HostBridge;
class MessageRouter;
class Audio;

enum class RuntimePlatform { AndroidDevice, Editor, Desktop, Web };
// The names the scenario language and the tools use for what the game runs on.
struct RuntimePlatformNames {
    RuntimePlatform value;
    const char* name;
};
inline constexpr std::array<RuntimePlatformNames, 4> kRuntimePlatformNames{{
    {RuntimePlatform::AndroidDevice, "android"},
    {RuntimePlatform::Editor, "editor"},
    {RuntimePlatform::Desktop, "desktop"},
    {RuntimePlatform::Web, "web"},
}};
std::optional<RuntimePlatform> runtimePlatformFromName(std::string_view name);

// Observer of what the scenario trace records besides log lines.
struct EngineEvents {
    std::function<void(const std::string& sceneName)> sceneActivated;
    std::function<void(ScreenOrientation)> orientationChanged;
    std::function<void(float)> timeScaleChanged;
    std::function<void(const std::string& clipName)> soundStarted;
    std::function<void(const std::string& text)> spoken;  // a text handed to the speech engine
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine the game code runs in (the most recently constructed one that is still alive).
    static Engine& current();
    static Engine* currentOrNull();

    // One frame of realDelta seconds of real time.
    void tick(double realDelta);
    // Draws the world as it stands (step 8 alone: the draw list, the overlay over it, the backend presents)
    // without running a frame: no time passes, no entry, routine or click runs. The player draws this way
    // while a host's full-screen card holds the game, so the card over it can still move.
    void redraw();

    // The application's lifecycle, as the player hears it from the platform. A pause holds every sound and
    // runs OnApplicationPause(true) (and resuming, false) on every active, enabled component; quitting runs
    // OnApplicationQuit. Both make sure the store has nothing left to write.
    void applicationPause(bool paused);
    void applicationQuit();
    // The game asks to end the application (its own "leave" control). Whoever drives the frames reads it
    // after the tick and quits the way the platform's Quit does; the frame it was asked in runs to its end.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // --- nodes -------------------------------------------------------------------------------------
    // A new node under parent (or a new root of the active scene). It is active and its components wake
    // as they are attached.
    Node* createNode(std::string name, Node* parent = nullptr);
    // Moves a node under a new parent (null: a root of the active scene), keeping its children.
    void setParent(Node& node, Node* parent);
    void destroy(Node* node);
    void destroy(Component* component);
    // Moves a root node (or the root above a node) into the set that survives scene loads.
    void keepAcrossLoads(Node* node);
    // Node by absolute path "/A/B/C"; persistent roots are searched first.
    Node* findNode(std::string_view path) const;
    // First live node with that tag.
    Node* findWithTag(std::string_view tag) const;
    const std::vector<std::unique_ptr<Node>>& persistentRoots() const { return persistentRoots_; }
    const std::vector<std::unique_ptr<Node>>& sceneRoots() const { return sceneRoots_; }
    // Every live component in hierarchy order (persistent nodes first, depth first).
    template <class F>
    void forEachComponent(F&& fn) const;
    // First live component of that registered type name, in hierarchy order (inactive nodes included).
    Component* findComponent(std::string_view typeName) const;
    template <class T>
    T* findComponent() const {
        return dynamic_cast<T*>(findComponent(T::kTypeName));
    }
    size_t countComponents(std::string_view typeName) const;
    // Every live component except the transforms, in hierarchy order; cached between changes of the tree.
    const std::vector<Component*>& componentsInOrder() {
        rebuildOrder();
        return order_;
    }

    // --- building -----------------------------------------------------------------------------------
    // While building, new nodes are dormant: no entry runs until wake(), which then runs Awake/OnEnable
    // for everything active, in hierarchy order.
    void beginBuild();
    void endBuild();
    bool building() const { return buildDepth_ > 0; }

    // --- subsystems ---------------------------------------------------------------------------------
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneManager& scenes() { return scenes_; }
    Store& store() { return *store_; }
    Assets& assets() { return *assets_; }
    Audio& audio() { return *audio_; }
    MessageRouter& router() { return *router_; }
    HostBridge* host() const { return host_; }
    void setHost(HostBridge* host) { host_ = host; }
    Platform* platform() const { return platform_; }
    void setPlatform(Platform* platform);

    RuntimePlatform runtimePlatform() const { return runtimePlatform_; }
    void setRuntimePlatform(RuntimePlatform p) { runtimePlatform_ = p; }

    ScreenOrientation orientation() const { return orientation_; }
    // Asks the platform to turn to `o`; orientation() answers `o` from then on.
    void setOrientation(ScreenOrientation o);
    // The device reports how it now stands (InputFrame::turned): orientation() answers that, and nothing is
    // asked of the platform. The same orientation again changes nothing.
    void deviceTurned(ScreenOrientation o);
    // Landscape unless the screen is in a portrait orientation (auto-rotation keeps the last shape).
    bool portraitShape() const { return portraitShape_; }

    EngineEvents& events() { return events_; }

    // --- frame hooks (the UI system plugs in here) ----------------------------------------------------
    std::function<void(const InputFrame&)> inputPhase;
    std::function<void(render::DrawList&)> drawPhase;
    // The canvas size alone, for a frame the backend does not draw (Platform::drawsFrames).
    std::function<void(render::DrawList&)> canvasPhase;
    // Drawn over the UI in every frame (null: nothing); the player puts its overlays here.
    void setOverlay(render::DrawLayer* layer) { overlay_ = layer; }
    InputFrame& pendingInput() { return pendingInput_; }
    const render::DrawList& lastDrawList() const { return drawList_; }

    // Reports an exception that escaped game code without stopping the frame.
    static void reportException(const Component* where, const char* entry, const std::exception* ex);

    // Wakes one node tree that was built dormant (scene loader).
    void wake(Node& root);

private:
    friend class Node;
    friend class Component;
    friend class SceneManager;

    void rebuildOrder();
    void present();
    void markDirty() { orderDirty_ = true; }
    void runStarts();
    template <class F>
    void runEntry(const char* entry, F&& call);
    template <class F>
    void runLifecycleEntry(const char* entry, F&& call);
    std::vector<Component*> phaseSnapshot_;
    void flushDestroyed();
    void deliverDestroy(Node& node);
    void unloadScene();
    std::unique_ptr<Node> detach(Node& node);

    static void awakeComponent(Component& c);
    static void enableComponent(Component& c);
    static void disableComponent(Component& c);

    Time time_;
    Scheduler scheduler_;
    SceneManager scenes_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<Assets> assets_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<MessageRouter> router_;
    HostBridge* host_ = nullptr;
    Platform* platform_ = nullptr;
    render::DrawLayer* overlay_ = nullptr;
    RuntimePlatform runtimePlatform_ = RuntimePlatform::AndroidDevice;
    void takeOrientation(ScreenOrientation o);
    ScreenOrientation orientation_ = ScreenOrientation::Portrait;
    bool portraitShape_ = true;
    bool quitRequested_ = false;
    EngineEvents events_;

    std::vector<std::unique_ptr<Node>> persistentRoots_;
    std::vector<std::unique_ptr<Node>> sceneRoots_;
    std::vector<Component*> pendingComponentDestroy_;
    std::vector<Node*> pendingNodeDestroy_;
    std::vector<Component*> order_;
    std::vector<Component*> frameOrder_;  // the part of order_ that has per-frame entries
    bool orderDirty_ = true;
    int buildDepth_ = 0;
    InputFrame pendingInput_;
    render::DrawList drawList_;
    Engine* previous_ = nullptr;
};

template <class F>
void Engine::forEachComponent(F&& fn) const {
    std::function<void(const Node&)> walk = [&](const Node& n) {
        if (!n.alive()) return;
        for (auto& c : n.components())
            if (c->alive()) fn(*c);
        for (auto& ch : n.children()) walk(*ch);
    };
    for (auto& r : persistentRoots_) walk(*r);
    for (auto& r : sceneRoots_) walk(*r);
}

}  // namespace engine
