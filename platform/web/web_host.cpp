/*
 * Carries calls between the game and the object at window.mythquizHost, in both directions.
 * Outgoing calls and field reads go through small JavaScript functions that look the object up
 * afresh each time, so nothing about it is cached here. Text crosses back as a malloc buffer that
 * the C++ caller copies and frees. Incoming calls enter through mq_web_send and reach the router
 * held in g_callbacks, which must be set first.
 */
#include "platform/web/web_host.h"

#include <emscripten.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/host/message_router.h"
#include "engine/log/log.h"

// clang-format off
EM_JS(int, mq_js_host_present, (), {
    var h = window.mythquizHost;
    return h !== undefined && h !== null && (typeof h === 'object' || typeof h === 'function') ? 1 : 0;
});
EM_JS(int, mq_js_host_has, (const char* method), {
    var h = window.mythquizHost;
    return h && typeof h[UTF8ToString(method)] === 'function' ? 1 : 0;
});
// 1: called; otherwise the message of what the page threw (made with malloc) through `thrown`.
EM_JS(int, mq_js_host_call, (const char* method, const char* arg, int hasArg, char** thrown), {
    var h = window.mythquizHost;
    try {
        var m = UTF8ToString(method);
        // Calling through h[m] keeps the host object as `this`, and an empty text still counts as
        // an argument.
        if (hasArg) h[m](UTF8ToString(arg));
        else h[m]();
        return 1;
    } catch (e) {
        var why = String(e && e.message ? e.message : e);
        // lengthBytesUTF8 leaves out the closing zero, hence the extra byte: "é" is 2 bytes and
        // needs 3.
        var n = lengthBytesUTF8(why) + 1, p = _malloc(n);
        stringToUTF8(why, p, n);
        HEAP32[thrown >> 2] = p;
        return 0;
    }
});
// An empty text gives a one-byte buffer, not 0, so the caller can tell it from an absent field.
EM_JS(char*, mq_js_host_text_field, (const char* field), {
    var h = window.mythquizHost;
    var v;
    try { v = h ? h[UTF8ToString(field)] : undefined; } catch (e) { return 0; }
    if (typeof v !== 'string') return 0;
    var n = lengthBytesUTF8(v) + 1, p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
});
// -1: no such boolean.
EM_JS(int, mq_js_host_bool_field, (const char* field), {
    var h = window.mythquizHost;
    var v;
    try { v = h ? h[UTF8ToString(field)] : undefined; } catch (e) { return -1; }
    return typeof v === 'boolean' ? (v ? 1 : 0) : -1;
});
// clang-format on

namespace platform::web {

namespace {
engine::MessageRouter* g_callbacks = nullptr;
}

void setCallbackRouter(engine::MessageRouter* router) { g_callbacks = router; }

PageHost::PageHost() = default;

PageHost::~PageHost() = default;

bool PageHost::pageHasHost() { return mq_js_host_present() != 0; }

// Has three outcomes: false when the page has no such function, true when it returned, and a
// runtime_error when it threw. reached() runs before the call, so it also runs for one that
// throws.
bool PageHost::doCall(const std::string& method, const std::string* arg) {
    if (!mq_js_host_has(method.c_str())) return false;
    reached(method, arg);
    char* thrown = nullptr;
    if (mq_js_host_call(method.c_str(), arg ? arg->c_str() : "", arg ? 1 : 0, &thrown)) return true;
    std::string why = thrown ? thrown : "the page's host threw";
    std::free(thrown);
    throw std::runtime_error(why);
}

std::optional<std::string> PageHost::doStaticString(const std::string& field) {
    char* v = mq_js_host_text_field(field.c_str());
    if (!v) return std::nullopt;
    std::string out(v);
    std::free(v);
    return out;
}

std::optional<bool> PageHost::doBoolField(const std::string& field) {
    const int v = mq_js_host_bool_field(field.c_str());
    if (v < 0) return std::nullopt;
    return v == 1;
}

}  // namespace platform::web

extern "C" EMSCRIPTEN_KEEPALIVE void mq_web_send(const char* node, const char* method, const char* arg) {
    if (!platform::web::g_callbacks) {
        engine::Log::warn(std::string("call-back ") + method + " before the game started; dropped");
        return;
    }
    platform::web::g_callbacks->sendMessage(node, method, arg);
}
