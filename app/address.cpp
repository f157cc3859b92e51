/*
 * Turns the text of an address into an AddressValue, and that value into JSON or printable text.
 * evaluate guards the nesting depth and hands over to evaluateHere, which tries the prefixed and
 * the fixed names first, then has the text parsed into a root and a list of steps and applies the
 * steps one by one to the value found so far. A failure travels as an AddressValue with found
 * false and a reason, and the first one ends the walk. Index expressions and prefs keys can hold
 * addresses themselves, so they come back into evaluate and share its depth counter. Settable
 * results carry closures over live engine objects.
 */
#include "app/address.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/serial/registry.h"
#include "engine/store/store.h"
#include "engine/ui/controls.h"

namespace app {

using engine::Component;
using engine::Node;
using engine::Object;
using engine::serial::FieldKind;
using engine::serial::FieldRef;
using engine::serial::Json;

namespace {

AddressValue notFound(std::string why) {
    AddressValue v;
    v.why = std::move(why);
    return v;
}

AddressValue ofObject(Object* o) {
    AddressValue v;
    v.found = true;
    v.object = o;
    return v;
}

AddressValue ofRef(FieldRef r) {
    AddressValue v;
    v.found = true;
    // A reference that reaches an object stands for it; one set to none stays a field that prints and sets.
    if (r.kind == FieldKind::Object && r.object) v.object = r.object();
    // Moved only when no object came out, so a value built here holds either an object or a ref,
    // which member, step and json rely on to tell the two apart.
    if (!v.object) v.ref = std::move(r);
    return v;
}

AddressValue ofJson(Json j) {
    AddressValue v;
    v.found = true;
    v.literal = std::move(j);
    return v;
}

// Dresses a pair of closures as a FieldRef, so a computed property reads and sets like a reflected
// field. Its kind is String whatever the label says, which keeps ofRef from following it as an
// object and step from indexing it as a list.
FieldRef property(std::string label, std::function<Json()> get,
                  std::function<bool(const Json&, std::string&)> set = {}) {
    FieldRef r;
    r.kind = FieldKind::String;
    r.typeLabel = std::move(label);
    r.get = std::move(get);
    // The setter is captured by value because the FieldRef is used after this function has
    // returned.
    r.set = [set](const Json& j, engine::serial::Resolver*, std::string& e) {
        if (!set) return e = "read-only", false;
        return set(j, e);
    };
    return r;
}

// Shortens and adds no quotation marks; the messages put their own quotes or brackets around the
// result.
std::string quoted(const std::string& text) { return engine::utf8::shortened(text, AddressValue::kQuotedAddress); }

// A null object passes through both casts and comes out as null, so step can call this on a value
// that holds a field or a literal and needs no check of its own.
Node* nodeOf(Object* o) {
    if (auto* n = dynamic_cast<Node*>(o)) return n;
    if (auto* c = dynamic_cast<Component*>(o)) return &c->node();
    return nullptr;
}

// Reads a bool through the same conversion as a reflected field.
bool toBool(const Json& j, bool& b, std::string& e) {
    bool out = false;
    FieldRef r = engine::serial::makeRef(out);
    if (!r.set(j, nullptr, e)) return false;
    // Written only after the conversion succeeded, so on failure the caller's variable is left as
    // it was.
    b = out;
    return true;
}

}  // namespace

// Looks a name up in a fixed order: list length, the component's reflected fields, its enabled
// flag, the node's own properties, then fields of the node's other components. An earlier match
// hides a later one, so a component with a reflected field called "x" answers with that field and
// not with the node's position.
AddressValue AddressEvaluator::member(const AddressValue& cur, const std::string& name) {
    if (!cur.found) return cur;
    if (cur.ref && cur.ref->kind == FieldKind::List) {
        if (name == "length" || name == "Count" || name == "count") return ofJson(Json(cur.ref->size()));
        return notFound("." + name + ": a list has no member " + name);
    }
    Object* o = cur.object;
    // Literals and plain fields end here too, since they carry no object: no member can follow a
    // number or a string.
    if (!o) return notFound("." + name + ": reference is none");
    Node* node = nodeOf(o);
    auto* comp = dynamic_cast<Component*>(o);
    if (comp) {
        // The entry that find returns points into f, but ofRef takes its parameter by value, so
        // the ref is copied out before f is destroyed.
        engine::serial::Fields f = engine::serial::reflect(*comp);
        if (auto* fe = f.find(name)) return ofRef(fe->ref);
        if (name == "enabled")
            return ofRef(property(
                "bool", [comp] { return Json(comp->enabled()); },
                [comp](const Json& j, std::string& e) {
                    // May stay uninitialised: it is read only after toBool has reported success.
                    bool b;
                    if (!toBool(j, b, e)) return false;
                    comp->setEnabled(b);
                    return true;
                }));
    }
    if (!node) return notFound("." + name + ": not a node or component");
    if (name == "active")
        return ofRef(property(
            "bool", [node] { return Json(node->activeSelf()); },
            [node](const Json& j, std::string& e) {
                bool b;
                if (!toBool(j, b, e)) return false;
                node->setActive(b);
                return true;
            }));
    // This and the name below are literals without a ref: they hold the state at the time of
    // evaluation and offer no setter, unlike "active".
    if (name == "activeInHierarchy") return ofJson(Json(node->activeInHierarchy()));
    if (name == "name") return ofJson(Json(node->name()));
    if (name == "x" || name == "y") {
        const bool isX = name == "x";
        return ofRef(property(
            "float",
            [node, isX] {
                return Json(double(isX ? node->rect().anchoredPosition.x : node->rect().anchoredPosition.y));
            },
            [node, isX](const Json& j, std::string& e) {
                // Converted into a local first, so a value that is no number leaves the position
                // unchanged.
                float v = 0;
                if (!engine::serial::makeRef(v).set(j, nullptr, e)) return false;
                (isX ? node->rect().anchoredPosition.x : node->rect().anchoredPosition.y) = v;
                return true;
            }));
    }
    // Otherwise the first component on the node that has a field of that name (".text" on a label's node).
    for (auto& c : node->components()) {
        // The addressed component had its fields searched above. When the address named a node,
        // comp is null and no live component is left out.
        if (!c->alive() || c.get() == comp) continue;
        engine::serial::Fields f = engine::serial::reflect(*c);
        if (auto* fe = f.find(name)) return ofRef(fe->ref);
    }
    if (comp && name == "interactable") return notFound(".interactable: no button here");
    return notFound("." + name + ": no field or property named " + name + " on " + node->path());
}

namespace {

// Beyond 2^53 a double no longer tells which integer it stands for.
constexpr double kExactIntegers = 9007199254740992.0;

// n * 10 + 9 must not overflow while digits are folded in; no list comes near this length. (A sixteenth of
// the range, not a fixed power of two: size_t has 32 bits in the browser build.)
constexpr size_t kLongestList = std::numeric_limits<size_t>::max() / 16;

// Expects r below n. The outer modulo matters for r = 0, where n - r would be n itself, one past
// the last position; with n = 5, r = 2 gives 3 and r = 0 gives 0.
size_t negate(size_t r, size_t n) { return (n - r) % n; }

// An integer written out in digits, modulo n, however many digits it has.
bool digitsModulo(std::string_view text, size_t n, size_t& out) {
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
    // A lone sign or an empty text is refused here, and out stays untouched on refusal.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
    size_t r = 0;
    // Reducing after each digit keeps r below n, so the text may be longer than any integer type
    // holds. "123" with n = 7 goes 1, 5, 4; "-7" with n = 5 folds to 2 and is then negated to 3.
    for (char c : text) r = (r * 10 + static_cast<size_t>(c - '0')) % n;
    out = negative ? negate(r, n) : r;
    return true;
}

// A value read as an index, modulo n: an integer, or a number or text that is one exactly.
bool valueModulo(const Json& v, size_t n, size_t& out) {
    // Tested before the signed case, because is_number_integer also holds for unsigned numbers and
    // one above the int64_t range would not survive that conversion.
    if (v.is_number_unsigned()) return out = static_cast<size_t>(v.get<uint64_t>() % n), true;
    if (v.is_number_integer()) {
        const int64_t i = v.get<int64_t>();
        // Negating in unsigned arithmetic is defined for the smallest int64_t too, where -i would
        // overflow.
        const uint64_t magnitude = i < 0 ? 0 - static_cast<uint64_t>(i) : static_cast<uint64_t>(i);
        const size_t r = static_cast<size_t>(magnitude % n);
        return out = i < 0 ? negate(r, n) : r, true;
    }
    double d;
    if (v.is_number_float()) {
        d = v.get<double>();
    } else if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        // Digits are folded exactly, at any length; only other spellings such as "3.0" or "1e2" go
        // through a double.
        if (digitsModulo(s, n, out)) return true;
        char* end = nullptr;
        d = std::strtod(s.c_str(), &end);
        // The whole text must have been consumed. An empty one needs its own test, since strtod
        // stops at its terminator and would pass it off as 0.
        if (s.empty() || !end || *end) return false;
    } else {
        return false;
    }
    // Written as a negated comparison so that NaN fails as well. What passes is a whole number
    // that fits int64_t, so the cast below is exact.
    if (!(std::fabs(d) <= kExactIntegers) || std::floor(d) != d) return false;
    // Recurses just once, as the value is now an integer.
    return valueModulo(Json(static_cast<int64_t>(d)), n, out);
}

}  // namespace

