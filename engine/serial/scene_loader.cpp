/*
 * Turns scene JSON into live nodes in two passes. The first walks the node list depth first,
 * expands placed prefabs, creates nodes and attaches components, queuing each component with a
 * pointer to its JSON. The second sets the queued fields through reflection, looking addresses up
 * among the new roots first, and then checks the components. One Builder carries the queue, the
 * roots and the error text through both passes. The first failure stops the load, and the roots
 * made so far are destroyed.
 */
#include "engine/serial/scene_loader.h"

#include <cstdio>
#include <deque>

#include "engine/assets/assets.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene_link.h"
#include "engine/core/transform.h"
#include "engine/serial/json_text.h"
#include "engine/serial/registry.h"

namespace engine::serial {

// Splits the address at '#', then at the first '/' after the leading one: "/A/B#Button" gives type
// "Button", root name "A" and "B" to find below that root. Without a type the node itself is the
// answer.
Object* EngineResolver::resolveObject(const std::string& address, std::string& error) {
    std::string nodePath = address, type;
    if (auto hash = address.find('#'); hash != std::string::npos) {
        nodePath = address.substr(0, hash);
        type = address.substr(hash + 1);
    }
    if (nodePath.empty() || nodePath[0] != '/') {
        error = "reference \"" + address + "\" is not an absolute path";
        return nullptr;
    }
    Node* node = nullptr;
    const std::string rest = nodePath.substr(1);
    const auto slash = rest.find('/');
    const std::string rootName = rest.substr(0, slash);
    // Roots of the load in progress come first, so a scene's own "/A" wins over a node of the same
    // name elsewhere in the engine. Only the first live root of that name is searched; if the rest
    // of the path is not under it, the engine-wide lookup gets its turn.
    for (Node* r : prefer_)
        if (r->alive() && r->name() == rootName) {
            node = slash == std::string::npos ? r : r->find(rest.substr(slash + 1));
            break;
        }
    if (!node) node = engine_.findNode(nodePath);
    if (!node) {
        error = "reference \"" + address + "\" does not resolve";
        return nullptr;
    }
    if (type.empty()) return node;
    Component* c = node->getComponent(type);
    if (!c) {
        error = "reference \"" + address + "\": node has no " + type;
        return nullptr;
    }
    return c;
}

std::shared_ptr<const void> EngineResolver::resolveAsset(const char* kind, const std::string& name,
                                                         std::string& error) {
    auto a = engine_.assets().findAny(kind, name);
    if (!a) error = std::string(kind) + " \"" + name + "\" not found";
    return a;
}

namespace {

// Holds parsed JSON rather than nodes, so one loaded prefab can be placed many times, each
// placement working on its own copy.
struct Prefab {
    static constexpr const char* kAssetKind = "Prefab";
    std::string name;
    Json node;
};

// Both pointers are borrowed: the node owns the component, and the JSON lies in the scene document
// or in Builder::expansions. Neither JSON may be changed or freed before bindFields has run.
struct PendingComponent {
    Component* component;
    const Json* json;
};

// Node paths are only spelt out for an error, so a deep or wide file costs no string work when it loads.
struct Builder {
    Engine& engine;
    const std::string& file;
    std::string& error;
    std::vector<PendingComponent> pending;
    std::vector<Node*> roots;
    // A deque because build() keeps a reference to its own entry while prefabs placed further down
    // append more; growth at the end leaves existing entries where they are, which a vector would
    // not.
    std::deque<Json> expansions;     // placed prefabs, expanded
    size_t made = 0;                 // nodes made so far
    std::vector<std::string> chain;  // the prefabs placed around the node being built, outermost first

    // Always returns false, so a caller can report and give up in one statement. A null node, as
    // for a problem at the top of the scene, is written as "/".
    bool fail(const Node* node, const std::string& what) {
        const std::string path = node ? node->path() : std::string();
        error = file + ": " + (path.empty() ? "/" : path) + ": " + what;
        return false;
    }

