// A tiny manual viewer for the SDL backend: shows the sample quiz frame in a phone-sized window.
//   sdl_viewer [--landscape] [--offscreen] [--shot FILE.png] [--frames N]
// Keys: F1 (the debug-overlay key) turns the window, F12 writes sdl_viewer.png, Esc or closing the window quits. Clicks
// and touches print their canvas position, which checks the letterbox mapping by hand.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/sdl/sample_frame.h"
#include "platform/sdl/sdl_platform.h"

int main(int argc, char** argv) {
    bool portrait = true;
    platform::sdl::SdlOptions opt;
    opt.fontPath = MYTHQUIZ_SDL_FONT;
    std::string shot;
    long frames = -1;  // run until closed
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--landscape")
            portrait = false;
        else if (a == "--portrait")
            portrait = true;
        else if (a == "--offscreen")
            opt.offscreen = true;
        else if (a == "--shot" && i + 1 < argc)
            shot = argv[++i];
        else if (a == "--frames" && i + 1 < argc)
            frames = std::strtol(argv[++i], nullptr, 10);
        else {
            std::fprintf(stderr, "usage: sdl_viewer [--landscape] [--offscreen] [--shot FILE.png] [--frames N]\n");
            return 2;
        }
    }
    // A screenshot run without a frame count stops after the shot.
    if (!shot.empty() && frames < 0) frames = 2;
    opt.orientation = portrait ? engine::ScreenOrientation::Portrait : engine::ScreenOrientation::LandscapeLeft;
    platform::sdl::SdlPlatform sdl(opt);
    if (!sdl.ok()) return 1;
    std::printf("video driver %s, renderer %s\n", sdl.videoDriver().c_str(), sdl.rendererName().c_str());

    platform::sdl::SampleFrameOptions frameOpt;
    frameOpt.contentRoot = std::string(MYTHQUIZ_REPO_ROOT) + "/content";
    for (long n = 0; frames < 0 || n < frames; ++n) {
        engine::InputFrame in;
        sdl.poll(in);
        if (in.has(engine::AppEvent::Quit)) break;
        bool quit = false;
        for (const auto k : in.keys) {
            if (k == engine::KeyAction::Back) quit = true;
            if (k == engine::KeyAction::DebugOverlay) {
                portrait = !portrait;
                sdl.setOrientation(portrait ? engine::ScreenOrientation::Portrait
                                            : engine::ScreenOrientation::LandscapeLeft);
            }
            if (k == engine::KeyAction::Screenshot && sdl.saveScreenshot("sdl_viewer.png"))
                std::printf("wrote sdl_viewer.png\n");
        }
        if (quit) break;
        for (const auto& p : in.pointer)
            if (p.type == engine::PointerEvent::Type::Down || p.type == engine::PointerEvent::Type::Up)
                std::printf("pointer %d %s at %.0f, %.0f\n", p.pointer,
                            p.type == engine::PointerEvent::Type::Down ? "down" : "up", p.position.x, p.position.y);
        frameOpt.portrait = portrait;
        sdl.present(platform::sdl::makeSampleFrame(frameOpt));
    }
    if (!shot.empty()) {
        if (!sdl.saveScreenshot(shot)) return 1;
        int w = 0, h = 0;
        sdl.outputSize(w, h);
        std::printf("wrote %s (%dx%d)\n", shot.c_str(), w, h);
    }
    return 0;
}
