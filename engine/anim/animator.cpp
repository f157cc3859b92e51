/*
 * Plays an animation controller on a node tree. Binding copies the assigned controller into
 * bound_, resets the parameters to their defaults and enters the starting state; from then on
 * every LateUpdate advances the state's clock, takes at most one transition and writes the sampled
 * track values into the target nodes' components. Parameter writes only change values_, which the
 * next LateUpdate reads, while play() switches state and poses the nodes at once. Because
 * controller may be reassigned at any time, the mutating calls first rebind if it differs from
 * bound_.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/assets.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/serial/fields.h"
#include "engine/ui/graphics.h"

namespace engine::anim {

namespace {

// Index of the last key at or before t (0 when t precedes every key).
size_t keyBefore(const std::vector<Keyframe>& keys, float t) {
    // The keys must be sorted by time. Of several keys sharing a time the last one wins, since the
    // scan moves on while the next key is not later than t.
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
    return i;
}

// Position of t between key i and the next one, 0..1; 0 past the last key (the last value holds).
float fraction(const std::vector<Keyframe>& keys, size_t i, float t) {
    // A result of 0 also tells the samplers not to touch key i + 1, which does not exist after the
    // last key.
    if (i + 1 >= keys.size() || t <= keys[i].time) return 0;
    const float span = keys[i + 1].time - keys[i].time;
    // With keys at 0.2 and 0.6, t = 0.3 gives 0.1 / 0.4 = 0.25.
    return span > 0 ? std::clamp((t - keys[i].time) / span, 0.0f, 1.0f) : 1.0f;
}

// Expects at least one key; apply() skips tracks without any. Before the first key its value
// holds, just as the last one does after the end.
Vec3 sampleValue(const std::vector<Keyframe>& keys, float t) {
    const size_t i = keyBefore(keys, t);
    const float f = fraction(keys, i, t);
    if (f <= 0) return keys[i].value;
    const Vec3& a = keys[i].value;
    const Vec3& b = keys[i + 1].value;
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f};
}

Color sampleColor(const std::vector<Keyframe>& keys, float t) {
    const size_t i = keyBefore(keys, t);
    const float f = fraction(keys, i, t);
    return f <= 0 ? keys[i].color : Color::lerp(keys[i].color, keys[i + 1].color, f);
}

// Wraps a getter as a reflected field whose setter always refuses and reports why through the
// error string.
serial::FieldRef readOnlyFloat(std::function<float()> get, std::string what) {
    serial::FieldRef r;
    r.kind = serial::FieldKind::Float;
    r.typeLabel = "float";
    r.get = [get = std::move(get)] { return serial::Json(static_cast<double>(get())); };
    r.set = [what = std::move(what)](const serial::Json&, serial::Resolver*, std::string& e) {
        e = what + " is read-only";
        return false;
    };
    return r;
}

}  // namespace

// --- life cycle --------------------------------------------------------------------------------------------

void Animator::Awake() {
    awake_ = true;
    bind();
}

void Animator::OnEnable() {
    // Showing a hidden animator again starts it over, so a panel's entry animation plays on every showing.
    if (disabledOnce_) bind();
}

// The flag is never cleared: the first OnEnable leaves the start to Awake, and each one after a
// disable rebinds, which also puts the parameters back to their defaults.
void Animator::OnDisable() { disabledOnce_ = true; }

void Animator::setController(std::shared_ptr<const AnimatorController> c) {
    controller = std::move(c);
    if (awake_) bind();
}

void Animator::bind() {
    // Sharing ownership keeps the playing controller, and the states and tracks in it, alive after
    // the public field is reassigned.
    bound_ = controller;
    values_.clear();
    current_.clear();
    stateTime_ = 0;
    // Without a controller there is no current state, and the nodes keep the pose they were last
    // given.
    if (!bound_) return;
    for (auto& p : bound_->parameters) values_[p.name] = p.defaultValue;
    // With no default named the first state is taken, so such a controller must have at least one
    // state.
    enter(bound_->defaultState.empty() ? bound_->states.front().name : bound_->defaultState);
    // Poses the nodes straight away, so the starting pose does not wait for the next LateUpdate.
    apply();
}

void Animator::bindIfChanged() {
    if (bound_ != controller) bind();
}

void Animator::enter(const std::string& state) {
    current_ = state;
    stateTime_ = 0;
}

void Animator::LateUpdate() {
    bindIfChanged();
    if (!bound_) return;
    const float delta = unscaledTime ? engine().time().unscaledDeltaTime() : engine().time().deltaTime();
    // Stops at 0, so a negative speed runs the state back to its start and holds there.
    stateTime_ = std::max(0.0f, stateTime_ + delta * speed);
    // Transitions are judged on the time just advanced, and before apply(), so a state entered now
    // shows its first pose in this same frame.
    evaluateTransitions();
    apply();
}

bool Animator::evaluateTransitions() {
    // The list order is the priority: the first transition that may fire is taken and the rest
    // wait for a later frame.
    for (auto& t : bound_->transitions) {
        // A "*" transition is skipped when its target is already playing; otherwise a bool that
        // stays true would restart that state every frame.
        if (t.from == "*" ? t.to == current_ : t.from != current_) continue;
        bool holds = true;
        for (auto& c : t.conditions) {
            const Parameter* p = bound_->parameter(c.parameter);
            auto v = values_.find(c.parameter);
            const bool value = v != values_.end() && v->second;
            // A condition on an undeclared parameter never holds. For a trigger the condition's
            // own value is ignored and only being set counts. A transition without conditions
            // passes here and depends on its exit time alone.
            holds = holds && p && (p->type == ParamType::Trigger ? value : value == c.value);
        }
        if (!holds) continue;
        // Checked before the triggers are consumed, so a trigger set too early stays pending until
        // the exit time is reached. With length 2 and exit time 0.75 that is 1.5 seconds into the
        // state.
        if (t.exitTime && normalizedTime() < *t.exitTime) continue;
        // Only the triggers named by the transition taken are cleared; others stay set.
        for (auto& c : t.conditions) {
            const Parameter* p = bound_->parameter(c.parameter);
            if (p && p->type == ParamType::Trigger) values_[c.parameter] = false;
        }
        enter(t.to);
        return true;
    }
    return false;
}

void Animator::warnOnce(const std::string& key, const std::string& text) {
    if (warned_.insert(key).second) Log::warn(text);
}

void Animator::apply() {
    const State* state = bound_ ? bound_->state(current_) : nullptr;
    if (!state) return;
    // A looping state wraps: length 2 at 5 seconds samples at 1. A state that does not loop runs
    // on past its length, where each track holds its last key.
    const float t = state->loop ? std::fmod(stateTime_, state->length) : stateTime_;
    for (auto& track : state->tracks) {
        if (track.keys.empty()) continue;
        Node* target = track.path.empty() ? &node() : node().find(track.path);
        if (!target) {
            // A missing node costs only its own track; the others still play.
            warnOnce("node:" + track.path,
                     node().path() + ": Animator finds no node \"" + track.path + "\" (state " + state->name + ")");
            continue;
        }
        auto missing = [&](const char* what) {
            warnOnce(std::string(what) + ":" + track.path, node().path() + ": Animator track on \"" + track.path +
                                                               "\" needs " + what + " (state " + state->name + ")");
        };
        // Found only for the tracks that need them: most move, scale or turn the transform alone.
        ui::Image* image = nullptr;
        ui::Text* text = nullptr;
        if (track.property == TrackProperty::Alpha || track.property == TrackProperty::Color ||
            track.property == TrackProperty::Sprite) {
            image = target->getComponent<ui::Image>();
            text = target->getComponent<ui::Text>();
        }
        RectTransform& rect = target->rect();
        switch (track.property) {
            case TrackProperty::Position: {
                const Vec3 v = sampleValue(track.keys, t);
                rect.anchoredPosition = {v.x, v.y};
                break;
            }
            case TrackProperty::Scale: {
                const Vec3 v = sampleValue(track.keys, t);
                rect.scale = {v.x, v.y};
                break;
            }
            case TrackProperty::Rotation:
                // Plain interpolation of the number, not the shortest way round: from 350 to 10
                // the halfway value is 180.
                rect.rotation = sampleValue(track.keys, t).x;
                break;
            case TrackProperty::Alpha: {
                const float a = sampleValue(track.keys, t).x;
                // A CanvasGroup takes precedence over the node's own Image or Text, and only one
                // of them is written.
                if (auto* group = target->getComponent<ui::CanvasGroup>())
                    group->alpha = a;
                else if (image)
                    image->color.a = a;
                else if (text)
                    text->color.a = a;
                else
                    missing("a CanvasGroup, Image or Text");
                break;
            }
            case TrackProperty::Color: {
                const Color c = sampleColor(track.keys, t);
                // This replaces the alpha too, so when an Alpha track drives the same image the
                // later track in the list decides it.
                if (image)
                    image->color = c;
                else if (text)
                    text->color = c;
                else
                    missing("an Image or Text");
                break;
            }
            case TrackProperty::Sprite: {
                if (!image) {
                    missing("an Image");
                    break;
                }
                // No blending here: the sprite of the last key reached stays until the next key's
                // time.
                const Keyframe& key = track.keys[keyBefore(track.keys, t)];
                SpriteRef sprite = key.spriteRef;
                if (!sprite) {
                    auto it = sprites_.find(key.sprite);
                    // The result is cached even when it is null, so an unknown name is not looked
                    // up again each frame.
                    if (it == sprites_.end())
                        it = sprites_.emplace(key.sprite, engine().assets().sprite(key.sprite)).first;
                    sprite = it->second;
                }
                if (sprite)
                    image->sprite = sprite;
                else
                    warnOnce("sprite:" + key.sprite, node().path() + ": Animator finds no sprite \"" + key.sprite +
                                                         "\" (state " + state->name + ")");
                break;
            }
        }
    }
}

// --- parameters and states ---------------------------------------------------------------------------------

const Parameter* Animator::knownParameter(const std::string& name, const char* operation) const {
    // Looks in the assigned controller rather than the bound one. The setters rebind first, so for
    // them the two are the same; getBool is const and handles a difference itself.
    const Parameter* p = controller ? controller->parameter(name) : nullptr;
    if (!p)
        Log::warn(node().path() + ": Animator." + operation + ": no parameter \"" + name + "\"" +
                  (controller ? " in controller " + controller->name : std::string(" (no controller)")));
    return p;
}

void Animator::setBool(const std::string& name, bool value) {
    // Rebinding must come before the write: a later bind() clears values_ and would lose it.
    bindIfChanged();
    if (!knownParameter(name, "setBool")) return;
    values_[name] = value;
}

bool Animator::getBool(const std::string& name) const {
    const Parameter* p = knownParameter(name, "getBool");
    if (!p) return false;
    if (bound_ != controller) return p->defaultValue;  // not started yet: what it will start with
    // A trigger reads as true from being set until a transition consumes it or it is reset.
    auto it = values_.find(name);
    return it != values_.end() && it->second;
}

void Animator::setTrigger(const std::string& name) {
    bindIfChanged();
    const Parameter* p = knownParameter(name, "setTrigger");
    if (!p) return;
    if (p->type != ParamType::Trigger) {
        Log::warn(node().path() + ": Animator.setTrigger: \"" + name + "\" is a bool parameter, not a trigger");
        return;
    }
    values_[name] = true;
}

void Animator::resetTrigger(const std::string& name) {
    bindIfChanged();
    const Parameter* p = knownParameter(name, "resetTrigger");
    if (!p) return;
    if (p->type != ParamType::Trigger) {
        Log::warn(node().path() + ": Animator.resetTrigger: \"" + name + "\" is a bool parameter, not a trigger");
        return;
    }
    values_[name] = false;
}

void Animator::play(const std::string& stateName) {
    bindIfChanged();
    if (!bound_ || !bound_->state(stateName)) {
        Log::warn(node().path() + ": Animator.play: no state \"" + stateName + "\"" +
                  (bound_ ? " in controller " + bound_->name : std::string(" (no controller)")));
        return;
    }
    // Restarts the state even if it is already playing. Parameters and pending triggers are left
    // as they are, so the next LateUpdate may transition away again.
    enter(stateName);
    apply();
}

float Animator::currentStateLength() const {
    const State* s = bound_ ? bound_->state(current_) : nullptr;
    return s ? s->length : 0.0f;
}

float Animator::normalizedTime() const {
    const float length = currentStateLength();
    // Not wrapped for looping states: 3 seconds into a length of 2 gives 1.5, so an exit time
    // above 1 waits for more than one pass.
    return length > 0 ? stateTime_ / length : 0.0f;
}

// --- reflection --------------------------------------------------------------------------------------------

void Animator::fields(serial::Fields& f) {
    f.field("controller", controller);
    f.field("speed", speed);
    f.field("unscaledTime", unscaledTime);

    serial::FieldRef state;
    state.kind = serial::FieldKind::String;
    state.typeLabel = "string";
    state.get = [this] { return serial::Json(current_); };
    state.set = [this](const serial::Json& j, serial::Resolver*, std::string& e) {
        if (!j.is_string()) return e = "expects a state name", false;
        const std::string name = j.get<std::string>();
        bindIfChanged();
        // Checked here as well as in play(), so that the caller gets the failure as an error and
        // not just a log line.
        if (!bound_ || !bound_->state(name)) return e = "no state \"" + name + "\"", false;
        play(name);
        return true;
    };
    f.property("state", std::move(state));
    f.property("length", readOnlyFloat([this] { return currentStateLength(); }, "length"));

    // The parameters offered are those of the controller assigned when fields() runs; after a
    // reassignment the list must be built again to match.
    if (controller) {
        for (auto& p : controller->parameters) {
            serial::FieldRef r;
            r.kind = serial::FieldKind::Bool;
            r.typeLabel = "bool";
            // Copied because the accessors capture it and may be called after this controller has
            // been replaced.
            const std::string name = p.name;
            const bool trigger = p.type == ParamType::Trigger;
            r.get = [this, name] { return serial::Json(getBool(name)); };
            r.set = [this, name, trigger](const serial::Json& j, serial::Resolver*, std::string& e) {
                bool v = false;
                if (!serial::detail::jsonToBool(j, v))
                    return e = "expects a bool, got " + serial::detail::describe(j), false;
                // Writing true to a trigger sets it and writing false withdraws it, so triggers
                // can be written like bools.
                if (!trigger)
                    setBool(name, v);
                else if (v)
                    setTrigger(name);
                else
                    resetTrigger(name);
                return true;
            };
            f.property(p.name.c_str(), std::move(r));
        }
    }

    f.method("SetBool", this, &Animator::SetBool);
    f.method("SetTrigger", this, &Animator::SetTrigger);
    f.method("ResetTrigger", this, &Animator::ResetTrigger);
    f.method("Play", this, &Animator::Play);
}

}  // namespace engine::anim