// Splits the expression into a base and an optional signed offset, reduces each modulo n and adds
// them, so positions wrap around. With n = 5, "-1" names position 4, and "3-1" gives 3 plus 4,
// wrapped to 2. The caller must pass an empty error, because a filled one is taken as a failure of
// the base.
bool AddressEvaluator::index(const std::string& expr, size_t n, size_t& out, std::string& error) {
    // Keeps the digit folding and the final sum within size_t.
    if (n > kLongestList) return error = "[" + quoted(expr) + "]: the list is too long to index", false;
    std::string base = expr, offset;
    // A trailing +N or -N applies to the value before it.
    for (size_t i = expr.size(); i-- > 1;) {
        // The scan goes backwards over digits and stops short of position 0, so a leading sign
        // stays part of the base: "-1" is a negative number, not an offset to nothing.
        const char c = expr[i];
        if (c == '+' || c == '-') {
            // A sign with no digits after it is left in the base, which then fails to read as an
            // integer.
            if (i + 1 < expr.size()) base = expr.substr(0, i), offset = expr.substr(i);
            break;
        }
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
    }
    Json v;
    if (!base.empty() && (base[0] == '@' || base[0] == '/' || base[0] == '$')) {
        // argument turns a list into its length, so a list's address can serve as a number here.
        v = argument(base, error);
        if (!error.empty()) return false;
    } else {
        v = Json(base);
    }
    size_t at = 0, by = 0;
    if (!valueModulo(v, n, at))
        return error = "index \"" + quoted(expr) + "\" is not an integer (or is too large to be exact)", false;
    // The result can be ignored: the scan above let only a sign followed by digits into the
    // offset.
    if (!offset.empty()) digitsModulo(offset, n, by);
    out = (at + by) % n;
    return true;
}

