// Animation: controllers read from content/anims/<name>.json and the Animator component that plays them.
// A controller has parameters (bool flags and triggers), states (a length in seconds, looping or not, and
// keyframe tracks on nodes below the animator) and transitions (from a state or from any state, on
// conditions over the parameters, optionally only after an exit time). The animator advances in the
// LateUpdate phase, so a flag or trigger set during a frame takes effect at the end of that frame; what the
// game reads in between (the current state and its length) is still the state before.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Assets;
}

namespace engine::anim {

enum class ParamType { Bool, Trigger };

struct Parameter {
    std::string name;
    ParamType type = ParamType::Bool;
    bool defaultValue = false;
};

enum class TrackProperty { Position, Scale, Rotation, Alpha, Color, Sprite };

struct Keyframe {
    float time = 0;
    Vec3 value;           // position (x, y), scale (x, y), rotation (x), alpha (x)
    Color color;          // Color tracks
    std::string sprite;   // Sprite tracks (asset name); resolved when the controller loads
    SpriteRef spriteRef;  // null for a controller parsed without assets: the animator resolves it on use
};

struct Track {
    std::string path;  // node below the animator ("" for the animator's own node), e.g. "Face/Eyes"
    TrackProperty property = TrackProperty::Position;
    std::vector<Keyframe> keys;  // sorted by time; values between keys are interpolated (sprites step)
};

struct State {
    std::string name;
    float length = 1;  // seconds at speed 1
    bool loop = false;
    std::vector<Track> tracks;
};

struct Condition {
    std::string parameter;
    bool value = true;  // bool: must equal; trigger: must be set (and is consumed)
};

struct Transition {
    std::string from;  // a state name, or "*" for any state
    std::string to;
    std::vector<Condition> conditions;
    std::optional<float> exitTime;  // normalised time of `from` after which it may fire
};

struct AnimatorController {
    static constexpr const char* kAssetKind = "AnimatorController";
    std::string name;
    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::string defaultState;  // empty: the first state
    std::vector<Transition> transitions;

    const State* state(const std::string& name) const;
    const Parameter* parameter(const std::string& name) const;
};

// Parses a controller file; errors name the file and the entry.
std::shared_ptr<const AnimatorController> parseController(const std::string& name, const std::string& text,
                                                          const std::string& path, std::string& error);

// Makes controllers reachable by asset name (content/anims/<name>.json). Sprites named by the keys are
// resolved while the file loads, so an unknown sprite is a load error that --check reports.
void registerAnimatorAssets(Assets& assets);

class Animator : public Component {
    MQ_COMPONENT(Animator)
public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;
    // Runs on real time rather than game time: a celebration on an end card, or an answer's flash, keeps
    // moving while the game stands still at time scale 0.
    bool unscaledTime = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void fields(serial::Fields& f) override;
    const char* mainField() const override { return "state"; }

    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    // Jumps to the state at once (normalised time 0); an unknown name logs a warning.
    void play(const std::string& stateName);

    const std::string& currentStateName() const { return current_; }
    // Length in seconds of the current state on layer 0 (at speed 1).
    float currentStateLength() const;
    float normalizedTime() const;

    // Assigns a controller and, once awake, starts it from its default state at once (assigning the
    // field directly takes effect at the next LateUpdate or parameter call instead).
    void setController(std::shared_ptr<const AnimatorController> c);

    // The names scenes and scenarios bind.
    void SetBool(std::string name, bool value) { setBool(name, value); }
    void SetTrigger(std::string name) { setTrigger(name); }
    void ResetTrigger(std::string name) { resetTrigger(name); }
    void Play(std::string stateName) { play(stateName); }

private:
    void enter(const std::string& state);
    void apply();
    // Starts the assigned controller over when it is not the one playing.
    void bind();
    void bindIfChanged();
    const Parameter* knownParameter(const std::string& name, const char* operation) const;
    bool evaluateTransitions();
    void warnOnce(const std::string& key, const std::string& text);

    std::map<std::string, bool> values_;
    std::string current_;
    float stateTime_ = 0;
    std::shared_ptr<const AnimatorController> bound_;  // the controller playing (controller may be reassigned)
    bool awake_ = false;
    bool disabledOnce_ = false;
    std::map<std::string, SpriteRef> sprites_;  // sprite keys of controllers parsed without assets
    std::set<std::string> warned_;              // each missing node or component is reported once, not every frame
};

// Parameter writes through a scene reference that may be none (see engine/ui/ref_writes.h).
inline void setBool(const Ref<Animator>& animator, const std::string& name, bool value) {
    if (auto* a = animator.get()) a->setBool(name, value);
}
inline void setTrigger(const Ref<Animator>& animator, const std::string& name) {
    if (auto* a = animator.get()) a->setTrigger(name);
}
inline void resetTrigger(const Ref<Animator>& animator, const std::string& name) {
    if (auto* a = animator.get()) a->resetTrigger(name);
}

}  // namespace engine::anim

namespace engine::serial {
template <class E>
struct EnumNames;
}
