// Reading controller files. Every problem is reported with the entry it sits in ("states[1].tracks[0].keys[2].t")
// so that a content author can find it without a debugger; the first problem ends the read.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/anim/animator.h"
#include "engine/assets/assets.h"
#include "engine/serial/json_text.h"

namespace engine::anim {

namespace {

using Json = nlohmann::json;

// Thrown inside the reader only; parseController turns it into the error text.
struct ParseError {
    std::string where;
    std::string what;
};

// Always throws. The noreturn mark lets property end in a call to fail with no return after it.
[[noreturn]] void fail(const std::string& where, const std::string& what) { throw ParseError{where, what}; }

std::string join(const std::string& where, const std::string& key) { return where.empty() ? key : where + "." + key; }
std::string at(const std::string& where, size_t i) { return where + "[" + std::to_string(i) + "]"; }

std::string describe(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a bool";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::discarded:
            return "nothing";
        default:
            return "a number";
    }
}

// Refuses keys outside the allowed list, so a misspelt optional key such as "lenght" is reported
// instead of quietly leaving the default in force. Returns its argument so that a caller can check
// and bind in one line.
const Json& object(const Json& j, const std::string& where, std::initializer_list<const char*> allowed) {
    if (!j.is_object()) fail(where, "expects an object, got " + describe(j));
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* k : allowed) known = known || it.key() == k;
        if (!known) fail(join(where, it.key()), "unknown key");
    }
    return j;
}

// Null means the key is absent. A key written with the value null is still found, and then fails
// the type check of the reader that gets it. The pointer leads into the parsed document and is
// good only while that lives.
const Json* optional(const Json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

const Json& required(const Json& obj, const std::string& where, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end()) fail(join(where, key), "missing");
    return *it;
}

std::string text(const Json& j, const std::string& where) {
    if (!j.is_string()) fail(where, "expects a string, got " + describe(j));
    return j.get<std::string>();
}

std::string name(const Json& j, const std::string& where) {
    std::string s = text(j, where);
    if (s.empty()) fail(where, "must not be empty");
    return s;
}

// Being a JSON number is not enough: jsonToFloat may still refuse the value, and its reason then
// becomes the message for this entry.
float number(const Json& j, const std::string& where) {
    if (!j.is_number()) fail(where, "expects a number, got " + describe(j));
    float f = 0;
    std::string e;
    if (!serial::detail::jsonToFloat(j, f, e)) fail(where, e);
    return f;
}

bool boolean(const Json& j, const std::string& where) {
    if (!j.is_boolean()) fail(where, "expects a bool, got " + describe(j));
    return j.get<bool>();
}

const Json& list(const Json& j, const std::string& where) {
    if (!j.is_array()) fail(where, "expects a list, got " + describe(j));
    return j;
}

TrackProperty property(const Json& j, const std::string& where) {
    static const std::pair<const char*, TrackProperty> names[] = {
        {"position", TrackProperty::Position}, {"scale", TrackProperty::Scale}, {"rotation", TrackProperty::Rotation},
        {"alpha", TrackProperty::Alpha},       {"color", TrackProperty::Color}, {"sprite", TrackProperty::Sprite}};
    const std::string s = text(j, where);
    for (auto& [n, p] : names)
        if (s == n) return p;
    fail(where, "unknown property \"" + s + "\" (position, scale, rotation, alpha, color or sprite)");
}

// Fills the one field of the key that suits the track's property and leaves the others at their
// defaults, so the property must be known before a key is read.
void keyValue(const Json& j, const std::string& where, TrackProperty prop, Keyframe& key) {
    switch (prop) {
        case TrackProperty::Position:
        case TrackProperty::Scale:
            // The size test has to come before j[0] and j[1], because the library does not check
            // the index on a const array.
            if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
                fail(where, "expects [x, y], got " + describe(j));
            key.value = {number(j[0], where), number(j[1], where), 0};
            break;
        case TrackProperty::Rotation:
        case TrackProperty::Alpha:
            key.value = {number(j, where), 0, 0};
            break;
        case TrackProperty::Color: {
            const std::string s = text(j, where);
            auto c = Color::parseHtml(s);
            if (!c) fail(where, "expects a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
            key.color = *c;
            break;
        }
        case TrackProperty::Sprite:
            // Only the name is stored here. The loader in registerAnimatorAssets looks the sprite
            // up afterwards, while parseController leaves spriteRef null.
            key.sprite = name(j, where);
            break;
    }
}

Track readTrack(const Json& j, const std::string& where) {
    object(j, where, {"path", "property", "keys"});
    Track t;
    if (auto* p = optional(j, "path")) t.path = text(*p, join(where, "path"));
    // Read before the keys, whatever their order in the file, because it decides how each key's
    // value is parsed.
    t.property = property(required(j, where, "property"), join(where, "property"));
    const std::string keysAt = join(where, "keys");
    const Json& keys = list(required(j, where, "keys"), keysAt);
    if (keys.empty()) fail(keysAt, "needs at least one key");
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string k = at(keysAt, i);
        object(keys[i], k, {"t", "value"});
        Keyframe key;
        key.time = number(required(keys[i], k, "t"), join(k, "t"));
        if (key.time < 0) fail(join(k, "t"), "must not be negative");
        // Only a step back in time is refused: 0, 0.5, 0.5 passes, while 0.5, 0.2 fails at
        // "keys[1].t". Nothing sorts the keys here, so the order that Track promises rests on this
        // test.
        if (!t.keys.empty() && key.time < t.keys.back().time) fail(join(k, "t"), "keys must be in time order");
        keyValue(required(keys[i], k, "value"), join(k, "value"), t.property, key);
        t.keys.push_back(std::move(key));
    }
    return t;
}

