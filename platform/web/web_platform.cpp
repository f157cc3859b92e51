// The browser backend's clock, input queue and main loop, and the functions the page calls in by name
// (exported from the module: Module._mq_web_*).
#include "platform/web/web_platform.h"

#include <emscripten.h>

#include <cstdlib>
#include <utility>

// clang-format off
EM_JS(double, mq_js_now, (), { return performance.now() / 1000; });
EM_JS(void, mq_js_attach, (), { mythquizPage.attach(); });
EM_JS(void, mq_js_load_font, (const char* path), {
    mythquizPage.loadFont(UTF8ToString(path), function (ok) { Module._mq_web_font_done(ok ? 1 : 0); });
});
EM_JS(char*, mq_js_page_parameter, (const char* name), {
    var v = new URLSearchParams(window.location.search).get(UTF8ToString(name));
    if (v === null) return 0;
    var n = lengthBytesUTF8(v) + 1;
    var p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
});
EM_JS(void, mq_js_console, (const char* level, const char* text), {
    var l = UTF8ToString(level);
    (l === 'error' ? console.error : l === 'warn' ? console.warn : console.info)(UTF8ToString(text));
});
EM_JS(void, mq_js_trace, (const char* line), { mythquizPage.trace(UTF8ToString(line)); });
EM_JS(void, mq_js_frame_time, (double ms), { mythquizPage.frameTime(ms); });
EM_JS(void, mq_js_ended, (), { mythquizPage.ended(); });
EM_JS(void, mq_js_viewport, (float* out), {
    var v = mythquizPage.viewport();
    HEAPF32[out >> 2] = v[0];
    HEAPF32[(out >> 2) + 1] = v[1];
    HEAPF32[(out >> 2) + 2] = v[2];
});
// clang-format on

namespace platform::web {

namespace {

WebPlatform* g_platform = nullptr;
std::function<void(double)> g_frame;
bool g_ended = false;
std::function<void()> g_fontReady;
std::function<std::string(const std::string&, const std::string&)> g_query;
std::string g_answer;

void animationFrame() {
    if (!g_frame || !g_platform || g_ended) return;
    const double start = g_platform->now();
    g_frame(start);
    mq_js_frame_time((g_platform->now() - start) * 1000);
}

}  // namespace

WebPlatform::WebPlatform() {
    g_platform = this;
    mq_js_attach();
}

WebPlatform::~WebPlatform() {
    if (g_platform == this) g_platform = nullptr;
}

WebPlatform* WebPlatform::instance() { return g_platform; }

double WebPlatform::now() { return mq_js_now(); }

void WebPlatform::poll(engine::InputFrame& input) {
    float v[3] = {0, 0, 0};
    mq_js_viewport(v);
    page_ = {v[0], v[1]};
    touch_ = v[2] != 0;
    placeCanvas();
    for (auto& p : pending_.pointer) input.pointer.push_back(p);
    for (auto k : pending_.keys) input.keys.push_back(k);
    for (auto e : pending_.lifecycle) input.lifecycle.push_back(e);
    pending_ = {};
}

void WebPlatform::queueLifecycle(engine::AppEvent event) {
    // visibilitychange and pagehide both say "hidden": the game hears one pause.
    if (event == engine::AppEvent::Pause || event == engine::AppEvent::Resume) {
        const bool away = event == engine::AppEvent::Pause;
        if (away == hidden_) return;
        hidden_ = away;
    }
    pending_.lifecycle.push_back(event);
}

void WebPlatform::setOrientation(engine::ScreenOrientation orientation) {
    using O = engine::ScreenOrientation;
    // The page cannot turn the phone: the canvas takes the engine's new shape, and lies across a phone held
    // the other way. Auto-rotation keeps the shape it had.
    if (orientation == O::Portrait || orientation == O::PortraitUpsideDown) portrait_ = true;
    if (orientation == O::LandscapeLeft || orientation == O::LandscapeRight) portrait_ = false;
    placeCanvas();
}

void WebPlatform::placeCanvas() {
    const bool pageUpright = page_.y >= page_.x;
    // A touch screen held the other way than the game is laid out: the game is drawn across it, so that
    // turned in the hand it stands the right way up and fills the screen. A landscape game is drawn a
    // quarter turn clockwise (its top at the right edge of an upright phone), a portrait game anticlockwise.
    // A desktop's window is never turned: it shows bars beside the game instead.
    turned_ = touch_ && portrait_ != pageUpright ? (portrait_ ? -1 : 1) : 0;
    if (page_.x > 0 && page_.y > 0) screen_ = turned_ ? engine::Vec2{page_.y, page_.x} : page_;
}

void runFrames(std::function<void(double now)> frame) {
    g_frame = std::move(frame);
    // 0 frames a second: the browser's animation frames, which stop while the tab is hidden.
    emscripten_set_main_loop(animationFrame, 0, false);
}

void endPage() {
    // Called from inside a frame: the frame function stays (it is running), only no frame comes after.
    g_ended = true;
    emscripten_cancel_main_loop();
    mq_js_ended();
}

void whenFontReady(const std::string& fontPath, std::function<void()> ready) {
    g_fontReady = std::move(ready);
    mq_js_load_font(fontPath.c_str());
}

std::optional<std::string> pageParameter(const std::string& name) {
    char* v = mq_js_page_parameter(name.c_str());
    if (!v) return std::nullopt;
    std::string out(v);
    std::free(v);
    return out;
}

void consoleLine(const std::string& level, const std::string& text) { mq_js_console(level.c_str(), text.c_str()); }

void publishTrace(const std::string& line) { mq_js_trace(line.c_str()); }

void setQueryHandler(std::function<std::string(const std::string&, const std::string&)> handler) {
    g_query = std::move(handler);
}

}  // namespace platform::web

using platform::web::g_platform;

extern "C" {

// type: 0 down, 1 up, 2 move, 3 wheel; x, y in canvas units.
EMSCRIPTEN_KEEPALIVE void mq_web_pointer(int type, double x, double y, int pointer, double wheel) {
    if (!g_platform || type < 0 || type > 3) return;
    engine::PointerEvent e;
    e.type = static_cast<engine::PointerEvent::Type>(type);
    e.position = {static_cast<float>(x), static_cast<float>(y)};
    e.pointer = pointer;
    e.wheel = static_cast<float>(wheel);
    g_platform->queuePointer(e);
}

// 0: the back key.
EMSCRIPTEN_KEEPALIVE void mq_web_key(int key) {
    if (g_platform && key == 0) g_platform->queueKey(engine::KeyAction::Back);
}

// 0: the tab was hidden, 1: shown again.
EMSCRIPTEN_KEEPALIVE void mq_web_lifecycle(int event) {
    if (!g_platform) return;
    if (event == 0) g_platform->queueLifecycle(engine::AppEvent::Pause);
    if (event == 1) g_platform->queueLifecycle(engine::AppEvent::Resume);
}

EMSCRIPTEN_KEEPALIVE void mq_web_frame_now() { platform::web::animationFrame(); }

EMSCRIPTEN_KEEPALIVE void mq_web_font_done(int ok) {
    (void)ok;
    if (auto ready = std::exchange(platform::web::g_fontReady, nullptr)) ready();
}

EMSCRIPTEN_KEEPALIVE const char* mq_web_query(const char* what, const char* arg) {
    platform::web::g_answer = platform::web::g_query ? platform::web::g_query(what, arg) : std::string();
    return platform::web::g_answer.c_str();
}

}  // extern "C"
