// Conversions between reflected C++ values and their JSON form, one TypeOps per kind of value.
#pragma once

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/serial/fields.h"

namespace engine::serial {

namespace detail {
// Callers here pass an uninitialized out and read it only after true, so an implementation must
// write out whenever it returns true.
bool jsonToDouble(const Json& j, double& out);
bool jsonToBool(const Json& j, bool& out);
std::string describe(const Json& j);
// "[i]: what", the error of a list's entry i.
std::string atIndex(size_t i, const std::string& what);
// A number that a float holds: finite and within its range (a cast from beyond it is undefined).
bool jsonToFloat(const Json& j, float& out, std::string& error);

// Whether the integer d is a value of T, so that the cast is defined.
template <class T>
bool holdsInteger(double d) {
    // min() is zero or a negative power of two, so it converts to double exactly. For a 32-bit int
    // the test is -2147483648 <= d < 2147483648; for uint8_t beyond is 2 * (127 + 1) = 256, so 255
    // passes and 256 does not. NaN fails both comparisons and infinity fails one of them.
    constexpr double lowest = static_cast<double>(std::numeric_limits<T>::min());
    // max() + 1 is a power of two, exact as a double where max() itself may not be.
    constexpr double beyond = 2.0 * static_cast<double>(std::numeric_limits<T>::max() / 2 + 1);
    return d >= lowest && d < beyond;
}
}  // namespace detail

template <>
struct TypeOps<bool> {
    // The lambdas hold v by reference, so the FieldRef reads and writes the live field and must
    // not outlive it. The same goes for the make functions below whose lambdas capture v.
    static FieldRef make(bool& v) {
        FieldRef r;
        r.kind = FieldKind::Bool;
        r.typeLabel = "bool";
        r.get = [&v] { return Json(v); };
        r.set = [&v](const Json& j, Resolver*, std::string& e) {
            bool b;
            if (!detail::jsonToBool(j, b)) return e = "expects a bool, got " + detail::describe(j), false;
            // Assigned only once the conversion has succeeded, so a refused value leaves the field
            // as it was.
            v = b;
            return true;
        };
        return r;
    }
};

// bool and char are integral types in C++ too, but have forms of their own here. Other byte-sized
// types such as uint8_t do land here and read as numbers, not characters.
template <class T>
struct TypeOps<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>>> {
    static FieldRef make(T& v) {
        FieldRef r;
        r.kind = FieldKind::Int;
        r.typeLabel = "int";
        r.get = [&v] { return Json(v); };
        r.set = [&v](const Json& j, Resolver*, std::string& e) {
            double d;
            // The floor test refuses fractions: 3.0 equals its floor and goes on, 3.5 does not.
            // Infinity equals its own floor and is stopped by the range test that follows.
            if (!detail::jsonToDouble(j, d) || std::floor(d) != d)
                return e = "expects an integer, got " + detail::describe(j), false;
            // Must come before the cast, which is undefined for a value T cannot hold. With T =
            // uint8_t, 300 is refused and the message gives the range 0 to 255.
            if (!detail::holdsInteger<T>(d))
                return e = "expects an integer from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                           std::to_string(std::numeric_limits<T>::max()) + ", got " + detail::describe(j),
                       false;
            v = static_cast<T>(d);
            return true;
        };
        return r;
    }
};

template <class T>
struct TypeOps<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static FieldRef make(T& v) {
        FieldRef r;
        r.kind = FieldKind::Float;
        r.typeLabel = "float";
        r.get = [&v] { return Json(static_cast<double>(v)); };
        r.set = [&v](const Json& j, Resolver*, std::string& e) {
            // Narrowing to float needs a range check as well as a finite one: 1e39 is a finite
            // double but lies beyond the largest float, about 3.4e38. That path takes its error
            // text from jsonToFloat.
            if constexpr (std::is_same_v<T, float>) {
                float f;
                if (!detail::jsonToFloat(j, f, e)) return false;
                v = f;
            } else {
                double d;
                if (!detail::jsonToDouble(j, d)) return e = "expects a number, got " + detail::describe(j), false;
                // JSON has no infinity or NaN, so one let in here could not be written out again
                // as a number.
                if (!std::isfinite(d)) return e = "expects a finite number, got " + detail::describe(j), false;
                v = static_cast<T>(d);
            }
            return true;
        };
        return r;
    }
};