// Works in order of dependency: parameters and states first, then the default state and the
// transitions, which look names up in what c already holds. Moving the later blocks up would make
// good references fail as unknown. A failure leaves c half filled, and parseEntries then drops it.
void read(const Json& root, AnimatorController& c) {
    object(root, "", {"parameters", "states", "default", "transitions"});

    if (auto* ps = optional(root, "parameters")) {
        list(*ps, "parameters");
        for (size_t i = 0; i < ps->size(); ++i) {
            const std::string w = at("parameters", i);
            const Json& pj = object((*ps)[i], w, {"name", "type", "default"});
            Parameter p;
            p.name = name(required(pj, w, "name"), join(w, "name"));
            // c holds only the parameters before this one, since p is added at the end of the
            // loop, so the second of two equal names is the one reported.
            if (c.parameter(p.name)) fail(join(w, "name"), "a second parameter named \"" + p.name + "\"");
            // Parameters appear beside the animator's own reflected members; a clash would hide one of them.
            for (const char* reserved : {"controller", "speed", "unscaledTime", "state", "length"})
                if (p.name == reserved) fail(join(w, "name"), "\"" + p.name + "\" is taken by the animator itself");
            const std::string type = text(required(pj, w, "type"), join(w, "type"));
            if (type == "bool")
                p.type = ParamType::Bool;
            else if (type == "trigger")
                p.type = ParamType::Trigger;
            else
                fail(join(w, "type"), "unknown type \"" + type + "\" (bool or trigger)");
            if (auto* d = optional(pj, "default")) {
                p.defaultValue = boolean(*d, join(w, "default"));
                if (p.type == ParamType::Trigger && p.defaultValue) fail(join(w, "default"), "a trigger starts unset");
            }
            c.parameters.push_back(std::move(p));
        }
    }

    const Json& ss = list(required(root, "", "states"), "states");
    if (ss.empty()) fail("states", "needs at least one state");
    for (size_t i = 0; i < ss.size(); ++i) {
        const std::string w = at("states", i);
        const Json& sj = object(ss[i], w, {"name", "length", "loop", "tracks"});
        State s;
        s.name = name(required(sj, w, "name"), join(w, "name"));
        // Without this, a transition from "*" could mean either that one state or all of them.
        if (s.name == "*") fail(join(w, "name"), "\"*\" stands for any state in transitions");
        if (c.state(s.name)) fail(join(w, "name"), "a second state named \"" + s.name + "\"");
        if (auto* l = optional(sj, "length")) {
            s.length = number(*l, join(w, "length"));
            // Written as a negated comparison so that NaN would be refused along with zero and
            // negative lengths.
            if (!(s.length > 0)) fail(join(w, "length"), "must be greater than 0");
        }
        if (auto* l = optional(sj, "loop")) s.loop = boolean(*l, join(w, "loop"));
        if (auto* ts = optional(sj, "tracks")) {
            const std::string tw = join(w, "tracks");
            list(*ts, tw);
            for (size_t k = 0; k < ts->size(); ++k) s.tracks.push_back(readTrack((*ts)[k], at(tw, k)));
        }
        c.states.push_back(std::move(s));
    }

    if (auto* d = optional(root, "default")) {
        c.defaultState = name(*d, "default");
        // Checked only when the key is present. Otherwise defaultState stays empty, which stands
        // for the first state, and the test for an empty list above makes sure that there is one.
        if (!c.state(c.defaultState)) fail("default", "unknown state \"" + c.defaultState + "\"");
    }

    if (auto* ts = optional(root, "transitions")) {
        list(*ts, "transitions");
        for (size_t i = 0; i < ts->size(); ++i) {
            const std::string w = at("transitions", i);
            const Json& tj = object((*ts)[i], w, {"from", "to", "conditions", "exitTime"});
            Transition t;
            t.from = name(required(tj, w, "from"), join(w, "from"));
            // All states have been read by now, so a transition may name a state listed anywhere
            // in the file. "*" passes here but not as a target: no state can have that name, so
            // the lookup for "to" refuses it.
            if (t.from != "*" && !c.state(t.from)) fail(join(w, "from"), "unknown state \"" + t.from + "\"");
            t.to = name(required(tj, w, "to"), join(w, "to"));
            if (!c.state(t.to)) fail(join(w, "to"), "unknown state \"" + t.to + "\"");
            if (auto* cs = optional(tj, "conditions")) {
                const std::string cw = join(w, "conditions");
                list(*cs, cw);
                for (size_t k = 0; k < cs->size(); ++k) {
                    const std::string kw = at(cw, k);
                    const Json& cj = object((*cs)[k], kw, {"param", "value"});
                    Condition cond;
                    cond.parameter = name(required(cj, kw, "param"), join(kw, "param"));
                    const Parameter* p = c.parameter(cond.parameter);
                    if (!p) fail(join(kw, "param"), "unknown parameter \"" + cond.parameter + "\"");
                    if (auto* v = optional(cj, "value")) cond.value = boolean(*v, join(kw, "value"));
                    // A condition's value is true unless given, so a trigger condition can leave
                    // it out. For a bool, false is a proper value to wait for.
                    if (p->type == ParamType::Trigger && !cond.value)
                        fail(join(kw, "value"), "a trigger can only be waited for (value true)");
                    t.conditions.push_back(std::move(cond));
                }
            }
            // Absent and 0 differ: absent leaves the optional empty, while 0 stores an exit time.
            // Values above 1 are accepted.
            if (auto* e = optional(tj, "exitTime")) {
                t.exitTime = number(*e, join(w, "exitTime"));
                if (*t.exitTime < 0) fail(join(w, "exitTime"), "must not be negative");
            }
            c.transitions.push_back(std::move(t));
        }
    }
}

