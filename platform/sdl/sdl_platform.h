// PLATFORM      SDL2 desktop (Linux first): a resizable window that turns between portrait and landscape like a
//               phone, or SDL's "offscreen" video driver for rendered runs without a display.
//
// IMPLEMENTS    name, now (performance counter), poll (mouse, wheel and fingers as pointer events in canvas units;
//               Escape / Android back -> Back, F12 -> Screenshot, F1 -> DebugOverlay; window close or
//               the system ending the application -> Quit; minimised, hidden or sent to the background ->
//               Pause, restored or back in the foreground -> Resume (one of each per edge); window
//               resizes), present (nothing when the list equals the last one presented and the window still
//               shows it; else letterboxed uniform scale of the canvas; sprites with tint, alpha,
//               horizontal fill, rotation and nine-slice; solid rectangles; UTF-8 Chinese text with nine
//               alignments, wrapping, outline; clip rectangles of masks), measureTextHeight, screenSize (the
//               window's drawing area: a resized window gives the canvas its shape), setOrientation (540x960 /
//               960x540 window), playSound / setSoundVolume / stopSound (one mixer channel per voice, its volume
//               the source's; the device opens on a thread of its own beside the first frames, and what is asked
//               before it is up waits, a clip that would be over by then dropped), pauseSounds / resumeSounds (every
//               channel held and let go), saveScreenshot (PNG of the last presented frame), canSpeak / speak /
//               stopSpeaking (espeak-ng's Mandarin, synthesised on a worker thread and played on a mixer channel of
//               its own: sdl_speech.h).
//
// LIMITATIONS   The letterbox bars are black; nothing is drawn outside the canvas. Text is drawn unscaled at
//               the window's pixel size, so a rotated label is rotated as a whole but never stretched. Lines
//               are broken by the engine's text layout (engine/ui/text_layout.h: greedy, per Chinese
//               character, per word for Latin text, closing punctuation never starting a line), measured
//               with SDL_ttf; there is no hyphenation and no right-to-left text.
//               The outline fades with the text's alpha. A missing sprite draws a magenta/black checker; a
//               missing sound plays nothing; either is reported once per file. A missing game font is reported
//               and the fallback used; without any usable font a label shows as a magenta frame. Pointer
//               positions in the letterbox bars lie outside the canvas (not clamped), so they hit nothing. Without an
//               audio device the "dummy" audio driver swallows sound. A screenshot draws the last list again into the
//               back buffer and reads it back, so it has the current window's size.
//
// DEPENDENCIES  SDL2 (>= 2.0.18 for the float render calls), SDL2_image (PNG load and save), SDL2_ttf (>= 2.0.18
//               for newline-only wrapping and wrapped alignment), SDL2_mixer, libespeak-ng; Debian: libsdl2-dev,
//               libsdl2-image-dev, libsdl2-ttf-dev, libsdl2-mixer-dev, libespeak-ng-dev, espeak-ng-data.
//
// FILES         one job each, sharing the state in sdl_impl.h: sdl_platform.cpp (start-up, teardown, the
//               frame), sdl_window.cpp (window and letterbox), sdl_draw.cpp (image cache and drawing),
//               sdl_text.cpp (fonts and labels), sdl_input.cpp, sdl_audio.cpp, sdl_audio_open.cpp (the device
//               opening), sdl_screenshot.cpp, sdl_platform_speech.cpp (reading aloud, with sdl_speech.cpp and
//               espeak_synth.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/platform.h"

