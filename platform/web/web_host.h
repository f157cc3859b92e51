// PLATFORM      the browser: the host activity as the embedding page offers it.
//
// IMPLEMENTS    engine::HostBridge on window.mythquizHost: a method is called with no argument or one text
//               when the object has a function of that name; platformName is read when it is a text and
//               EnableAD when it is a boolean. The page answers through Module.sendMessage(node, method, arg),
//               which queues the call-back on the engine's message router for the next frame, like a host
//               activity's call-back on a device.
//
// LIMITATIONS   A page method that throws counts as a failed call (the game goes on); what it returns is not
//               read, as the game waits for no result. Module.sendMessage before the game has started, or
//               with a node no component answers on, is dropped (the router says so in the log).
//
// DEPENDENCIES  Emscripten (EM_JS, exported functions) and the page's window.mythquizHost.
#pragma once

#include <optional>
#include <string>

#include "engine/host/host_bridge.h"

namespace engine {
class MessageRouter;
}

namespace platform::web {

class PageHost : public engine::HostBridge {
public:
    PageHost();
    ~PageHost() override;
    PageHost(const PageHost&) = delete;
    PageHost& operator=(const PageHost&) = delete;

    // Whether the page defines window.mythquizHost (read once, at start).
    static bool pageHasHost();

protected:
    bool doCall(const std::string& method, const std::string* arg) override;
    std::optional<std::string> doStaticString(const std::string& field) override;
    std::optional<bool> doBoolField(const std::string& field) override;
};

// Where Module.sendMessage delivers whatever host is in use (the page's or the simulated one); null drops.
void setCallbackRouter(engine::MessageRouter* router);

}  // namespace platform::web
