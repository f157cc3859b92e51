// The commands that play: frames and waits, clicks and host call-backs, calls, field writes, remembered
// values, screenshots and prints.
#include <cmath>
#include <filesystem>

#include "app/command_bodies.h"
#include "app/commands.h"
#include "app/run.h"
#include "engine/core/node.h"
#include "engine/host/message_router.h"
#include "engine/log/log.h"
#include "engine/serial/registry.h"
#include "engine/serial/scene_loader.h"
#include "engine/ui/ui_system.h"

namespace app::run {

namespace {

using engine::serial::Json;

// The node an address names, or the node of the component it names.
engine::Node* nodeAt(ScenarioRun& run, const std::string& addr) {
    AddressValue v = run.addresses().evaluate(addr);
    if (!v.found) return run.fail(v.reason(addr)), nullptr;
    if (auto* n = dynamic_cast<engine::Node*>(v.object)) return n;
    if (auto* c = dynamic_cast<engine::Component*>(v.object)) return &c->node();
    return run.fail(addr + ": not a node or component"), nullptr;
}

void runFrames(ScenarioRun& run, double count) {
    for (long i = 0, n = std::lround(count); i < n; ++i) run.frame();
}

}  // namespace

void frames(ScenarioRun& run, const Args& a) { runFrames(run, a.number(0)); }

void wait(ScenarioRun& run, const Args& a) {
    // A wait that ends between two frames runs the frame that reaches it.
    const double count = std::ceil(a.number(0) * run.fps - 1e-6);
    if (!(count <= kMostFrames))
        return run.fail("wait " + a.raw(0) + ": more than " + std::to_string(long(kMostFrames)) + " frames");
    runFrames(run, count);
}

void step(ScenarioRun& run, const Args& a) {
    const double seconds = a.number(0);
    for (long i = 0, n = a.size() > 1 ? std::lround(a.number(1)) : 1; i < n; ++i) run.frame(seconds);
}

void click(ScenarioRun& run, const Args& a) {
    engine::Node* node = nodeAt(run, a.raw(0));
    auto* ui = node ? engine::ui::UiSystem::of(run.engine()) : nullptr;
    // A button that is not on screen cannot be tapped, and a tap at its place must not press what lies
    // beneath it either: nothing happens, as the language says. (A covered button is tapped where it is,
    // and the cover takes the tap, as it would from a finger.)
    if (!ui || !node->activeInHierarchy()) return;
    // Through the player, as a finger's tap comes: a host's card on screen takes it.
    const engine::Vec2 p = ui->screenCenter(*node);
    engine::InputFrame tap;
    tap.pointer.push_back({engine::PointerEvent::Type::Down, p, 0});
    tap.pointer.push_back({engine::PointerEvent::Type::Up, p, 0});
    run.player().queueInput(tap);
}

void keyBack(ScenarioRun& run, const Args&) {
    engine::InputFrame back;
    back.keys.push_back(engine::KeyAction::Back);
    run.player().queueInput(back);
}

void pointer(ScenarioRun& run, const Args& a) {
    using Type = engine::PointerEvent::Type;
    const std::string& type = a.raw(0);
    engine::PointerEvent e;
    e.type = type == "down" ? Type::Down : type == "up" ? Type::Up : type == "move" ? Type::Move : Type::Wheel;
    e.position = {static_cast<float>(a.number(1)), static_cast<float>(a.number(2))};
    if (e.type == Type::Wheel) e.wheel = static_cast<float>(a.number(3));
    engine::InputFrame input;
    input.pointer.push_back(e);
    run.player().queueInput(input);
}

namespace {
void lifecycle(ScenarioRun& run, engine::AppEvent event) {
    engine::InputFrame input;
    input.lifecycle.push_back(event);
    run.player().queueInput(input);
}
}  // namespace

void appPause(ScenarioRun& run, const Args&) { lifecycle(run, engine::AppEvent::Pause); }
void appResume(ScenarioRun& run, const Args&) { lifecycle(run, engine::AppEvent::Resume); }

void send(ScenarioRun& run, const Args& a) {
    if (engine::Node* node = nodeAt(run, a.raw(0)))
        run.engine().router().sendMessage(node->path(), a.text(1), a.size() == 3 ? a.text(2) : std::string());
}

void call(ScenarioRun& run, const Args& a) {
    const std::string& addr = a.raw(0);
    const std::string method = a.text(1);
    const std::vector<Json> params(a.values.begin() + 2, a.values.end());
    AddressValue v = run.addresses().evaluate(addr);
    std::vector<engine::Component*> candidates;
    std::unique_ptr<engine::Component> scratch;
    if (v.found) {
        if (auto* comp = dynamic_cast<engine::Component*>(v.object))
            candidates.push_back(comp);
        else if (auto* n = dynamic_cast<engine::Node*>(v.object))
            for (auto& comp : n->components())
                if (comp->alive()) candidates.push_back(comp.get());
    } else if (addr.size() > 1 && addr[0] == '@' && addr.find_first_of(".#[/:") == std::string::npos) {
        // No live component of the type: its static operations can still be called.
        scratch = engine::serial::ComponentRegistry::global().create(addr.substr(1));
        if (scratch) candidates.push_back(scratch.get());
    }
    if (candidates.empty()) return run.fail(v.found ? addr + ": not a component" : v.reason(addr));
    engine::serial::EngineResolver resolver(run.engine());
    for (engine::Component* comp : candidates) {
        engine::serial::Fields f = engine::serial::reflect(*comp);
        const engine::serial::MethodEntry* m = f.findMethod(method, params.size());
        if (!m) continue;
        if (scratch && !m->isStatic) return run.fail(addr + ": no live component for the instance method " + method);
        std::string e;
        bool ok = false;
        try {
            ok = m->invoke(params, &resolver, e);
        } catch (const std::exception& ex) {
            engine::Engine::reportException(comp, method.c_str(), &ex);
            ok = true;
        }
        if (!ok) run.fail(addr + " " + method + ": " + e);
        return;
    }
    run.fail(addr + ": no method " + method + " taking " + std::to_string(params.size()) + " argument(s)");
}

void set(ScenarioRun& run, const Args& a) {
    const std::string& addr = a.raw(0);
    AddressValue v = run.addresses().evaluate(addr);
    if (!v.found) return run.fail(v.reason(addr));
    if (!v.ref) return run.fail(addr + ": not a field or property that can be set");
    engine::serial::EngineResolver resolver(run.engine());
    std::string e;
    if (!v.ref->set(a.json(1), &resolver, e)) run.fail("set " + addr + ": " + e);
}

void let(ScenarioRun& run, const Args& a) {
    AddressValue v = run.addresses().evaluate(a.raw(1));
    if (!v.found) return run.fail(v.reason(a.raw(1)));
    run.addresses().remembered[a.raw(0)] = run.addresses().json(v);
}

void screenshot(ScenarioRun& run, const Args& a) {
    engine::Platform* renderer = run.options().renderPlatform;
    if (!renderer) return;
    const std::string dir = run.options().screenshotDir.empty() ? "." : run.options().screenshotDir;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!renderer->saveScreenshot(dir + "/" + a.raw(0) + ".png"))
        engine::Log::warn("screenshot " + a.raw(0) + " could not be written");
}

void print(ScenarioRun& run, const Args& a) {
    AddressValue v = run.addresses().evaluate(a.raw(0));
    run.emit("print", a.raw(0) + " = " + run.addresses().format(v));
}

}  // namespace app::run
