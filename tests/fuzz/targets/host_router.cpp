// The host's call-backs through the message router. The input's first byte picks a scene of the build
// list; the rest is a series of messages, each a byte that picks one of the handlers that the scene's live
// components declare (found through reflection, so handlers added later are covered as they land), a
// length byte and the argument. A pick past the declared handlers sends the argument split at its first
// zero byte as a node name and a method of its own instead, for the paths that must drop the message.
// Each message is delivered in a frame of its own, and the game runs on for a while after the last.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/core/node.h"
#include "engine/host/message_router.h"
#include "engine/serial/fields.h"
#include "tests/fuzz/fuzz.h"
#include "tests/fuzz/fuzz_world.h"

namespace {

// (node name, handler) for every handler a live component declares, in hierarchy order.
std::vector<std::pair<std::string, std::string>> declaredHandlers(engine::Engine& engine) {
    std::vector<std::pair<std::string, std::string>> out;
    engine.forEachComponent([&](engine::Component& c) {
        for (const std::string& h : engine::serial::reflect(c).handlerNames()) out.emplace_back(c.node().name(), h);
    });
    return out;
}

}  // namespace

MYTHQUIZ_FUZZ_TARGET(host_router) {
    if (size == 0) return 0;
    fuzz::World world;
    const auto scenes = world.scenes();
    if (!world.load(scenes[data[0] % scenes.size()])) return 0;
    world.tick(2);
    const auto handlers = declaredHandlers(world.engine);
    // MYTHQUIZ_FUZZ_VERBOSE=1 lists what an input reaches, to see that new handlers are found.
    if (std::getenv("MYTHQUIZ_FUZZ_VERBOSE"))
        for (const auto& [node, method] : handlers)
            std::fprintf(stderr, "handler %s.%s\n", node.c_str(), method.c_str());
    size_t i = 1;
    while (i + 2 <= size) {
        const size_t pick = data[i];
        const size_t length = std::min<size_t>(data[i + 1], size - i - 2);
        const std::string arg = fuzz::text(data + i + 2, length);
        i += 2 + length;
        if (pick < 200 && !handlers.empty()) {
            const auto& [node, method] = handlers[pick % handlers.size()];
            world.engine.router().sendMessage(node, method, arg);
        } else {
            const size_t zero = arg.find('\0');
            world.engine.router().sendMessage(arg.substr(0, zero),
                                              zero == std::string::npos ? "" : arg.substr(zero + 1), "");
        }
        world.tick(1);
    }
    world.tick(120, 0.05);
    return 0;
}
