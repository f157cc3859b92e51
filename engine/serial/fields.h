// Field reflection. Each component lists its fields and bindable methods once, in fields(Fields&); the same
// list serves the scene loader, the scenario language (set, print, call), the state dump and the debug
// overlay. Values cross this boundary as JSON: numbers, strings, booleans, enum names, colours as "#RRGGBBAA",
// vectors as [x, y(, z)], object references as addresses ("/A/B" or "/A/B#Type"), assets by name, lists as
// arrays.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Node;
class Component;
}  // namespace engine

namespace engine::serial {

using Json = nlohmann::json;

// Editor texts of a field (the header drawn above it, its display label and its tooltip) and whether the
// scene must set it: a required reference or asset must name something, a required list must hold at least
// one entry and every entry must be set.
struct FieldMeta {
    const char* header = nullptr;
    const char* label = nullptr;
    const char* tooltip = nullptr;
    bool required = false;
};

// Turns addresses and asset names into objects while a scene loads or a scenario sets a field.
class Resolver {
public:
    virtual ~Resolver() = default;
    // "/A/B" names a node, "/A/B#Type" the first component of that type on it; null and an error otherwise.
    virtual Object* resolveObject(const std::string& address, std::string& error) = 0;
    virtual std::shared_ptr<const void> resolveAsset(const char* kind, const std::string& name, std::string& error) = 0;
};

// An address for an object, as references are written: "/A/B" or "/A/B#Type".
std::string addressOf(const Object* object);
// The type name used in messages: "Node", a component's registered name.
std::string objectTypeName(const Object* object);

enum class FieldKind { Bool, Int, Float, String, Enum, Color, Vec2, Vec3, Object, Asset, List, Calls };

// Type-erased access to one value.
struct FieldRef {
    FieldKind kind = FieldKind::Int;
    std::string typeLabel;  // "int", "float", "Button", "Sprite", "List<Image>", ...
    std::function<Json()> get;
    // Converts and stores; false with a reason in `error` (nothing is changed then).
    std::function<bool(const Json&, Resolver*, std::string& error)> set;
    std::function<Object*()> object;                      // Object kind: the live target or null
    std::function<size_t()> size;                         // List kind
    std::function<FieldRef(size_t)> element;              // List kind
    std::function<std::vector<std::string>()> enumNames;  // Enum kind
};

// A field shown for inspection that neither a scene nor a scenario may write.
FieldRef readOnly(FieldRef ref);
// A computed run-time value, shown read-only.
FieldRef readOnlyValue(FieldKind kind, std::string typeLabel, std::function<Json()> get);

// --- enum names ----------------------------------------------------------------------------------------
// Specialise to give an enum its names: template <> struct EnumNames<MyEnum> { static constexpr
// std::array names{"A", "B"}; }; values are 0..n-1.
template <class E>
struct EnumNames;

template <class T, class = void>
struct TypeOps;  // FieldRef make(T&)

template <class T>
FieldRef makeRef(T& value) {
    return TypeOps<T>::make(value);
}

// Reads a JSON value as T, as a method argument or a scenario value is converted.
template <class T>
bool fromJson(const Json& j, T& out, Resolver* resolver, std::string& error) {
    return makeRef(out).set(j, resolver, error);
}

// Formats a value as the scenario trace prints it (floats with up to 4 decimals, booleans as true/false,
// lists as their length).
std::string formatValue(const Json& j);
std::string formatFloat(double v);

// --- the reflected members of one component --------------------------------------------------------------
struct FieldEntry {
    std::string name;
    FieldMeta meta;
    FieldRef ref;
};

struct MethodEntry {
    std::string name;
    bool isStatic = false;
    std::vector<std::string> paramTypes;
    // Converts the arguments to the parameter types and calls; false with a reason when they do not fit.
    std::function<bool(const std::vector<Json>& args, Resolver*, std::string& error)> invoke;
    // The component adds this method to a button's click listeners itself: scenarios and the debug panel
    // reach it like any other, but a scene that binds it as well is refused at load (each tap would run it
    // twice).
    bool wiredInCode = false;
};

class Fields {
public:
    Fields() = default;
    // Only the members of these names are kept (a reader that wants a few of them, every frame).
    explicit Fields(std::vector<std::string_view> only) : only_(std::move(only)) {}

    template <class T>
    void field(const char* name, T& value, FieldMeta meta = {}) {
        if (wanted(name)) fields_.push_back({name, meta, makeRef(value)});
    }
    // A value reached through accessors (a property rather than a member).
    void property(const char* name, FieldRef ref, FieldMeta meta = {}) {
        if (wanted(name)) fields_.push_back({name, meta, std::move(ref)});
    }

