#include "engine/serial/bound_calls.h"

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/log/log.h"

namespace engine::serial {

namespace {

// The component a call reaches now: the one found when the scene loaded, or, once that one is gone, the live
// component of that type that its address names now. A scene's copy of a module that lives across scenes
// removes itself as it wakes; the scene's controls bound to it then reach the live module at the same path.
Component* reach(const BoundCall& call) {
    if (auto* c = dynamic_cast<Component*>(Object::find(call.target))) return c;
    const auto hash = call.targetAddress.find('#');
    Engine* engine = Engine::currentOrNull();
    if (!engine || hash == std::string::npos) return nullptr;
    Node* node = engine->findNode(std::string_view(call.targetAddress).substr(0, hash));
    return node ? node->getComponent(std::string_view(call.targetAddress).substr(hash + 1)) : nullptr;
}

}  // namespace

void BoundCalls::invoke() const {
    const auto snapshot = calls;  // a listener may reload the scene or rebind the list
    for (auto& call : snapshot) {
        Component* c = reach(call);
        if (!c) continue;
        Fields f = reflect(*c);
        const MethodEntry* m = f.findMethod(call.method, call.hasArg ? 1 : 0);
        if (!m) continue;
        std::string error;
        std::vector<Json> args;
        if (call.hasArg) args.push_back(call.arg);
        try {
            if (!m->invoke(args, nullptr, error))
                Log::error(std::string(c->typeName()) + "." + call.method + ": " + error);
        } catch (const std::exception& ex) {
            Engine::reportException(c, call.method.c_str(), &ex);
        } catch (...) {
            Engine::reportException(c, call.method.c_str(), nullptr);
        }
    }
}

FieldRef TypeOps<BoundCalls>::make(BoundCalls& v) {
    FieldRef r;
    r.kind = FieldKind::Calls;
    r.typeLabel = "ClickListeners";
    r.get = [&v] {
        Json a = Json::array();
        for (auto& c : v.calls) {
            Json e = {{"target", c.targetAddress}, {"method", c.method}};
            if (c.hasArg) e["arg"] = c.arg;
            a.push_back(e);
        }
        return a;
    };
    r.set = [&v](const Json& j, Resolver* res, std::string& e) {
        if (!j.is_array()) return e = "expects a list of {target, method, arg}", false;
        BoundCalls out;
        for (size_t i = 0; i < j.size(); ++i) {
            const Json& item = j[i];
            const std::string at = "[" + std::to_string(i) + "]: ";
            if (!item.is_object() || !item.contains("target") || !item.contains("method") ||
                !item["target"].is_string() || !item["method"].is_string())
                return e = at + "expects {\"target\": \"/Node#Type\", \"method\": \"name\"}", false;
            for (auto& [key, _] : item.items())
                if (key != "target" && key != "method" && key != "arg")
                    return e = at + "unknown key \"" + key + "\"", false;
            BoundCall call;
            call.targetAddress = item["target"].get<std::string>();
            call.method = item["method"].get<std::string>();
            call.hasArg = item.contains("arg");
            if (call.hasArg) call.arg = item["arg"];
            if (!res) return e = "no reference resolver", false;
            Object* o = res->resolveObject(call.targetAddress, e);
            if (!o) return e = at + e, false;
            auto* c = dynamic_cast<Component*>(o);
            if (!c)
                return e = at + "target \"" + call.targetAddress + "\" is a node; name a component (/Node#Type)", false;
            Fields f = reflect(*c);
            const MethodEntry* m = f.findMethod(call.method, call.hasArg ? 1 : 0);
            if (!m)
                return e = at + std::string(c->typeName()) + " has no method " + call.method + " taking " +
                           (call.hasArg ? "one argument" : "no argument"),
                       false;
            if (m->wiredInCode)
                return e = at + call.targetAddress + ": " + std::string(c->typeName()) + "." + call.method +
                           " is added to its button by the code itself; bound here as well it would run twice "
                           "for each tap",
                       false;
            if (call.hasArg && !m->paramTypes.empty()) {
                // Check the argument converts now, so a bad binding fails at load and not at the click.
                std::string convError;
                std::vector<Json> probe{call.arg};
                (void)probe;
                if (m->paramTypes[0] == "int" || m->paramTypes[0] == "float") {
                    double d;
                    if (!detail::jsonToDouble(call.arg, d)) return e = at + "argument must be a number", false;
                }
            }
            call.target = c->id();
            out.calls.push_back(std::move(call));
        }
        v = std::move(out);
        return true;
    };
    return r;
}

}  // namespace engine::serial