// The error without the file name (the asset loader's caller adds the path itself).
std::shared_ptr<AnimatorController> parseEntries(const std::string& name, const std::string& text, std::string& error) {
    Json root;
    if (!serial::readJson(text, root, error)) return nullptr;
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    try {
        // A ParseError from any depth of the reader becomes a null result and a text such as
        // "states[0].length: must be greater than 0", so callers need not catch it.
        read(root, *c);
    } catch (const ParseError& e) {
        error = e.where.empty() ? e.what : e.where + ": " + e.what;
        return nullptr;
    }
    return c;
}

}  // namespace

// Exact match in list order, null when there is none. The pointer leads into the states vector, so
// it is good only while the controller lives and states does not change. The reader also calls
// this on a half-read controller to find duplicates.
const State* AnimatorController::state(const std::string& stateName) const {
    for (auto& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

const Parameter* AnimatorController::parameter(const std::string& paramName) const {
    for (auto& p : parameters)
        if (p.name == paramName) return &p;
    return nullptr;
}

std::shared_ptr<const AnimatorController> parseController(const std::string& name, const std::string& text,
                                                          const std::string& path, std::string& error) {
    auto c = parseEntries(name, text, error);
    if (!c) {
        // The path "content/anims/hero.json" gives "hero.json". A path without a slash is used
        // whole, since npos + 1 wraps round to 0, and an empty path falls back on the controller's
        // name.
        const std::string file = path.empty() ? name + ".json" : path.substr(path.find_last_of('/') + 1);
        error = file + ": " + error;
    }
    return c;
}

void registerAnimatorAssets(Assets& assets) {
    // The loader lives inside the Assets it resolves sprites from, so the reference cannot dangle.
    assets.registerKind(
        AnimatorController::kAssetKind, "anims", ".json",
        [&assets](const std::string& name, const std::string& path, std::string& error) -> std::shared_ptr<const void> {
            std::string text;
            if (!assets.read(path, text, error)) return nullptr;
            // Still non-const here, because the sprite references are filled in below. It becomes
            // const on return, when the asset cache starts to share it.
            auto c = parseEntries(name, text, error);
            if (!c) return nullptr;
            for (size_t s = 0; s < c->states.size(); ++s) {
                auto& state = c->states[s];
                for (size_t t = 0; t < state.tracks.size(); ++t) {
                    auto& track = state.tracks[t];
                    if (track.property != TrackProperty::Sprite) continue;
                    for (size_t k = 0; k < track.keys.size(); ++k) {
                        auto& key = track.keys[k];
                        // Goes back into assets while this controller is still loading. After the
                        // first lookup a sprite comes from the cache, so keys that name the same
                        // one share it. A single unknown name fails the whole controller.
                        key.spriteRef = assets.sprite(key.sprite);
                        if (!key.spriteRef) {
                            error = "states[" + std::to_string(s) + "].tracks[" + std::to_string(t) + "].keys[" +
                                    std::to_string(k) + "].value: unknown sprite \"" + key.sprite + "\"";
                            return nullptr;
                        }
                    }
                }
            }
            return c;
        });
}

}  // namespace engine::anim
