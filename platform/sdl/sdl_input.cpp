// The SDL backend's input: mouse, fingers and keys as the engine's pointer events and key actions, and the
// window's and the application's comings and goings as lifecycle events.
#include "platform/sdl/sdl_impl.h"

namespace platform::sdl {

using PE = engine::PointerEvent;

void SdlPlatform::poll(engine::InputFrame& input) {
    Impl& m = *impl_;
    if (!m.sdlUp) return;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                input.lifecycle.push_back(engine::AppEvent::Quit);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                m.background(true, input);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                m.background(false, input);
                break;
            case SDL_WINDOWEVENT:
                m.windowEvent(ev.window, input);
                break;
            case SDL_DISPLAYEVENT:
                m.displayEvent(ev.display, input);
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                m.remakeTextures();
                break;
            case SDL_KEYDOWN:
                Impl::keyEvent(ev.key, input);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
            case SDL_MOUSEWHEEL:
                m.mouseEvent(ev, input);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                m.fingerEvent(ev.tfinger, input);
                break;
            default:
                break;
        }
    }
}

void SdlPlatform::Impl::background(bool away, engine::InputFrame& input) {
    if (away == inBackground) return;
    inBackground = away;
    input.lifecycle.push_back(away ? engine::AppEvent::Pause : engine::AppEvent::Resume);
}

void SdlPlatform::Impl::windowEvent(const SDL_WindowEvent& e, engine::InputFrame& input) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            updateLayout();
            redraw = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            background(true, input);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            background(false, input);
            redraw = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            // The window system lost the picture (uncovered, moved to another screen).
            redraw = true;
            break;
        default:
            break;
    }
}

// A device that turns (SDL's Android port reports the display's rotation) tells the engine how it now stands.
// A desktop window keeps the shape the game gave it, whatever way its monitor stands.
void SdlPlatform::Impl::displayEvent(const SDL_DisplayEvent& e, engine::InputFrame& input) const {
    if (e.event != SDL_DISPLAYEVENT_ORIENTATION || !opt.turnDevice) return;
    using O = engine::ScreenOrientation;
    switch (static_cast<SDL_DisplayOrientation>(e.data1)) {
        case SDL_ORIENTATION_PORTRAIT:
            input.turned = O::Portrait;
            break;
        case SDL_ORIENTATION_PORTRAIT_FLIPPED:
            input.turned = O::PortraitUpsideDown;
            break;
        case SDL_ORIENTATION_LANDSCAPE:  // the display turned a quarter so its top lies left: Android's LANDSCAPE
            input.turned = O::LandscapeLeft;
            break;
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
            input.turned = O::LandscapeRight;
            break;
        case SDL_ORIENTATION_UNKNOWN:
            break;
    }
}

void SdlPlatform::Impl::keyEvent(const SDL_KeyboardEvent& e, engine::InputFrame& input) {
    if (e.repeat) return;
    switch (e.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            input.keys.push_back(engine::KeyAction::Back);
            break;
        case SDLK_F12:
            input.keys.push_back(engine::KeyAction::Screenshot);
            break;
        case SDLK_F1:
            input.keys.push_back(engine::KeyAction::DebugOverlay);
            break;
        default:
            break;
    }
}

void SdlPlatform::Impl::mouseEvent(const SDL_Event& ev, engine::InputFrame& input) {
    switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events too; their mouse copies would press every button twice.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return;
            input.pointer.push_back(PE{ev.type == SDL_MOUSEBUTTONDOWN ? PE::Type::Down : PE::Type::Up,
                                       windowToCanvas(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)),
                                       0});
            return;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return;
            input.pointer.push_back(PE{
                PE::Type::Move, windowToCanvas(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)), 0});
            return;
        case SDL_MOUSEWHEEL: {
            if (ev.wheel.which == SDL_TOUCH_MOUSEID || ev.wheel.preciseY == 0) return;
            int mx = 0, my = 0;
#if SDL_VERSION_ATLEAST(2, 26, 0)
            mx = ev.wheel.mouseX, my = ev.wheel.mouseY;  // where the pointer was when the wheel turned
#else
            SDL_GetMouseState(&mx, &my);
#endif
            PE e{PE::Type::Wheel, windowToCanvas(static_cast<float>(mx), static_cast<float>(my)), 0};
            e.wheel = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.preciseY : ev.wheel.preciseY;
            input.pointer.push_back(e);
            return;
        }
        default:
            return;
    }
}

void SdlPlatform::Impl::fingerEvent(const SDL_TouchFingerEvent& e, engine::InputFrame& input) {
    // Fingers get small ids from 1 up (0 is the mouse), reused once lifted.
    int id = 0;
    auto it = fingers.find(e.fingerId);
    if (it != fingers.end()) {
        id = it->second;
    } else {
        if (e.type != SDL_FINGERDOWN) return;  // a finger that went down before the window knew it
        id = 1;
        while (std::any_of(fingers.begin(), fingers.end(), [id](const auto& f) { return f.second == id; })) ++id;
        fingers[e.fingerId] = id;
    }
    const engine::Vec2 p = pixelToCanvas(e.x * outW, e.y * outH);
    const PE::Type t = e.type == SDL_FINGERDOWN ? PE::Type::Down
                       : e.type == SDL_FINGERUP ? PE::Type::Up
                                                : PE::Type::Move;
    input.pointer.push_back(PE{t, p, id});
    if (e.type == SDL_FINGERUP) fingers.erase(e.fingerId);
}

}  // namespace platform::sdl
