// Host call-backs: the host sends (node name, method, text argument) from any thread; the router queues it
// and the engine delivers the queue on the main thread at the start of the next frame, in arrival order, to
// the components on that node that declare a handler of that name. Nothing else can be reached this way: a
// method that no component there declares is logged as a warning and dropped.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace engine {

class Engine;

class MessageRouter {
public:
    void sendMessage(std::string node, std::string method, std::string arg);
    void deliver(Engine& engine);
    size_t pending() const;

private:
    struct Message {
        std::string node, method, arg;
    };
    mutable std::mutex mutex_;
    std::vector<Message> queue_;
};

}  // namespace engine