    // Problems found before the node exists are reported against its parent. Roots are level 1. A
    // prefab's children may place prefabs too, even the same one again, so the depth limit and the
    // node count are what end such a recursion.
    bool build(const Json& placed, Node* parent, int level) {
        if (!placed.is_object()) return fail(parent, "a node must be an object");
        if (level > kDeepestNesting)
            return fail(parent, "children nested deeper than " + std::to_string(kDeepestNesting) + " levels");
        const Json* source = &placed;
        if (placed.contains("prefab")) {
            // Kept for the whole load: the components' fields are bound from it after every node exists.
            expansions.emplace_back();
            if (!expandPrefab(placed, parent, expansions.back())) return false;
            source = &expansions.back();
        }
        const Json& j = *source;
        if (!j.contains("name") || !j["name"].is_string()) return fail(parent, "a node needs a \"name\" text");
        const bool viaPrefab = source != &placed;
        // Pushed only after the expansion succeeded, which also proves "prefab" is a text, and
        // popped whatever buildNode returns, so the chain always matches the nesting.
        if (viaPrefab) chain.push_back(placed["prefab"].get<std::string>());
        // The count covers the whole load, not one root: node number kMostNodes is still built,
        // and the next is refused before it is created.
        const bool ok = ++made <= kMostNodes
                            ? buildNode(j, parent, level)
                            : fail(parent, "more than " + std::to_string(kMostNodes) + " nodes" + placedBy());
        if (viaPrefab) chain.pop_back();
        return ok;
    }

    // " (placed through prefab A > B)" while a prefab's nodes are built, else nothing.
    std::string placedBy() const {
        std::string out;
        for (const std::string& name : chain) out += (out.empty() ? " (placed through prefab " : " > ") + name;
        return out.empty() ? out : out + ")";
    }

    bool buildNode(const Json& j, Node* parent, int level) {
        Node* node = engine.createNode(j["name"].get<std::string>(), parent);
        // Recorded before anything else can fail, so a half-built root is among those destroyed
        // after an error.
        if (!parent) roots.push_back(node);
        for (auto& [key, _] : j.items())
            if (key != "name" && key != "active" && key != "tag" && key != "rect" && key != "components" &&
                key != "children")
                return fail(node, "unknown node key \"" + key + "\"");
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) return fail(node, "\"active\" must be true or false");
            node->setActive(j["active"].get<bool>());
        }
        if (j.contains("tag")) {
            if (!j["tag"].is_string()) return fail(node, "\"tag\" must be a text");
            node->setTag(j["tag"].get<std::string>());
        }
        if (j.contains("rect")) {
            const Json& rj = j["rect"];
            if (!rj.is_object()) return fail(node, "\"rect\" must be an object");
            // Rect values are set at once instead of being queued, and with no resolver, so they
            // cannot depend on other nodes.
            Fields f = reflect(node->rect());
            for (auto& [key, value] : rj.items()) {
                const FieldEntry* fe = f.find(key);
                if (!fe) return fail(node, "RectTransform." + key + ": unknown field");
                std::string e;
                if (!fe->ref.set(value, nullptr, e)) return fail(node, "RectTransform." + key + ": " + e);
            }
        }
        if (j.contains("components")) {
            const Json& cs = j["components"];
            if (!cs.is_array()) return fail(node, "\"components\" must be a list");
            for (auto& cj : cs) {
                if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                    return fail(node, "a component needs a \"type\" text");
                const std::string type = cj["type"].get<std::string>();
                auto c = ComponentRegistry::global().create(type);
                if (!c) return fail(node, "unknown component type \"" + type + "\"");
                if (cj.contains("enabled")) {
                    if (!cj["enabled"].is_boolean()) return fail(node, type + ".enabled: must be true or false");
                    // Set before attaching, so the node receives the component with its flag
                    // already in place.
                    c->setEnabled(cj["enabled"].get<bool>());
                }
                Component* raw = node->attach(std::move(c));
                pending.push_back({raw, &cj});
            }
        }
        if (j.contains("children")) {
            const Json& ch = j["children"];
            if (!ch.is_array()) return fail(node, "\"children\" must be a list");
            for (auto& cj : ch)
                if (!build(cj, node, level + 1)) return false;
        }
        return true;
    }

    // The prefab's node with the placing node's name and active flag laid over it.
    bool expandPrefab(const Json& placed, const Node* parent, Json& out) {
        // Checked first because the messages below read it as a string, and nlohmann throws when
        // asked for a string from any other type.
        const Json& name = placed["prefab"];
        if (!name.is_string()) return fail(parent, "\"prefab\" must be a text");
        for (auto& [key, _] : placed.items())
            if (key != "prefab" && key != "name" && key != "active")
                return fail(parent, "prefab " + name.get<std::string>() + ": unknown key \"" + key +
                                        "\" (a placed prefab may give only name and active)");
        auto prefab = engine.assets().find<Prefab>(name.get<std::string>());
        if (!prefab) return fail(parent, "prefab \"" + name.get<std::string>() + "\" not found or unreadable");
        if (prefab->node.contains("prefab"))
            return fail(parent, "prefab " + prefab->name + ": a prefab cannot place another prefab");
        // A copy, so the overrides never reach the shared asset. Placing {"prefab": "Coin",
        // "name": "Coin2"} yields Coin's node renamed to Coin2 with Coin's own active flag. The
        // types of both overrides are checked later, in build and buildNode.
        out = prefab->node;
        if (placed.contains("name")) out["name"] = placed["name"];
        if (placed.contains("active")) out["active"] = placed["active"];
        return true;
    }