namespace {

// --- reading an address ---------------------------------------------------------------------------------

// How an address begins: a node path, a component type (with a bound method after ':'), a remembered value.
struct ParsedAddress {
    char root = 0;      // '/', '@', '$'; 0: none of these
    std::string head;   // the node path, the type, the remembered name
    bool call = false;  // @Type:method(arg)
    std::string method;
    // Unset for both "method" and "method()"; a quoted empty argument does set it, to an empty
    // string.
    std::optional<Json> arg;
    // What follows the root, step by step: '.' member, '[' index, '/' child, '#' component, and last, where
    // the text stops making sense, 0 with the problem in `text`.
    struct Step {
        char kind;
        std::string text;
    };
    std::vector<Step> steps;
};

// A member, child or component name: up to the next step.
std::string readName(const std::string& a, size_t& pos) {
    const size_t from = pos + 1;
    size_t end = from;
    while (end < a.size() && a[end] != '.' && a[end] != '[' && a[end] != '/' && a[end] != '#' && a[end] != ':') ++end;
    // Leaves pos on the character that ended the name. It has moved past the marker at least, so
    // readSteps makes progress even on an empty name.
    pos = end;
    return a.substr(from, end - from);
}

// A syntax error is stored as a last step of kind 0 instead of being returned, so the steps before
// it are still evaluated and a failure among them is reported first.
void readSteps(const std::string& a, size_t pos, ParsedAddress& out) {
    while (pos < a.size()) {
        const char c = a[pos];
        if (c == '.' || c == '/' || c == '#') {
            out.steps.push_back({c, readName(a, pos)});
            continue;
        }
        if (c != '[') {
            out.steps.push_back({0, "cannot read \"" + quoted(a.substr(pos)) + "\""});
            return;
        }
        // The index may itself hold addresses with indices: up to the bracket that closes this one.
        int depth = 0;
        // Starts on the opening bracket itself, which brings depth to 1. For "[@T.a[0]]" it runs
        // 1, 2, 1, 0 and stops at the outer bracket.
        size_t end = pos;
        for (; end < a.size(); ++end) {
            if (a[end] == '[')
                ++depth;
            else if (a[end] == ']' && --depth == 0)
                break;
        }
        if (end >= a.size()) {
            out.steps.push_back({0, "unclosed ["});
            return;
        }
        out.steps.push_back({'[', a.substr(pos + 1, end - pos - 1)});
        pos = end + 1;
    }
}

// "method(arg)" after "@Type:"; the argument may be quoted.
void readCall(const std::string& call, ParsedAddress& out) {
    out.call = true;
    const auto open = call.find('(');
    out.method = call.substr(0, open);
    if (open == std::string::npos) return;
    // The last closing parenthesis counts, so the argument may contain some itself; without one
    // the argument runs to the end of the text.
    const auto close = call.rfind(')');
    std::string inner = call.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    if (inner.empty()) return;
    if (inner.size() >= 2 && inner.front() == '"' && inner.back() == '"') inner = inner.substr(1, inner.size() - 2);
    // Kept as text even when it looks like a number; boundButton compares formatted values, not
    // JSON types.
    out.arg = Json(inner);
}

ParsedAddress parseAddress(const std::string& a) {
    ParsedAddress out;
    if (a.empty()) return out;
    out.root = a[0] == '/' || a[0] == '@' || a[0] == '$' ? a[0] : 0;
    if (out.root == '$') {
        // The whole rest is the name, so no steps can follow: "$list[0]" looks for a value
        // remembered as "list[0]".
        out.head = a.substr(1);
    } else if (out.root == '/') {
        // The longest node path: up to the first '.', '#' or '['.
        const size_t end = a.find_first_of(".#[");
        // The head keeps its leading slash. Slashes inside the path belong to it, and '/' becomes
        // a child step only after another step: "/A/B#C/D" has the head "/A/B", then '#' C, then
        // '/' D.
        out.head = a.substr(0, end);
        if (end != std::string::npos) readSteps(a, end, out);
    } else if (out.root == '@') {
        // The search skips the '@', which the head drops. "@Quiz.items[2]" gives the head "Quiz"
        // and the steps '.' items and '[' 2.
        const size_t end = a.find_first_of(".#[/:", 1);
        out.head = a.substr(1, end == std::string::npos ? std::string::npos : end - 1);
        if (end != std::string::npos && a[end] == ':')
            readCall(a.substr(end + 1), out);
        else if (end != std::string::npos)
            readSteps(a, end, out);
    }
    return out;
}

// --- the addresses that are a name, or a prefix and a key ------------------------------------------------

AddressValue prefsValue(engine::Engine& engine, const std::string& key) {
    // Held by reference because the closures run later and must reach the engine's own store; the
    // key is copied into them. A missing key reads as null, which sets it apart from a stored 0.
    auto& store = engine.store();
    return ofRef(property(
        "int", [&store, key] { return store.hasKey(key) ? Json(store.getInt(key, 0)) : Json(nullptr); },
        [&store, key](const Json& j, std::string& e) {
            int v = 0;
            if (!engine::serial::makeRef(v).set(j, nullptr, e)) return false;
            store.setInt(key, v);
            return true;
        }));
}

AddressValue timeScale(engine::Engine& engine) {
    auto& time = engine.time();
    return ofRef(property(
        "float", [&time] { return Json(double(time.timeScale())); },
        [&time](const Json& j, std::string& e) {
            float v = 0;
            if (!engine::serial::makeRef(v).set(j, nullptr, e)) return false;
            time.setTimeScale(v);
            return true;
        }));
}

struct NamedAddress {
    const char* name;
    AddressValue (*evaluate)(engine::Engine&);
};
// evaluate receives what follows the prefix, after a key that is itself an address has been
// replaced by that address's value.
struct KeyedAddress {
    const char* prefix;
    bool keyMayBeAddress;  // prefs:@Type.field reads the key from the game
    AddressValue (*evaluate)(engine::Engine&, const std::string& key);
};

// The fuzzing dictionary reads both tables (tools/fuzz_seeds.py).
constexpr NamedAddress kNamedAddresses[] = {
    {"scene", [](engine::Engine& e) { return ofJson(Json(e.scenes().ActiveSceneName())); }},
    {"scene.index", [](engine::Engine& e) { return ofJson(Json(e.scenes().ActiveSceneBuildIndex())); }},
    {"orientation", [](engine::Engine& e) { return ofJson(Json(engine::orientationName(e.orientation()))); }},
    {"time.scale", timeScale},
};
constexpr KeyedAddress kKeyedAddresses[] = {
    {"prefs:", true, prefsValue},
    {"count:", false, [](engine::Engine& e, const std::string& type) { return ofJson(Json(e.countComponents(type))); }},
};

// An index expression holds addresses that may hold indices in turn; past this the address is refused
// rather than walked down to the end of the stack.
constexpr int kDeepestAddress = 16;

}  // namespace