// A character (an answer letter) reads and writes as a text of exactly one byte, so that a scene or a
// scenario names it as "A" rather than by its code.
template <>
struct TypeOps<char> {
    static FieldRef make(char& v) {
        FieldRef r;
        r.kind = FieldKind::String;
        r.typeLabel = "char";
        r.get = [&v] { return Json(std::string(1, v)); };
        r.set = [&v](const Json& j, Resolver*, std::string& e) {
            // A number is turned into text first, so a digit may be given without quotes. Other
            // kinds become the empty text and fail the length test, as does a letter outside
            // ASCII, which takes two or more bytes in UTF-8.
            const std::string s = j.is_string() ? j.get<std::string>() : j.is_number() ? formatValue(j) : "";
            if (s.size() != 1) return e = "expects a single character, got " + detail::describe(j), false;
            v = s[0];
            return true;
        };
        return r;
    }
};

template <>
struct TypeOps<std::string> {
    static FieldRef make(std::string& v) {
        FieldRef r;
        r.kind = FieldKind::String;
        r.typeLabel = "string";
        r.get = [&v] { return Json(v); };
        r.set = [&v](const Json& j, Resolver*, std::string& e) {
            // Numbers and booleans are taken as their text; null, lists and objects are refused.
            if (j.is_string())
                v = j.get<std::string>();
            else if (j.is_number() || j.is_boolean())
                v = formatValue(j);
            else
                return e = "expects a string, got " + detail::describe(j), false;
            return true;
        };
        return r;
    }
};

template <class E>
struct TypeOps<E, std::enable_if_t<std::is_enum_v<E>>> {
    // The position in EnumNames<E>::names is the enumerator's value, so the enum must count up
    // from 0 without gaps and the table must keep the same order.
    static FieldRef make(E& v) {
        FieldRef r;
        r.kind = FieldKind::Enum;
        r.typeLabel = "enum";
        r.enumNames = [] {
            std::vector<std::string> out;
            for (auto* n : EnumNames<E>::names) out.emplace_back(n);
            return out;
        };
        r.get = [&v] {
            const auto& names = EnumNames<E>::names;
            const auto i = static_cast<size_t>(v);
            // A value without a name is given as its number. A negative one becomes a huge size_t
            // in the cast and so takes this way too.
            return i < names.size() ? Json(names[i]) : Json(static_cast<int>(v));
        };
        r.set = [&v](const Json& j, Resolver*, std::string& e) {
            const auto& names = EnumNames<E>::names;
            if (j.is_string()) {
                const auto s = j.get<std::string>();
                // Names are tried before numbers, so a name made of digits would win over the
                // index it spells.
                for (size_t i = 0; i < names.size(); ++i)
                    if (s == names[i]) return v = static_cast<E>(i), true;
                char* end = nullptr;
                const long n = std::strtol(s.c_str(), &end, 10);
                // The whole text must be a number: "2" gives index 2, while "2x" leaves end at the
                // x. The empty text also leaves end at the terminator with n = 0, so without its
                // own test it would select the first name.
                if (end && *end == 0 && !s.empty() && n >= 0 && static_cast<size_t>(n) < names.size())
                    return v = static_cast<E>(n), true;
            } else if (j.is_number_integer()) {
                const auto n = j.get<long>();
                if (n >= 0 && static_cast<size_t>(n) < names.size()) return v = static_cast<E>(n), true;
            }
            e = "expects one of";
            for (auto* n : names) e += std::string(" ") + n;
            e += ", got " + detail::describe(j);
            return false;
        };
        return r;
    }
};

