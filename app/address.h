// Addresses of the scenario language: nodes by path, components by type, reflected fields through
// references and lists, properties, the store, the clock and the scene. An address evaluates to a value
// that can be printed, compared, clicked or set.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/utf8.h"
#include "engine/serial/fields.h"

namespace app {

struct AddressValue {
    bool found = false;                           // false: the address resolves to nothing
    engine::Object* object = nullptr;             // a node or a component
    std::optional<engine::serial::FieldRef> ref;  // a field or property (settable)
    engine::serial::Json literal;                 // a computed value (count:, scene, ...)
    std::string why;                              // when not found
    // For @Type:method(arg): the button whose scene binding calls it.
    engine::Object* button = nullptr;

    // Why the address resolves to nothing, naming it once (a long one by its start).
    std::string reason(const std::string& address) const {
        const std::string named = engine::utf8::shortened(address, kQuotedAddress);
        if (why.rfind(address, 0) == 0) return named + why.substr(address.size());
        return why.rfind(named, 0) == 0 ? why : named + ": " + why;
    }
    // Messages quote at most this many bytes of an address or an index.
    static constexpr size_t kQuotedAddress = 200;
};

class AddressEvaluator {
public:
    explicit AddressEvaluator(engine::Engine& engine) : engine_(engine) {}
    AddressValue evaluate(const std::string& address);
    // The value as the trace prints it.
    std::string format(const AddressValue& v) const;
    // The JSON form used to compare and to set (numbers stay numbers).
    engine::serial::Json json(const AddressValue& v) const;
    // A command's value: an address's value (`@…`, `/…`), a remembered `$NAME`, else the literal text.
    engine::serial::Json value(const std::string& text, std::string& error);
    // The same as a method parameter or a field takes it: a node or component stays its address.
    engine::serial::Json argument(const std::string& text, std::string& error);

    std::map<std::string, engine::serial::Json> remembered;

private:
    AddressValue evaluateHere(const std::string& address);
    // One step after the root: '.' member, '[' index, '/' child, '#' component; 0: `text` says what is wrong.
    AddressValue step(const AddressValue& cur, char kind, const std::string& text);
    AddressValue boundButton(const std::string& address, const std::string& type, const std::string& method,
                             const std::optional<engine::serial::Json>& arg);
    AddressValue member(const AddressValue& cur, const std::string& name);
    // The list position an index expression names, modulo the list length n (n > 0).
    bool index(const std::string& expr, size_t n, size_t& out, std::string& error);
    engine::Engine& engine_;
    int depth_ = 0;  // addresses being evaluated inside one another (index expressions, prefs keys)
};

}  // namespace app
