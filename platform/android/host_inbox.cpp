#include "platform/android/host_inbox.h"

#include <mutex>
#include <vector>

#include "engine/host/message_router.h"
#include "platform/android/jni_env.h"
#include "platform/android/jni_text.h"

namespace platform::android {

namespace {

struct Message {
    std::string node, method, arg;
};

struct Inbox {
    std::mutex mutex;
    engine::MessageRouter* router = nullptr;
    std::vector<Message> waiting;
};

Inbox& inbox() {
    static Inbox box;
    return box;
}

// The host's thread runs this: nothing may throw back into the VM, and nothing here may log (the log belongs
// to the game's thread); a message that is malformed is the router's to report, on the game's thread.
void JNICALL sendMessage(JNIEnv* env, jclass, jstring node, jstring method, jstring arg) {
    try {
        HostInbox::send(gameString(env, node), gameString(env, method), gameString(env, arg));
    } catch (...) {
        // Out of memory on the host's thread: this one message is lost.
    }
}

}  // namespace

void HostInbox::send(std::string node, std::string method, std::string arg) {
    Inbox& box = inbox();
    std::lock_guard lock(box.mutex);
    if (box.router)
        box.router->sendMessage(std::move(node), std::move(method), std::move(arg));
    else
        box.waiting.push_back({std::move(node), std::move(method), std::move(arg)});
}

void HostInbox::connect(engine::MessageRouter* router) {
    Inbox& box = inbox();
    std::lock_guard lock(box.mutex);
    box.router = router;
    if (!router) return;
    for (Message& m : box.waiting) router->sendMessage(std::move(m.node), std::move(m.method), std::move(m.arg));
    box.waiting.clear();
}

void HostInbox::disconnect(engine::MessageRouter* router) {
    Inbox& box = inbox();
    std::lock_guard lock(box.mutex);
    if (box.router == router) box.router = nullptr;
}

void HostInbox::reset() {
    Inbox& box = inbox();
    std::lock_guard lock(box.mutex);
    box.waiting.clear();
}

size_t HostInbox::waiting() {
    Inbox& box = inbox();
    std::lock_guard lock(box.mutex);
    return box.waiting.size();
}

bool registerHostNatives(JNIEnv* env, jclass type) {
    const JNINativeMethod natives[] = {
        {const_cast<char*>("sendMessage"),
         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&sendMessage)},
    };
    if (env->RegisterNatives(type, natives, 1) == JNI_OK) return true;
    takeException(env);
    return false;
}

}  // namespace platform::android
