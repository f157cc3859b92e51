/*
 * Lets scene files, scenarios and checks read and write component members as JSON. A component
 * declares its members into a Fields list, where each FieldRef holds closures over the member
 * itself, so a FieldRef must not outlive its component. Reading goes through get, and through size
 * and element for lists. Writing goes through set, which converts and checks the whole value first
 * and assigns last: on failure it returns false with a message and the member keeps its old value.
 * checkFields walks the same closures to find required members left unset and lists whose lengths
 * should match.
 */
#include "engine/serial/fields.h"

#include <cstdio>
#include <iterator>
#include <limits>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/utf8.h"

namespace engine::serial {

namespace detail {

// On failure `out` may already hold a partly parsed number, so callers must use it only after a
// true result.
bool jsonToDouble(const Json& j, double& out) {
    if (j.is_number()) return out = j.get<double>(), true;
    if (j.is_string()) {
        // Scenario arguments arrive as text; a number written as text converts as the number.
        const auto s = j.get<std::string>();
        // strtod reads nothing from an empty text and stops at its end, which the test below would
        // take for a valid 0.
        if (s.empty()) return false;
        char* end = nullptr;
        out = std::strtod(s.c_str(), &end);
        // The whole text must be the number: "12" passes, while "12px" stops at the p and fails.
        return end && *end == 0;
    }
    return false;
}

bool jsonToBool(const Json& j, bool& out) {
    if (j.is_boolean()) return out = j.get<bool>(), true;
    // Integers other than 0 and 1 are refused instead of counting as true, so a 2 meant for
    // another field is reported.
    if (j.is_number_integer() && (j.get<long>() == 0 || j.get<long>() == 1)) return out = j.get<long>() == 1, true;
    if (j.is_string()) {
        const auto s = j.get<std::string>();
        if (s == "true" || s == "True" || s == "1") return out = true, true;
        if (s == "false" || s == "False" || s == "0") return out = false, true;
    }
    return false;
}

bool jsonToFloat(const Json& j, float& out, std::string& error) {
    double d;
    if (!jsonToDouble(j, d)) return error = "expects a number, got " + describe(j), false;
    constexpr double most = std::numeric_limits<float>::max();
    // Written as a negated range so that NaN fails too, since it compares false with both bounds.
    // The text "nan" or "inf" gets through strtod and is stopped here, as is 1e39, which a double
    // holds but a float cannot.
    if (!(d >= -most && d <= most)) {
        char range[64];
        std::snprintf(range, sizeof range, "from %g to %g", -most, most);
        return error = std::string("expects a finite number ") + range + ", got " + describe(j), false;
    }
    out = static_cast<float>(d);
    return true;
}

// Index 2 and "is wrong" give "[2]: is wrong".
std::string atIndex(size_t i, const std::string& what) {
    // Appended piece by piece: GCC 12 at -O3 takes "[" + to_string(i) + "]: " + what, inlined into every list
    // type's setter, for a copy between overlapping buffers (a false -Wrestrict).
    std::string out = "[";
    out += std::to_string(i);
    out += "]: ";
    out += what;
    return out;
}

std::string describe(const Json& j) {
    if (j.is_null()) return "null";
    // A message quotes the start of a long value: enough to find it in the file, never the whole of it.
    constexpr size_t kQuoted = 60;
    if (j.is_string()) return "\"" + utf8::shortened(j.get_ref<const std::string&>(), kQuoted) + "\"";
    // The replace handler matters: by default dump throws on invalid UTF-8, and building an error
    // message would then raise an exception of its own.
    return utf8::shortened(j.dump(-1, ' ', false, Json::error_handler_t::replace), kQuoted);
}

// Holds the member's id and looks the object up at each read, so no object pointer is kept between
// calls. `accepts` decides whether an object fits and is never given null; typeLabel serves both
// as the name in messages and as the component type to look for on a node.
FieldRef objectRef(ObjectId& id, std::string typeLabel, std::function<bool(Object*)> accepts) {
    FieldRef r;
    r.kind = FieldKind::Object;
    r.typeLabel = typeLabel;
    r.object = [&id] { return Object::find(id); };
    r.get = [&id] {
        Object* o = Object::find(id);
        return o ? Json(addressOf(o)) : Json(nullptr);
    };
    r.set = [&id, typeLabel, accepts](const Json& j, Resolver* res, std::string& e) {
        // Null clears the reference and needs no resolver, so this test comes before the one for a
        // missing resolver.
        if (j.is_null()) return id = {}, true;
        if (!j.is_string()) return e = "expects a reference to " + typeLabel + ", got " + describe(j), false;
        if (!res) return e = "no reference resolver", false;
        Object* o = res->resolveObject(j.get<std::string>(), e);
        // The resolver was handed `e` for its own message, so none is added here.
        if (!o) return false;
        if (!accepts(o)) {
            // A node given where a component is wanted: take that node's component of the type.
            if (auto* n = dynamic_cast<Node*>(o)) {
                // The lookup goes by name alone, so the component found must still pass `accepts`
                // before its id is stored.
                Component* c = n->getComponent(typeLabel);
                if (c && accepts(c)) return id = c->id(), true;
            }
            return e = "\"" + j.get<std::string>() + "\" is a " + objectTypeName(o) + ", expects " + typeLabel, false;
        }
        id = o->id();
        return true;
    };
    return r;
}

}  // namespace detail

// Replaces only the setter of its own copy; get, size, element and object keep working, so the
// field can still be shown, walked and checked.
FieldRef readOnly(FieldRef ref) {
    ref.set = [](const Json&, Resolver*, std::string& error) {
        error = "read-only: the component sets it itself";
        return false;
    };
    return ref;
}

namespace {

// The integer test must come before is_number, which is true for integers as well; in the other
// order 3 would be labelled a float. Null falls through to String.
FieldKind kindOf(const Json& j) {
    if (j.is_boolean()) return FieldKind::Bool;
    if (j.is_number_integer()) return FieldKind::Int;
    if (j.is_number()) return FieldKind::Float;
    if (j.is_array() || j.is_object()) return FieldKind::List;
    return FieldKind::String;
}

const char* labelOf(FieldKind k) {
    switch (k) {
        case FieldKind::Bool:
            return "bool";
        case FieldKind::Int:
            return "int";
        case FieldKind::Float:
            return "float";
        case FieldKind::List:
            return "List";
        default:
            return "string";
    }
}

}  // namespace

// Wraps a computed value that has no member behind it. `get` runs afresh at each read, so a list's
// length and entries follow the current value, and the length may change between two calls.
FieldRef readOnlyValue(FieldKind kind, std::string typeLabel, std::function<Json()> get) {
    FieldRef r;
    r.kind = kind;
    r.typeLabel = std::move(typeLabel);
    if (kind == FieldKind::List) {
        // A computed list is walked like any other (its length, its entries by index), from what it reads
        // now: without these an address into it called an empty function and aborted the run.
        r.size = [get] {
            // An object counts its entries like an array; a value of another kind has length 0.
            const Json j = get();
            return j.is_array() || j.is_object() ? j.size() : size_t{0};
        };
        r.element = [get](size_t i) {
            const Json j = get();
            // Stays null when the index is past the end, so an outdated index yields an empty
            // entry and not a read beyond the list.
            Json e;
            if ((j.is_array() || j.is_object()) && i < j.size())
                e = *std::next(j.begin(), static_cast<std::ptrdiff_t>(i));
            // The kind is taken from each entry, so a list may mix kinds, and a nested list can be
            // walked in turn through the recursive call. The entry's closure holds its own copy of
            // the value and so stays valid when the list changes later.
            const FieldKind k = kindOf(e);
            return readOnlyValue(k, labelOf(k), [e] { return e; });
        };
    }
    // Must follow the list branch, whose closures copy `get`; moved from earlier, they would copy
    // an empty function.
    r.get = std::move(get);
    return readOnly(std::move(r));
}

// A node gives its path, a component its node's path, '#' and its type name, as in
// "/Manager#gameInit". Null gives an empty text.
std::string addressOf(const Object* object) {
    if (!object) return {};
    if (auto* n = dynamic_cast<const Node*>(object)) return n->path();
    if (auto* c = dynamic_cast<const Component*>(object)) return c->node().path() + "#" + c->typeName();
    return {};
}

std::string objectTypeName(const Object* object) {
    if (auto* c = dynamic_cast<const Component*>(object)) return c->typeName();
    if (dynamic_cast<const Node*>(object)) return "Node";
    return "object";
}

// Rounds to at most four decimals and drops what carries no information: 2.5 prints as "2.5000"
// and becomes "2.5".
std::string formatFloat(double v) {
    // Handled apart because some C libraries print NaN with a sign.
    if (std::isnan(v)) return "nan";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The point ends the trimming of zeros, so 100 goes from "100.0000" to "100." and then to
    // "100", keeping its own zeros.
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A small negative such as -0.00001 rounds to "-0.0000" and is trimmed to "-0".
    if (s == "-0") s = "0";
    return s;
}

// The short form for display, not for reading back: an array shows only its length and a text
// appears without quotes, while an object is written out in full.
std::string formatValue(const Json& j) {
    if (j.is_null()) return "none";
    if (j.is_boolean()) return j.get<bool>() ? "true" : "false";
    if (j.is_number_integer()) return std::to_string(j.get<long long>());
    if (j.is_number_unsigned()) return std::to_string(j.get<unsigned long long>());
    if (j.is_number_float()) return formatFloat(j.get<double>());
    if (j.is_string()) return j.get<std::string>();
    if (j.is_array()) return std::to_string(j.size());
    return j.dump();
}

FieldRef TypeOps<Color>::make(Color& v) {
    FieldRef r;
    r.kind = FieldKind::Color;
    r.typeLabel = "Color";
    r.get = [&v] { return Json(v.toHex()); };
    r.set = [&v](const Json& j, Resolver*, std::string& e) {
        if (j.is_string()) {
            std::string s = j.get<std::string>();
            // The leading '#' may be left out: "FF8000" is read as "#FF8000". A text that does not
            // parse falls through to the message at the end.
            if (!s.empty() && s[0] != '#') s = "#" + s;
            if (auto c = Color::parseHtml(s)) return v = *c, true;
        } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
            // Filled aside and assigned once complete, so a bad third channel does not leave a
            // half-changed colour. With three numbers alpha keeps the default of Color.
            Color c;
            float* ch[4] = {&c.r, &c.g, &c.b, &c.a};
            for (size_t i = 0; i < j.size(); ++i) {
                // Stricter than jsonToFloat, which would also take a number written as text.
                if (!j[i].is_number()) return e = "expects a colour, got " + detail::describe(j), false;
                if (!detail::jsonToFloat(j[i], *ch[i], e)) return false;
            }
            return v = c, true;
        }
        return e = "expects a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + detail::describe(j), false;
    };
    return r;
}