    template <class C, class R, class... A>
    void method(const char* name, C* self, R (C::*m)(A...)) {
        if (!wanted(name)) return;
        MethodEntry e{name, false, {paramType<A>()...}, {}};
        e.invoke = [self, m](const std::vector<Json>& args, Resolver* r, std::string& err) {
            return invokeWith<A...>(args, r, err, [&](auto&&... v) { (self->*m)(std::forward<decltype(v)>(v)...); });
        };
        methods_.push_back(std::move(e));
    }
    // A method the component adds as a click listener itself (see MethodEntry::wiredInCode).
    template <class C, class R, class... A>
    void wiredMethod(const char* name, C* self, R (C::*m)(A...)) {
        if (!wanted(name)) return;  // a reader of a few members: nothing was added to mark
        method(name, self, m);
        methods_.back().wiredInCode = true;
    }
    template <class R, class... A>
    void method(const char* name, R (*fn)(A...)) {
        if (!wanted(name)) return;
        MethodEntry e{name, true, {paramType<A>()...}, {}};
        e.invoke = [fn](const std::vector<Json>& args, Resolver* r, std::string& err) {
            return invokeWith<A...>(args, r, err, [&](auto&&... v) { fn(std::forward<decltype(v)>(v)...); });
        };
        methods_.push_back(std::move(e));
    }
    // A handler that the host may reach through the message router (a call-back with one text argument).
    template <class C, class S>
    void handler(const char* name, C* self, void (C::*m)(S)) {
        if (!wanted(name)) return;
        handlers_.push_back({name, [self, m](const std::string& arg) { (self->*m)(arg); }});
        method(name, self, m);
    }

    // Lists that pair up entry by entry (entry i of each belongs to the same thing): they must be equally long.
    void sameLength(std::vector<std::string> listNames) { sameLength_.push_back(std::move(listNames)); }

    const std::vector<FieldEntry>& entries() const { return fields_; }
    const std::vector<std::vector<std::string>>& sameLengthGroups() const { return sameLength_; }
    const std::vector<MethodEntry>& methods() const { return methods_; }
    const FieldEntry* find(std::string_view name) const;
    const MethodEntry* findMethod(std::string_view name, size_t arity) const;
    const MethodEntry* findMethod(std::string_view name) const;
    const std::function<void(const std::string&)>* findHandler(std::string_view name) const;
    // The names of the declared handlers, in declaration order.
    std::vector<std::string> handlerNames() const {
        std::vector<std::string> out;
        for (const Handler& h : handlers_) out.push_back(h.name);
        return out;
    }

private:
    struct Handler {
        std::string name;
        std::function<void(const std::string&)> fn;
    };
    template <class A>
    static std::string paramType() {
        using D = std::remove_cvref_t<A>;
        D probe{};
        return makeRef(probe).typeLabel;
    }
    template <class... A, class F>
    static bool invokeWith(const std::vector<Json>& args, Resolver* r, std::string& err, F&& call) {
        if (args.size() != sizeof...(A)) {
            err = "expects " + std::to_string(sizeof...(A)) + " argument(s), got " + std::to_string(args.size());
            return false;
        }
        return convertAndCall<0, std::remove_cvref_t<A>...>(args, r, err, call);
    }
    template <size_t I, class... D, class F, class... Done>
    static bool convertAndCall(const std::vector<Json>& args, Resolver* r, std::string& err, F& call, Done&... done) {
        if constexpr (I == sizeof...(D)) {
            call(done...);
            return true;
        } else {
            using T = std::tuple_element_t<I, std::tuple<D...>>;
            T value{};
            if (!fromJson(args[I], value, r, err)) {
                err = "argument " + std::to_string(I + 1) + ": " + err;
                return false;
            }
            return convertAndCall<I + 1, D...>(args, r, err, call, done..., value);
        }
    }

    bool wanted(std::string_view name) const {
        if (only_.empty()) return true;
        for (std::string_view n : only_)
            if (n == name) return true;
        return false;
    }

    std::vector<std::string_view> only_;  // empty: every member
    std::vector<FieldEntry> fields_;
    std::vector<std::vector<std::string>> sameLength_;
    std::vector<MethodEntry> methods_;
    std::vector<Handler> handlers_;
};

// The reflected members of a component (or of a node's transform).
Fields reflect(Component& component);
// Only the members of these names.
Fields reflect(Component& component, std::vector<std::string_view> only);

// What a component's declared rules find wrong with its values: required fields left unset, lists that must
// pair up but differ in length. Each problem names its field ("characterSprite: is not set"); empty when all
// hold. The scene loader and --check report these, and a component built in code may ask before it starts.
struct FieldProblem {
    std::string field;
    std::string what;
};
std::vector<FieldProblem> checkFields(const Fields& fields);
std::vector<FieldProblem> checkFields(Component& component);
// "Type.field: what; Type.other: what", the form the loader writes after the file and node path.
std::string describeProblems(const char* typeName, const std::vector<FieldProblem>& problems);

}  // namespace engine::serial

#include "engine/serial/type_ops.h"
