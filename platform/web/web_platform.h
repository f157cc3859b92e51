// PLATFORM      the browser (Emscripten, WebAssembly): one canvas in the page, drawn with Canvas 2D.
//
// IMPLEMENTS    name, now (performance.now), poll (pointer events of mouse, touch and pen and the wheel, in
//               canvas units; Escape -> Back; the tab hidden -> Pause, shown again -> Resume), present (the
//               canvas element takes the draw list's aspect, fitted into the page and letterboxed, or the whole
//               page with the game drawn across it on a touch screen held the other way; sprites as
//               images with tint, alpha, horizontal fill, rotation and nine-slice; solid rectangles; text with
//               the game's font as a web font, broken into lines by the engine's text layout, nine
//               alignments, outline; clip rectangles of masks), measureTextHeight, screenSize (the page, turned
//               when the game is drawn across it), setOrientation (the shape the canvas takes; the page locks
//               the screen to it where the browser allows),
//               playSound / setSoundVolume / stopSound (one Web Audio source per voice, through a gain),
//               pauseSounds / resumeSounds (the audio context suspended and resumed), canSpeak / speak /
//               stopSpeaking (the page's speechSynthesis with a voice for the language; none: no reading).
//
// LIMITATIONS   The page cannot turn a phone: without the orientation lock a game laid out the other way is
//               drawn across the phone, and a card asks to turn it. Pictures and sounds are decoded by the
//               browser in the background: a picture shows from the first frame after it has been decoded
//               (a frame before that leaves its place empty), and a sound asked for before its clip is decoded starts
//               once it is. Browsers allow sound only after the first tap or key: until then sounds are dropped (the
//               engine still counts them as playing). A missing sprite draws a magenta/black checker, reported once per
//               file. No screenshots of its own (the page's canvas is what a test photographs). Escape and the
//               browser's back are the back key; leaving is by the game's leave card.
//
// DEPENDENCIES  Emscripten (EM_JS, the main loop on requestAnimationFrame) and the page scripts
//               platform/web/page/*.js, which hold the browser side, one job a file: the canvas, the event
//               listeners, the image, font and sound registries, the turn card, the back entry. Beside them
//               the page itself (index.html, boot.js: the offline cache's service worker, service_worker.js,
//               and the manifest that makes it installable).
//
// FILES         one job each: web_platform.cpp (clock, input queue, main loop, the page's calls in),
//               web_draw.cpp (pictures and the frame), web_text.cpp (font, line breaking, labels),
//               web_audio.cpp, web_speech.cpp, web_store.* (local storage), web_host.* (the page's host activity),
//               web_content.h (the preloaded files).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/platform.h"

namespace platform::web {

class WebPlatform : public engine::Platform {
public:
    WebPlatform();
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    const char* name() const override { return "web"; }
    double now() override;
    void poll(engine::InputFrame& input) override;
    void present(const engine::render::DrawList& list) override;
    void setOrientation(engine::ScreenOrientation orientation) override;
    // The page, as the canvas lies in it (turned across a phone held the other way), measured at each poll.
    std::optional<engine::Vec2> screenSize() const override { return screen_; }
    void playSound(int voice, const engine::AudioClip& clip, bool loop, float volume) override;
    void setSoundVolume(int voice, float volume) override;
    void stopSound(int voice) override;
    std::optional<float> measureTextHeight(const engine::render::DrawCommand& text) override;
    void pauseSounds() override;
    void resumeSounds() override;
    bool canSpeak(const std::string& language) override;
    void speak(const std::string& text, const std::string& language) override;
    void stopSpeaking() override;

    // What the page reports (web_page.js calls these through the exported functions).
    void queuePointer(const engine::PointerEvent& event) { pending_.pointer.push_back(event); }
    void queueKey(engine::KeyAction key) { pending_.keys.push_back(key); }
    void queueLifecycle(engine::AppEvent event);

    // The one platform of the page, for the page's calls in; null before it is made.
    static WebPlatform* instance();

private:
    // A label broken into lines at one pixel size, kept while it is drawn.
    struct TextKey {
        engine::render::SharedText text;  // a label's shared copy: compared and hashed without the bytes
        int px = 0, wrapPx = 0;
        friend bool operator==(const TextKey&, const TextKey&) = default;
    };
    struct TextKeyHash {
        size_t operator()(const TextKey& k) const;
    };
    struct Lines {
        std::vector<std::string> lines;
        float lineHeight = 0, ascent = 0;  // pixels
        uint64_t lastFrame = 0;
    };
    struct Metrics {
        float ascent = 0, lineHeight = 0;
    };

    void drawSprite(const engine::render::DrawCommand& c);
    void drawText(const engine::render::DrawCommand& c);
    int imageId(const engine::Sprite& sprite);
    void setClip(const engine::render::DrawCommand& c);
    TextKey textKey(const engine::render::DrawCommand& c) const;
    const Lines& lines(const TextKey& key);
    Metrics metrics(int px);
    float measure(const std::string& text, int px);
    void evict();

    // Where the canvas goes: turned across a touch screen held the other way than the game's shape.
    void placeCanvas();

    engine::InputFrame pending_;
    engine::Vec2 page_;  // the page's size in CSS pixels at the last poll
    bool touch_ = false;
    bool portrait_ = true;  // the shape the engine last asked for
    int turned_ = 0;        // +1 the canvas is drawn a quarter turn clockwise, -1 anticlockwise
    std::optional<engine::Vec2> screen_;
    bool hidden_ = false;  // the page was told to pause (one lifecycle event per edge)
    bool warnedNoSpeech_ = false;

    // The letterbox of the last frame: canvas units to the canvas element's pixels.
    float scale_ = 0, offX_ = 0, offY_ = 0;
    bool clipOn_ = false;
    float clip_[4] = {0, 0, 0, 0};

    std::unordered_map<std::string, int> images_;  // sprite file -> the page's image id (-1: unreadable)
    std::unordered_map<TextKey, Lines, TextKeyHash> texts_;
    std::unordered_map<int, Metrics> metrics_;
    std::unordered_map<std::string, float> widths_;  // "<px>:<text>" while breaking lines
    uint64_t frame_ = 0;
};

// Runs `frame(now)` at every animation frame of the page from now on (and once at once when the page asks,
// so that a tab being hidden is heard before the browser stops the frames). Called once.
void runFrames(std::function<void(double now)> frame);

// The game has ended itself (the menu's leave card): no more frames, and the page says goodbye with a way
// to play again, since a page cannot close its own tab.
void endPage();

// Calls `ready` once the game's font has been loaded as a web font (so that no label is ever measured
// with another font), or has failed to load (labels then use the browser's own font).
void whenFontReady(const std::string& fontPath, std::function<void()> ready);

// A parameter of the page's address (?scene=Game3&store=OPPO&show-ads): its value (empty when it has none),
// or nothing when the address does not name it.
std::optional<std::string> pageParameter(const std::string& name);

// Writes a line to the browser's console at that level (info, warn, error).
void consoleLine(const std::string& level, const std::string& text);

// Appends a line to window.mythquizTrace, where tests and QA tools read the game's events.
void publishTrace(const std::string& line);

// What the page asks of the game through window.mythquiz.query(what, arg): the game answers in text.
void setQueryHandler(std::function<std::string(const std::string& what, const std::string& arg)> handler);

}  // namespace platform::web