template <>
struct TypeOps<Color> {
    static FieldRef make(Color& v);
};
template <>
struct TypeOps<Vec2> {
    static FieldRef make(Vec2& v);
};
template <>
struct TypeOps<Vec3> {
    static FieldRef make(Vec3& v);
};

// References to nodes and components.
namespace detail {
// The part shared by all Ref<T>: the type reaches it only as a label and a predicate, so the work
// on the id need not be a template.
FieldRef objectRef(ObjectId& id, std::string typeLabel, std::function<bool(Object*)> accepts);
}
template <class T>
struct TypeOps<Ref<T>> {
    static FieldRef make(Ref<T>& v) {
        // The cast below treats the Ref as the ObjectId it holds, so Ref<T> must contain that id
        // and nothing else. The assert catches a change in size only.
        static_assert(sizeof(Ref<T>) == sizeof(ObjectId));
        std::string label;
        // A T that declares no kTypeName is labelled as a node.
        if constexpr (requires { T::kTypeName; })
            label = T::kTypeName;
        else
            label = "Node";
        return detail::objectRef(*reinterpret_cast<ObjectId*>(&v), label,
                                 [](Object* o) { return dynamic_cast<T*>(o) != nullptr; });
    }
};

// Assets held by shared pointer; T names its kind with `static constexpr const char* kAssetKind`.
template <class T>
struct TypeOps<std::shared_ptr<const T>, std::void_t<decltype(T::kAssetKind)>> {
    // Chosen only for a T that declares kAssetKind; the field is written as the asset's name, not
    // its content.
    static FieldRef make(std::shared_ptr<const T>& v) {
        FieldRef r;
        r.kind = FieldKind::Asset;
        r.typeLabel = T::kAssetKind;
        r.get = [&v] { return v ? Json(v->name) : Json(nullptr); };
        r.set = [&v](const Json& j, Resolver* res, std::string& e) {
            // Null clears the reference and is handled before the resolver is asked for, so it
            // works without one.
            if (j.is_null()) return v.reset(), true;
            if (!j.is_string())
                return e = std::string("expects a ") + T::kAssetKind + " name, got " + detail::describe(j), false;
            if (!res) return e = "no asset resolver", false;
            auto a = res->resolveAsset(T::kAssetKind, j.get<std::string>(), e);
            if (!a) return false;
            // The resolver returns an untyped pointer and this cast checks nothing: what it
            // returns for kAssetKind must really be a T.
            v = std::static_pointer_cast<const T>(a);
            return true;
        };
        return r;
    }
};

template <class T>
struct TypeOps<std::vector<T>> {
    static FieldRef make(std::vector<T>& v) {
        // Serves only to ask the element type for its label, which nests: a list of int lists
        // reads "List<List<int>>". T must be default constructible.
        T probe{};
        FieldRef r;
        r.kind = FieldKind::List;
        r.typeLabel = "List<" + makeRef(probe).typeLabel + ">";
        r.size = [&v] { return v.size(); };
        // The index is not checked, so callers stay below size(). The result refers into the
        // vector's storage and is void once the vector reallocates or is replaced by set.
        r.element = [&v](size_t i) { return makeRef(v[i]); };
        r.get = [&v] {
            Json a = Json::array();
            for (auto& x : v) a.push_back(makeRef(x).get());
            return a;
        };
        r.set = [&v](const Json& j, Resolver* res, std::string& e) {
            if (!j.is_array()) return e = "expects a list, got " + detail::describe(j), false;
            // Entries are read into a fresh list that replaces v only when all of them succeed;
            // one bad entry leaves the old list whole. An empty JSON list empties the field.
            std::vector<T> out(j.size());
            for (size_t i = 0; i < j.size(); ++i)
                if (!makeRef(out[i]).set(j[i], res, e)) return e = detail::atIndex(i, e), false;
            v = std::move(out);
            return true;
        };
        return r;
    }
};

}  // namespace engine::serial
