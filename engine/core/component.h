// Components: behaviour attached to one node. The engine calls the entries below in the order that
// docs/engine.md sets out; all are empty by default.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/routine/routine.h"

namespace engine {

class Node;
class Engine;
namespace serial {
class Fields;
}

// Gives a component class its registered type name (the name scenes, scenarios and logs use).
#define MQ_COMPONENT(Name)                                      \
public:                                                         \
    static constexpr const char* kTypeName = #Name;             \
    const char* typeName() const override { return kTypeName; } \
                                                                \
private:

class Component : public Object {
public:
    ~Component() override;
    virtual const char* typeName() const = 0;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The application was paused (true) or resumes (false); no frame runs in between. Quit comes once,
    // before the world is torn down.
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}

    // Reflection: the fields (with editor metadata) and the methods that scenes and scenarios may reach.
    virtual void fields(serial::Fields& f);
    // After a scene file set the fields: an empty text when they make sense together, else what is wrong
    // (naming the fields). The loader and --check refuse the scene then.
    virtual std::string validate() const { return {}; }
    // The field a scenario prints for the component itself (empty: its enabled flag).
    virtual const char* mainField() const { return ""; }

    Node& node() const { return *node_; }
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, alive and on a node that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Timed routines (see engine/routine). Starting one on an inactive node logs an error and starts nothing.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // True for the transform every node carries: never called per frame.
    virtual bool isTransform() const { return false; }

    // A small tag that a family of engine components sets in its constructor, so that per-frame walks
    // (the UI's draw and hit test) can pick out their kinds without a dynamic_cast on every component.
    uint8_t role() const { return role_; }

protected:
    uint8_t role_ = 0;
    // False for components that define no FixedUpdate, Update or LateUpdate (plain widgets): the frame's
    // per-frame phases then skip them altogether.
    bool frameEntries_ = true;

private:
    friend class Node;
    friend class Engine;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableDelivered_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyDelivered_ = false;
    uint64_t startStamp_ = 0;  // start phase during which Awake ran
};

}  // namespace engine