AddressValue AddressEvaluator::step(const AddressValue& cur, char kind, const std::string& text) {
    if (kind == '.') return member(cur, text);
    if (kind == '[') {
        // Only a live list field can be indexed; an array held as a literal has no ref and is
        // refused.
        if (!cur.ref || cur.ref->kind != FieldKind::List) return notFound("[" + quoted(text) + "]: not a list");
        const size_t n = cur.ref->size();
        // Must come before index, which divides by n.
        if (n == 0) return notFound("[" + quoted(text) + "]: the list is empty");
        size_t k;
        std::string e;
        if (!index(text, n, k, e)) return notFound(e);
        // Going through ofRef turns an element that refers to an object into that object, so
        // further steps can continue from it.
        return ofRef(cur.ref->element(k));
    }
    if (kind == '/') {
        // A component stands for its node here and in the '#' step, so both work after "@Type" as
        // well as after a path.
        Node* n = nodeOf(cur.object);
        if (!n) return notFound("/" + text + ": not a node");
        Node* child = n->child(text);
        if (!child) return notFound("/" + text + ": no child of " + n->path() + " named " + text);
        return ofObject(child);
    }
    if (kind == '#') {
        Node* n = nodeOf(cur.object);
        if (!n) return notFound("#" + text + ": not a node");
        Component* comp = n->getComponent(text);
        if (!comp) return notFound("#" + text + ": " + n->path() + " has no " + text);
        return ofObject(comp);
    }
    // Kind 0: the text is already the complete message from readSteps.
    return notFound(text);
}