// Shared by both vector types: N picks the kind and the longest list accepted. The closures hold
// `members` by reference, so the array passed in must outlive each FieldRef made from it.
template <class V, size_t N>
static FieldRef vecRef(V& v, const char* label, float V::*const (&members)[N]) {
    FieldRef r;
    r.kind = N == 2 ? FieldKind::Vec2 : FieldKind::Vec3;
    r.typeLabel = label;
    r.get = [&v, &members] {
        Json a = Json::array();
        for (auto m : members) a.push_back(static_cast<double>(v.*m));
        return a;
    };
    r.set = [&v, &members, label](const Json& j, Resolver*, std::string& e) {
        if (!j.is_array() || j.size() < 2 || j.size() > N)
            return e = std::string("expects ") + label + " as [x, y" + (N == 3 ? "(, z)" : "") + "], got " +
                       detail::describe(j),
                   false;
        // Starts from the current value so that a shorter list leaves the rest alone: [4, 5] set
        // on a Vector3 of (1, 2, 3) gives (4, 5, 3).
        V out = v;
        for (size_t i = 0; i < j.size(); ++i) {
            double d;
            // Tested first for a message that names the vector type; jsonToFloat then adds the
            // range check.
            if (!detail::jsonToDouble(j[i], d)) return e = std::string("expects numbers in ") + label, false;
            if (!detail::jsonToFloat(j[i], out.*members[i], e)) return false;
        }
        v = out;
        return true;
    };
    return r;
}

