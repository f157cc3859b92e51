// The SDL player as a child at the window plays it, for the recording's test and its size benchmark: a
// desktop session (app/desktop_session.h) on the offscreen driver, its mouse and keys pushed through SDL's
// own queue, its frames on an uneven clock.
#pragma once

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/address.h"
#include "app/desktop_session.h"
#include "app/simulated_host.h"
#include "engine/core/node.h"
#include "engine/random/random.h"
#include "engine/render/letterbox.h"
#include "engine/ui/ui_system.h"
#include "platform/sdl/sdl_platform.h"

namespace recording {

inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

inline std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Plays the desktop session the way a child at the window does, a frame at a time.
class Window {
public:
    Window(const app::CommandLine& cl) {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        platform::sdl::SdlOptions o;
        o.offscreen = true;
        o.vsync = false;
        o.orientation = engine::ScreenOrientation::Portrait;
        o.fontPath = cl.content + "/fonts/mythquiz.ttf";
        sdl_ = std::make_unique<platform::sdl::SdlPlatform>(o);
        session_ = std::make_unique<app::DesktopSession>(cl, *sdl_, now_);
    }
    ~Window() {
        session_.reset();
        sdl_.reset();
        engine::Random::reset();
    }
    bool start(std::string& error) {
        if (!session_->init(error)) return false;
        addresses_ = std::make_unique<app::AddressEvaluator>(*session_->desktop().player().engine());
        return true;
    }

    // Frames on a clock as uneven as a real one: now and then a slow frame.
    void frames(int n) {
        for (int i = 0; i < n && session_->running(); ++i) {
            ++count_;
            now_ += count_ % 97 == 0 ? 0.09 : 1.0 / 60 + 0.0007 * ((count_ * 7) % 5 - 2);
            session_->frame(now_);
        }
    }
    void wait(double seconds) { frames(int(std::ceil(seconds * 60))); }

    bool shown(const std::string& address) {
        if (!session_->running()) return false;
        app::AddressValue v = addresses_->evaluate(address);
        return v.found && addresses_->format(v) == "true";
    }

    // A press, a small move and a release with the mouse over the node's centre, as SDL hands them to the
    // window.
    bool tap(const std::string& address) {
        if (!session_->running()) return false;
        engine::Engine& e = *session_->desktop().player().engine();
        app::AddressValue v = addresses_->evaluate(address);
        engine::Node* node = dynamic_cast<engine::Node*>(v.object);
        if (auto* c = dynamic_cast<engine::Component*>(v.object)) node = &c->node();
        auto* ui = engine::ui::UiSystem::of(e);
        if (!v.found || !node || !ui || !node->activeInHierarchy()) return false;
        const engine::Vec2 at = ui->screenCenter(*node);
        tapAt(at.x, at.y);
        return true;
    }
    // The same at a point of the canvas (canvas units, top-left origin): what the host draws over the game.
    void tapAt(float cx, float cy) {
        const engine::Vec2 canvas = engine::ui::UiSystem::of(*session_->desktop().player().engine())->canvasSize();
        int w = 0, h = 0;
        sdl_->outputSize(w, h);
        const auto box = engine::render::Letterbox::fit(float(w), float(h), canvas.x, canvas.y);
        const int x = int(std::lround(cx * box.scale + box.offsetX)),
                  y = int(std::lround(cy * box.scale + box.offsetY));
        mouse(SDL_MOUSEBUTTONDOWN, x, y);
        mouse(SDL_MOUSEMOTION, x + 1, y);
        frames(2);
        mouse(SDL_MOUSEBUTTONUP, x + 1, y);
        frames(1);
    }
    engine::Vec2 canvasSize() { return engine::ui::UiSystem::of(*session_->desktop().player().engine())->canvasSize(); }
    app::SimulatedHost& host() { return session_->desktop().host(); }
    void key(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.state = SDL_PRESSED;
        SDL_PushEvent(&e);
    }
    void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    }
    void finish() { session_->finish(); }
    bool running() { return session_->running(); }

private:
    static void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y;
        } else {
            e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        SDL_PushEvent(&e);
    }

    double now_ = 1000;  // the platform's clock need not start at 0
    int count_ = 0;
    std::unique_ptr<platform::sdl::SdlPlatform> sdl_;
    std::unique_ptr<app::DesktopSession> session_;
    std::unique_ptr<app::AddressEvaluator> addresses_;
};

// Taps `address` until `done` shows (at most `tries` taps, `between` seconds apart).
inline void tapUntil(Window& w, const std::string& address, const std::string& done, int tries, double between) {
    for (int i = 0; i < tries && !w.shown(done) && w.running(); ++i) {
        w.tap(address);
        w.wait(between);
    }
}

}  // namespace recording
