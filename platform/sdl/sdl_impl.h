// What the SDL backend's files share: the state behind SdlPlatform (window, renderer, the caches of pictures,
// labels and fonts, the mixer's channels, the letterbox of the last frame) and the small types it keeps.
// Private to platform/sdl; each of the backend's files does one job on it.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_speech.h"

namespace platform::sdl {

constexpr int kPortraitW = 540, kPortraitH = 960;

struct TextKey {
    engine::render::SharedText text;  // a label's shared copy: compared and hashed without the bytes
    int px = 0;
    int wrapPx = 0;
    int outlinePx = 0;
    int hAlign = 0;  // multi-line blocks are aligned line by line when rasterised
    friend bool operator==(const TextKey&, const TextKey&) = default;
};

struct TextKeyHash {
    size_t operator()(const TextKey& k) const {
        size_t h = k.text.hash();
        auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
        mix(static_cast<size_t>(k.px));
        mix(static_cast<size_t>(k.wrapPx));
        mix(static_cast<size_t>(k.outlinePx));
        mix(static_cast<size_t>(k.hAlign));
        return h;
    }
};

// Glyphs are rasterised white once; colour and alpha changes are texture modulation, so a blinking or fading
// label never goes back to the rasteriser.
struct TextEntry {
    SDL_Texture* fill = nullptr;
    SDL_Texture* outline = nullptr;
    int w = 0, h = 0, ow = 0, oh = 0;
    uint64_t lastFrame = 0;
    // Drawn frames that used it, up to a few: a label that a scale animation passes through at one size
    // for a frame or two goes at once, not after the cache's time.
    uint32_t frames = 0;
};

struct FontEntry {
    TTF_Font* font = nullptr;
    uint64_t lastFrame = 0;
};

// A picture already scaled to a size it is drawn at other than its texture's. The software renderer scales
// and blends through a temporary surface on every copy that changes size; a copy at 1:1 is a plain blend.
struct ScaledImage {
    int w = 0, h = 0;
    SDL_Texture* texture = nullptr;  // made once the size has been asked for a few times
    int requests = 0;                // negative: the scaled copy could not be made; stretch instead
    uint64_t lastFrame = 0;
};

struct ImageEntry {
    SDL_Texture* texture = nullptr;  // null: not decoded (yet, or no longer), or `failed`
    int w = 0, h = 0;                // the picture's own size in pixels; source rectangles are in these
    int tw = 0, th = 0;              // the texture's size: the picture as drawn
    float decoded = 0;               // the scale the texture holds of the picture (1: full size)
    bool failed = false;             // the file could not be read or uploaded (already reported)
    bool inspected = false;
    bool solidWhite = false;  // every pixel opaque white: drawn as a filled rectangle of the tint
    bool opaque = false;      // no pixel lets anything through: drawn without blending when not faded
    // A rectangle of the texture (its pixels) where no pixel lets anything through, on the software renderer:
    // a card's inside, copied there without blending (sdl_draw.cpp, drawWholePixels). Empty: none kept.
    SDL_Rect inside{0, 0, 0, 0};
    uint64_t lastFrame = 0;  // the last drawn frame that used it
    // The most it was asked for in this round of eviction and in the one before: a picture drawn larger
    // only for a moment (the frame a scene turns the screen) is decoded again at its usual size.
    float needNow = 0, needBefore = 0;
    // The first drawn frame that wanted it larger than it is, in a row of such frames (0: none).
    uint64_t largerSince = 0;
    std::vector<ScaledImage> scaled;
    // The texture's pixels, premultiplied, once it has been drawn turned on the software renderer.
    std::vector<Uint32> turnPixels;
};

// The picture averaged down to w x h (straight alpha, ARGB8888); null when it cannot be made.
SDL_Surface* shrinkSurface(SDL_Surface* source, int w, int h);

// A large rectangle of the surface, about its centre, in which every pixel is opaque (sdl_image.cpp); empty
// when its centre lets anything through.
SDL_Rect opaqueInside(SDL_Surface* surface);

// The window pixels a sprite can touch: its rectangle (turned about its centre), a pixel more on each side
// for rounding and smoothing, cut to its mask (sdl_damage.cpp).
SDL_Rect spriteBounds(const engine::render::DrawCommand& c, float scale, float offX, float offY);

inline Uint8 toByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

inline int horizontalOf(engine::render::TextAlign a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
inline int verticalOf(engine::render::TextAlign a) { return static_cast<int>(a) / 3; }    // 0 upper, 1 middle, 2 lower

// The audio device opening on a thread of its own, and what was asked of it meanwhile (sdl_audio_open.cpp).
struct AudioOpening;

struct SdlPlatform::Impl {
    SdlOptions opt;
    SDL_Window* window = nullptr;
    bool realDisplay = false;  // a window on a screen (not the offscreen or dummy driver): fitted and centred
    SDL_Renderer* renderer = nullptr;
    bool sdlUp = false, ttfUp = false, imgUp = false, audioUp = false, mixInitOgg = false;
    std::string driver;

    // Font: the file is read once and every size opens from memory.
    std::vector<unsigned char> fontData;
    bool fontOk = false;
    std::unordered_map<uint64_t, FontEntry> fonts;  // (pixel size << 16) | outline pixels

    std::unordered_map<std::string, ImageEntry> images;
    size_t imageBytes = 0;  // held by the pictures' textures (scaled copies and turned pictures' pixels aside)
    std::unordered_map<TextKey, TextEntry, TextKeyHash> texts;
    // Only renderers that scale on the CPU gain from keeping pictures at their drawn size.
    bool prescale = false;
    SDL_Rect clip{0, 0, 0, 0};
    SDL_Texture* white = nullptr;    // 1x1, for solid rectangles
    SDL_Texture* checker = nullptr;  // the missing-sprite placeholder

    std::unordered_map<std::string, Mix_Chunk*> chunks;  // null: could not be read (already reported)
    std::unordered_map<int, int> voiceChannel;
    int channelsAllocated = 0;

    // The letterbox transform of the last presented frame; input maps through the frame the player saw.
    float canvasW = 1920, canvasH = 1080;
    float scale = 1, offX = 0, offY = 0;
    int outW = 0, outH = 0;

    // The last presented frame. A frame that draws exactly this again presents nothing, unless the window
    // has lost or changed its picture since (exposed, resized, restored, turned): `redraw`.
    engine::render::DrawList last;
    bool haveLast = false;
    // The list as the engine gave it, when tiles were placed for `last` (sdl_tiles.cpp): a still screen is
    // known by it without placing them again.
    engine::render::DrawList lastGiven;
    bool lastPlaced = false;
    bool redraw = false;
    // Where the software renderer has no window surface to keep its frame in (`keptSurface`), it draws each
    // frame into this texture, which keeps it, and copies it to the window. Either way a frame draws again
    // only the pixels its changed commands cover (sdl_damage.cpp). Null elsewhere. keptW/keptH: the size of
    // whichever keeps the frame.
    SDL_Texture* kept = nullptr;
    int keptW = 0, keptH = 0;
    struct Damage {
        bool none = false;  // every command lands on the same pixels: nothing to draw
        bool whole = true;  // draw the whole frame; otherwise only `rect` (window pixels)
        SDL_Rect rect{0, 0, 0, 0};
    };
    // Pictures decoded or scaled anew. A part drawn with one that its command reaches out of shows the new
    // picture only inside the part: `partStale`, and the next frame is drawn whole.
    uint64_t picturesMade = 0;
    bool partStale = false;
    Damage damage(const engine::render::DrawList& was, const engine::render::DrawList& now) const;
    // The list with each picture that meets the one drawn before it edge to edge moved to that one's rounded
    // edge, in `out` (sdl_tiles.cpp); false when nothing moves (`out` untouched).
    bool meetTiles(const engine::render::DrawList& list, engine::render::DrawList& out) const;
    // Whether two pictures (their opacity aside) together cover the canvas at the letterbox in force.
    bool tilesCover(const engine::render::DrawCommand& a, const engine::render::DrawCommand& b) const;
    // The kept texture at the window's size; null when the renderer cannot draw into one.
    SDL_Texture* keptFrame();
    // Where the software renderer keeps its frame first: the window's own surface, which it draws into and
    // which holds its pixels between frames. Null without one (then `kept`); a new one makes the frame whole.
    bool surfaceKeeps = false;
    SDL_Surface* keptSurface = nullptr;
    SDL_Surface* windowFrame();
    uint64_t presented = 0;
    uint64_t frame = 0;  // drawn frames: the clock of the caches
    uint64_t rasterised = 0;
    Uint64 startCounter = 0;
    double counterFreq = 1;
    std::unordered_map<SDL_FingerID, int> fingers;
    bool inBackground = false;  // minimised, hidden or sent to the background: the engine was told to pause
    // Input (sdl_input.cpp): each kind of SDL event into the frame's input. Minimising sends "hidden" and
    // "minimised", restoring "shown" and "restored", and a phone adds its own background events: the engine
    // hears one pause and one resume (background).
    void background(bool away, engine::InputFrame& input);
    void windowEvent(const SDL_WindowEvent& e, engine::InputFrame& input);
    static void keyEvent(const SDL_KeyboardEvent& e, engine::InputFrame& input);
    void displayEvent(const SDL_DisplayEvent& e, engine::InputFrame& input) const;
    void mouseEvent(const SDL_Event& e, engine::InputFrame& input);
    void fingerEvent(const SDL_TouchFingerEvent& e, engine::InputFrame& input);

    void error(const std::string& m) const {
        if (opt.onError)
            opt.onError(m);
        else
            std::fprintf(stderr, "[sdl] error: %s\n", m.c_str());
    }
    void warning(const std::string& m) const {
        if (opt.onWarning)
            opt.onWarning(m);
        else
            std::fprintf(stderr, "[sdl] warning: %s\n", m.c_str());
    }

    // Window and letterbox (sdl_window.cpp).
    void initVideo();
    void updateLayout();
    engine::Vec2 pixelToCanvas(float px, float py) const;
    engine::Vec2 windowToCanvas(float wx, float wy) const;
    void closeVideo();
    // Pictures (sdl_image.cpp): the entry of a sprite's file, made on first use; its texture decoded at
    // least at `need` of its size (the larger of that and the window's scale); copies at other sizes.
    void initImages();
    ImageEntry& image(const engine::Sprite& s);
    SDL_Texture* texture(ImageEntry& e, const engine::Sprite& s, float need);
    void dropTexture(ImageEntry& e);
    SDL_Texture* scaledImage(ImageEntry& e, int w, int h);
    void evictImages(uint64_t keep);
    void evictOverBudget();
    void closeImages();
    // Drawing (sdl_draw.cpp).
    void makeBuiltinTextures();
    // The whole list, or only what falls inside `only` (window pixels) over what is there already.
    void renderList(const engine::render::DrawList& list, const SDL_Rect* only = nullptr);
    // One sprite command, in the steps below (sdl_draw.cpp): where its pixels come from, then a solid fill, a
    // picture at whole pixels, one stretched piece or nine slices.
    struct SpriteSource {
        SDL_Texture* tex = nullptr;
        ImageEntry* picture = nullptr;  // the decoded picture; null for a fill or the missing-picture checker
        int tw = 1, th = 1;             // the source's size: rectangles are in its pixels
        float kx = 1, ky = 1;           // from those to the texture's pixels
        bool sliced = false, stretchSource = true;
        int border[4] = {0, 0, 0, 0};  // left, bottom, right, top
        Uint8 r = 255, g = 255, b = 255;
    };
    void drawSprite(const engine::render::DrawCommand& c);
    bool blendFillInWindow(const SDL_FRect& box, Uint8 r, Uint8 g, Uint8 b, Uint8 a);
    SpriteSource spriteSource(const engine::render::DrawCommand& c);
    bool drawWholePixels(const engine::render::DrawCommand& c, const SpriteSource& s, const SDL_FRect& full,
                         float fill);
    void drawPiece(const engine::render::DrawCommand& c, const SpriteSource& s, float fillLimit, SDL_FPoint centre,
                   float sx, float sy, float sw, float sh, SDL_FRect d);
    void drawSliced(const engine::render::DrawCommand& c, const SpriteSource& s, const SDL_FRect& full, float fillLimit,
                    SDL_FPoint centre);
    // A turned picture by our own sampling, on the software renderer (sdl_turn.cpp); false: SDL turns it.
    bool drawTurned(const engine::render::DrawCommand& c, const SpriteSource& s, const SDL_FRect& full);
    const std::vector<Uint32>* turnSource(ImageEntry& e);
    SDL_Texture* turned = nullptr;  // what drawTurned blends, at the size of the largest so far
    int turnedW = 0, turnedH = 0;
    // Text (sdl_text.cpp).
    void initFont();
    void drawText(const engine::render::DrawCommand& c);
    TTF_Font* font(int px, int outlinePx);
    TextEntry* text(const TextKey& key);
    TextKey textKey(const engine::render::DrawCommand& c) const;
    void evictTexts(uint64_t keep);
    // Labels drawn at one size for a frame or two (every frame: they come many a frame while a label zooms).
    void evictPassingTexts();
    void closeText();
    // Frees what the last frames no longer drew: labels passed through at once, the rest every 30 frames
    // (sdl_platform.cpp).
    void evict();
    // After a lost device: every texture let go, made again as the next frame draws (sdl_device_reset.cpp).
    void remakeTextures();
    std::unique_ptr<SdlSpeech> speech;  // reading aloud (sdl_platform_speech.cpp); made on first use
    // Sound (sdl_audio.cpp). The device opens beside the first frames, never ahead of them
    // (sdl_audio_open.cpp): until it is up, the sounds asked for wait in audioOpening.
    std::unique_ptr<AudioOpening> audioOpening;  // null once the opener's result is taken
    Impl();
    ~Impl();
    void initAudio();
    // Takes the opener's result once it has one (with wait: waits for it), starting what waited; whether
    // sound plays now. False while the device is still opening (audioOpening is then set).
    bool audioReady(bool wait = false);
    // What is asked of the device while it opens (nothing once it has: audioReady says which).
    void holdPlay(int voice, const engine::AudioClip& clip, bool loop, float volume);
    void holdStop(int voice);
    void holdVolume(int voice, float volume);
    void holdPause(bool paused);
    void startSound(int voice, const engine::AudioClip& clip, bool loop, float volume);
    int channelFor(int voice);
    void closeAudio();
};

}  // namespace platform::sdl