// Static storage keeps these arrays alive for the closures in vecRef, and their order is the order
// of the numbers in JSON.
static float Vec2::*const kVec2Members[2] = {&Vec2::x, &Vec2::y};
static float Vec3::*const kVec3Members[3] = {&Vec3::x, &Vec3::y, &Vec3::z};

FieldRef TypeOps<Vec2>::make(Vec2& v) { return vecRef(v, "Vector2", kVec2Members); }
FieldRef TypeOps<Vec3>::make(Vec3& v) { return vecRef(v, "Vector3", kVec3Members); }

// The result points into this Fields object and is lost with it, so keep the Fields in a variable
// while using the entry.
const FieldEntry* Fields::find(std::string_view name) const {
    for (auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

// Overloads are told apart by parameter count alone; of two with the same name and count, the one
// declared first wins.
const MethodEntry* Fields::findMethod(std::string_view name, size_t arity) const {
    for (auto& m : methods_)
        if (m.name == name && m.paramTypes.size() == arity) return &m;
    return nullptr;
}

const MethodEntry* Fields::findMethod(std::string_view name) const {
    for (auto& m : methods_)
        if (m.name == name) return &m;
    return nullptr;
}

const std::function<void(const std::string&)>* Fields::findHandler(std::string_view name) const {
    for (auto& h : handlers_)
        if (h.name == name) return &h.fn;
    return nullptr;
}

// Asks the component to declare its fields anew at each call; the closures refer to the live
// members, so writing through the result changes the component.
Fields reflect(Component& component) {
    Fields f;
    component.fields(f);
    return f;
}

Fields reflect(Component& component, std::vector<std::string_view> only) {
    Fields f(std::move(only));
    component.fields(f);
    return f;
}

namespace {

// Whether a value names something: a live reference, an asset, a non-empty text; other kinds always count.
bool isSet(const FieldRef& ref) {
    switch (ref.kind) {
        case FieldKind::Object:
            return ref.object && ref.object() != nullptr;
        case FieldKind::Asset:
            return ref.get && !ref.get().is_null();
        case FieldKind::String:
            return ref.get && !ref.get().get<std::string>().empty();
        // A number of 0 or a false is a proper value and cannot be told from one left unset.
        default:
            return true;
    }
}

}  // namespace

// Makes two passes: required fields first, then groups of lists that must be equally long. The
// second looks at its groups whether or not their lists are required.
std::vector<FieldProblem> checkFields(const Fields& fields) {
    std::vector<FieldProblem> problems;
    for (const FieldEntry& e : fields.entries()) {
        if (!e.meta.required) continue;
        if (e.ref.kind != FieldKind::List) {
            if (!isSet(e.ref)) problems.push_back({e.name, "is not set"});
            continue;
        }
        // A list without a size function counts as empty and is reported as such.
        const size_t n = e.ref.size ? e.ref.size() : 0;
        if (n == 0) problems.push_back({e.name, "is empty"});
        for (size_t i = 0; i < n; ++i)
            if (!isSet(e.ref.element(i))) problems.push_back({e.name + "[" + std::to_string(i) + "]", "is not set"});
    }
    for (const auto& group : fields.sameLengthGroups()) {
        std::vector<std::pair<std::string, size_t>> lengths;
        // Names that are not declared, or have no length, drop out of the comparison.
        for (const std::string& name : group)
            if (const FieldEntry* e = fields.find(name); e && e->ref.size) lengths.emplace_back(name, e->ref.size());
        bool differ = false;
        // With no lengths collected the loop body never runs, so front() is not called on an empty
        // vector; a single length cannot differ from itself.
        for (const auto& l : lengths) differ = differ || l.second != lengths.front().second;
        if (!differ) continue;
        std::string what = "must have as many entries as";
        // The first list is the one reported and the others are named with their lengths: lists a,
        // b and c of 3, 2 and 3 entries give the field "a (3)" and "must have as many entries as b
        // (2), c (3)".
        for (size_t i = 1; i < lengths.size(); ++i)
            what +=
                std::string(i == 1 ? " " : ", ") + lengths[i].first + " (" + std::to_string(lengths[i].second) + ")";
        problems.push_back({lengths.front().first + " (" + std::to_string(lengths.front().second) + ")", what});
    }
    return problems;
}

std::vector<FieldProblem> checkFields(Component& component) { return checkFields(reflect(component)); }

// Joins the problems into one line, "Type.field: what", separated by "; ". No problems give an
// empty text.
std::string describeProblems(const char* typeName, const std::vector<FieldProblem>& problems) {
    std::string out;
    for (const FieldProblem& p : problems) {
        if (!out.empty()) out += "; ";
        out += std::string(typeName) + "." + p.field + ": " + p.what;
    }
    return out;
}

}  // namespace engine::serial