    // Fields are set once every node exists, so references may point forward in the file.
    bool bindFields() {
        EngineResolver resolver(engine, roots);
        for (auto& p : pending) {
            Fields f = reflect(*p.component);
            const std::string type = p.component->typeName();
            // The default nlohmann object is a sorted map, so fields are set in key order, not in
            // the order the file writes them; a setter must not count on the written order.
            for (auto& [key, value] : p.json->items()) {
                // These two were already used by buildNode and are not reflected fields.
                if (key == "type" || key == "enabled") continue;
                const FieldEntry* fe = f.find(key);
                if (!fe) return fail(&p.component->node(), type + "." + key + ": unknown field");
                std::string e;
                if (!fe->ref.set(value, &resolver, e)) return fail(&p.component->node(), type + "." + key + ": " + e);
            }
        }
        // A separate loop, so validate() can look at other components with their fields already
        // set. It runs only on a component whose declared rules hold.
        for (auto& p : pending) {
            const auto problems = checkFields(*p.component);
            if (!problems.empty())
                return fail(&p.component->node(), describeProblems(p.component->typeName(), problems));
            const std::string problem = p.component->validate();
            if (!problem.empty())
                return fail(&p.component->node(), std::string(p.component->typeName()) + ": " + problem);
        }
        return true;
    }
};

}  // namespace

void registerPrefabAssets(Assets& assets) {
    assets.registerKind(
        Prefab::kAssetKind, "prefabs", ".json",
        [&assets](const std::string& name, const std::string& path, std::string& error) -> std::shared_ptr<const void> {
            std::string text;
            if (!assets.read(path, text, error)) return nullptr;
            auto p = std::make_shared<Prefab>();
            p->name = name;
            if (!readJson(text, p->node, error)) return nullptr;
            // expandPrefab writes keys into a copy of this value, which would throw on a list or a
            // number. What the node contains is checked only when it is placed.
            if (!p->node.is_object()) {
                error = "a prefab is one node (an object)";
                return nullptr;
            }
            return p;
        });
}

// Accepts either a bare list of nodes or an object with a "nodes" list. The path serves only to
// label errors. The orientation is left untouched when the scene gives none, and may be null if
// the caller does not need it.
bool loadSceneText(Engine& engine, const std::string& text, const std::string& path, std::string& error,
                   ScreenOrientation* orientation) {
    Json doc;
    std::string why;
    // The comma operator stores the message first and then returns false; the returns below use
    // the same form.
    if (!readJson(text, doc, why)) return error = path + ": " + why, false;
    const Json* nodes = &doc;
    if (doc.is_object()) {
        for (auto& [key, _] : doc.items())
            if (key != "nodes" && key != "name" && key != "orientation")
                return error = path + ": unknown top-level key \"" + key + "\"", false;
        if (!doc.contains("nodes")) return error = path + ": a scene needs a \"nodes\" list", false;
        if (doc.contains("orientation")) {
            ScreenOrientation o = ScreenOrientation::Unknown;
            std::string e;
            if (!makeRef(o).set(doc["orientation"], nullptr, e)) return error = path + ": orientation: " + e, false;
            if (orientation) *orientation = o;
        }
        nodes = &doc["nodes"];
    }
    if (!nodes->is_array()) return error = path + ": \"nodes\" must be a list", false;
    // The initialisers follow the member order of Builder, so a new member there needs its place
    // here. The document must outlive this object, since queued components point into it.
    Builder b{engine, path, error, {}, {}, {}, 0, {}};
    bool ok = true;
    for (auto& nj : *nodes)
        if (!(ok = b.build(nj, nullptr, 1))) break;
    if (ok) ok = b.bindFields();
    if (!ok)
        for (Node* r : b.roots) engine.destroy(r);
    return ok;
}

bool loadSceneFile(Engine& engine, const std::string& path, std::string& error, ScreenOrientation* orientation) {
    // Plain C file reading: streams would bring the C++ locale machinery into every build that links this.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return error = path + ": cannot be read", false;
    std::string text;
    char chunk[1 << 16];
    // Reads up to 65536 bytes at a time: a file of 150000 bytes arrives as 65536, 65536 and 18928,
    // and the next read returns 0 and ends the loop.
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) text.append(chunk, n);
    // A read of 0 bytes means either end of file or an error, and only ferror tells them apart. It
    // has to be asked before the file is closed.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return error = path + ": cannot be read", false;
    return loadSceneText(engine, text, path, error, orientation);
}

}  // namespace engine::serial