namespace platform::sdl {

class SdlSpeech;

struct SdlOptions {
    std::string title = "mythquiz";
    // Portrait opens a 540x960 window, a landscape orientation 960x540 (the size of a real phone).
    engine::ScreenOrientation orientation = engine::ScreenOrientation::LandscapeLeft;
    // The game's TTF; when it is missing, the first readable file of fallbackFonts is used instead.
    std::string fontPath;
    std::vector<std::string> fallbackFonts = {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};
    // No window on screen: SDL's offscreen video driver. Also chosen when there is no DISPLAY (or Wayland)
    // to open a window on, or when the display cannot be opened.
    bool offscreen = false;
    bool vsync = true;
    // Text cache entries that were not drawn for this many frames are freed.
    int textCacheFrames = 180;
    // The pictures' textures may hold this much; beyond it those drawn longest ago are freed (and read
    // again when they come back). At a phone-sized window a scene's pictures take 5 to 10 MB.
    size_t imageCacheBytes = 16u << 20;
    // Set where the device turns the screen itself (a phone's activity): orientations are asked of it instead
    // of resizing the window, the window takes the size SDL then reports, and the display's rotation that SDL
    // reports comes back to the engine as how the device stands (InputFrame::turned).
    std::function<void(engine::ScreenOrientation)> turnDevice;
    // Set where the system reads aloud (a phone's own speech engine): the platform's canSpeak, speak and
    // stopSpeaking go there instead of to the desktop's synthesiser. All three or none.
    struct Speech {
        std::function<bool(const std::string& language)> canSpeak;
        std::function<void(const std::string& text, const std::string& language)> speak;
        std::function<void()> stop;
    };
    std::optional<Speech> systemSpeech;
    std::function<void(const std::string&)> onError;    // unset: standard error
    std::function<void(const std::string&)> onWarning;  // unset: standard error
};

// Whether a window draws through SDL's software renderer rather than the GPU's: on a machine without a GPU
// device (a virtual display, a server) the "accelerated" renderer would be GL rasterised in software, which
// costs far more. SDL_RENDER_DRIVER, when set, decides instead. (The offscreen driver always draws in
// software.)
bool preferSoftwareRenderer();

class SdlPlatform : public engine::Platform {
public:
    explicit SdlPlatform(SdlOptions options = {});
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    const char* name() const override { return "sdl"; }
    double now() override;
    void poll(engine::InputFrame& input) override;
    void present(const engine::render::DrawList& list) override;
    void setOrientation(engine::ScreenOrientation orientation) override;
    // The window's drawing area: a window the player resizes gives the canvas its shape.
    std::optional<engine::Vec2> screenSize() const override;
    void playSound(int voice, const engine::AudioClip& clip, bool loop, float volume) override;
    void setSoundVolume(int voice, float volume) override;
    void stopSound(int voice) override;
    // Rasterises the label as present() would (and keeps it for drawing), at the window's current scale.
    std::optional<float> measureTextHeight(const engine::render::DrawCommand& text) override;
    void pauseSounds() override;
    void resumeSounds() override;
    bool saveScreenshot(const std::string& path) override;
    bool canSpeak(const std::string& language) override;
    void speak(const std::string& text, const std::string& language) override;
    void stopSpeaking() override;

    // False when SDL could not give a renderer at all; then present and poll do nothing useful.
    bool ok() const;
    // "x11", "offscreen", ... and the renderer's name; for logs and tests.
    std::string videoDriver() const;
    std::string rendererName() const;
    // Whether sound plays: waits for the device, which opens beside the first frames, to be up or given up.
    bool audioAvailable() const;
    // Window size in pixels (the renderer's output), for tests and the debug overlay.
    void outputSize(int& width, int& height) const;
    // Resizes the window as a user dragging its corner would; the next frame is letterboxed to it.
    void resizeWindow(int width, int height);
    // Text textures currently cached (for tests of the cache and the debug overlay).
    size_t cachedTextCount() const;
    // Labels rasterised since start-up; a frame that repeats the last one adds none.
    uint64_t textRasterCount() const;
    // Bytes held by the pictures' textures (their scaled copies aside), for tests of the image cache.
    size_t imageTextureBytes() const;
    // Frames drawn and presented: a frame equal to the last one presents nothing (a still screen), unless
    // the window needs its picture again.
    uint64_t presentedFrames() const;
    // What the window shows now, as RGB rows, on a renderer that keeps its frame and draws again only what
    // changed (the software one); false elsewhere. Tests hold it to a screenshot, which draws all anew.
    bool presentedPixels(std::vector<uint8_t>& rgb, int& w, int& h);
    // The reading aloud, for its tests and the benchmark (made on first use).
    SdlSpeech& speech();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::sdl