// Finds the first button with a bound call that matches in target type, method, presence of an
// argument and the argument's formatted value.
AddressValue AddressEvaluator::boundButton(const std::string& address, const std::string& type,
                                           const std::string& method, const std::optional<Json>& arg) {
    engine::ui::Button* found = nullptr;
    engine_.forEachComponent([&](Component& comp) {
        // The visit has no early exit, so once a button is found the remaining components are
        // passed over.
        auto* b = found ? nullptr : dynamic_cast<engine::ui::Button*>(&comp);
        if (!b) return;
        for (auto& bc : b->onClick.bound.calls) {
            auto* t = dynamic_cast<Component*>(Object::find(bc.target));
            // The cast yields null when the target is not found or is no component, and such a
            // binding is skipped.
            if (!t || type != t->typeName() || bc.method != method || bc.hasArg != arg.has_value()) continue;
            if (arg && engine::serial::formatValue(bc.arg) != engine::serial::formatValue(*arg)) continue;
            found = b;
            return;
        }
    });
    if (!found) return notFound(quoted(address) + ": no button is bound to " + type + "." + method);
    AddressValue v = ofObject(found);
    v.button = found;
    return v;
}

// Every nested address passes through here, by way of index and argument or of a prefs key and
// value. The counter must return to its old value afterwards, or later addresses would be refused
// too early.
AddressValue AddressEvaluator::evaluate(const std::string& a) {
    if (depth_ >= kDeepestAddress)
        return notFound("addresses nested deeper than " + std::to_string(kDeepestAddress) + " levels");
    ++depth_;
    AddressValue v = evaluateHere(a);
    --depth_;
    return v;
}

AddressValue AddressEvaluator::evaluateHere(const std::string& a) {
    for (const KeyedAddress& k : kKeyedAddresses) {
        // A match at position 0 only, that is, a test for the prefix.
        if (a.rfind(k.prefix, 0) != 0) continue;
        std::string key = a.substr(std::char_traits<char>::length(k.prefix));
        if (k.keyMayBeAddress && !key.empty() && (key[0] == '@' || key[0] == '/' || key[0] == '$')) {
            std::string e;
            Json j = value(key, e);
            if (!e.empty()) return notFound(e);
            key = engine::serial::formatValue(j);
        }
        return k.evaluate(engine_, key);
    }
    for (const NamedAddress& n : kNamedAddresses)
        if (a == n.name) return n.evaluate(engine_);

    const ParsedAddress p = parseAddress(a);
    AddressValue cur;
    if (p.root == '/') {
        Node* n = engine_.findNode(p.head);
        if (!n) return notFound(quoted(p.head) + ": no such node");
        cur = ofObject(n);
    } else if (p.root == '@') {
        Component* c = engine_.findComponent(p.head);
        if (!c) {
            // Tells a type the registry does not know from a known one that has no live instance
            // at the moment.
            if (!engine::serial::ComponentRegistry::global().has(p.head))
                return notFound("@" + quoted(p.head) + ": unknown type");
            return notFound("@" + p.head + ": no live component");
        }
        // @Type:method(arg): the button whose scene binding calls that method on a component of Type.
        if (p.call) return boundButton(a, p.head, p.method, p.arg);
        cur = ofObject(c);
    } else if (p.root == '$') {
        auto it = remembered.find(p.head);
        if (it == remembered.end()) return notFound(quoted(a) + ": nothing remembered under that name");
        // Returned as a literal, so a remembered value can be read but not set through its
        // address.
        return ofJson(it->second);
    } else {
        return notFound("\"" + quoted(a) + "\" is not an address");
    }
    for (const ParsedAddress::Step& s : p.steps) {
        cur = step(cur, s.kind, s.text);
        if (!cur.found) return cur;
    }
    return cur;
}

// Reduces a value to JSON: a node becomes its activeInHierarchy flag, a component its main field
// or, lacking one, its enabled flag. A ref is read at this moment, so it shows later changes,
// while a literal stays as evaluated.
Json AddressEvaluator::json(const AddressValue& v) const {
    if (!v.found) return Json(nullptr);
    if (v.object) {
        if (auto* n = dynamic_cast<Node*>(v.object)) return Json(n->activeInHierarchy());
        // Relies on the object being a Component once Node is ruled out; nothing else may be
        // stored in AddressValue::object.
        auto* c = static_cast<Component*>(v.object);
        const char* main = c->mainField();
        if (main && *main) {
            engine::serial::Fields f = engine::serial::reflect(*c);
            if (auto* fe = f.find(main)) return fe->ref.get();
        }
        return Json(c->enabled());
    }
    if (v.ref) return v.ref->get();
    return v.literal;
}

std::string AddressEvaluator::format(const AddressValue& v) const {
    if (!v.found) return "none";
    return engine::serial::formatValue(json(v));
}

// Writes error on failure but does not clear it on success, so callers that test it must pass it
// in empty. Text without an address marker comes back unchanged as a string.
Json AddressEvaluator::value(const std::string& text, std::string& error) {
    if (text.empty() || (text[0] != '@' && text[0] != '/' && text[0] != '$')) return Json(text);
    AddressValue v = evaluate(text);
    if (!v.found) {
        error = v.reason(text);
        return Json(nullptr);
    }
    return json(v);
}

Json AddressEvaluator::argument(const std::string& text, std::string& error) {
    if (!text.empty() && (text[0] == '@' || text[0] == '/' || text[0] == '$')) {
        AddressValue v = evaluate(text);
        if (!v.found) {
            error = v.reason(text);
            return Json(nullptr);
        }
        // A node or component passed as an argument stays an address, so reference parameters resolve.
        if (v.object && text[0] != '$') {
            Json j = json(v);
            (void)j;
            return Json(engine::serial::addressOf(v.object));
        }
        Json j = json(v);
        // A list is passed as its element count, whereas value hands over the whole array.
        if (j.is_array()) return Json(j.size());
        return j;
    }
    return Json(text);
}

}  // namespace app
