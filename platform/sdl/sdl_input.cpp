// The SDL backend's input: mouse, fingers and keys as the engine's pointer events and key actions, and the
// window's and the application's comings and goings as lifecycle events.
#include "platform/sdl/sdl_impl.h"

namespace platform::sdl {

void SdlPlatform::poll(engine::InputFrame& input) {
    Impl& m = *impl_;
    if (!m.sdlUp) return;
    using PE = engine::PointerEvent;
    // Minimising sends "hidden" and "minimised", restoring "shown" and "restored", and a phone adds its own
    // background events: the engine hears one pause and one resume.
    auto background = [&](bool away) {
        if (away == m.inBackground) return;
        m.inBackground = away;
        input.lifecycle.push_back(away ? engine::AppEvent::Pause : engine::AppEvent::Resume);
    };
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                input.lifecycle.push_back(engine::AppEvent::Quit);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                background(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                background(false);
                break;
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        m.updateLayout();
                        m.redraw = true;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        background(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        background(false);
                        m.redraw = true;
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                        // The window system lost the picture (uncovered, moved to another screen).
                        m.redraw = true;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                m.remakeTextures();
                break;
            case SDL_KEYDOWN:
                if (ev.key.repeat) break;
                switch (ev.key.keysym.sym) {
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
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches arrive as finger events too; their mouse copies would press every button twice.
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
                input.pointer.push_back(
                    PE{ev.type == SDL_MOUSEBUTTONDOWN ? PE::Type::Down : PE::Type::Up,
                       m.windowToCanvas(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)), 0});
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                input.pointer.push_back(
                    PE{PE::Type::Move,
                       m.windowToCanvas(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)), 0});
                break;
            case SDL_MOUSEWHEEL: {
                if (ev.wheel.which == SDL_TOUCH_MOUSEID || ev.wheel.preciseY == 0) break;
                int mx = 0, my = 0;
#if SDL_VERSION_ATLEAST(2, 26, 0)
                mx = ev.wheel.mouseX, my = ev.wheel.mouseY;  // where the pointer was when the wheel turned
#else
                SDL_GetMouseState(&mx, &my);
#endif
                PE e{PE::Type::Wheel, m.windowToCanvas(static_cast<float>(mx), static_cast<float>(my)), 0};
                e.wheel = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.preciseY : ev.wheel.preciseY;
                input.pointer.push_back(e);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // Fingers get small ids from 1 up (0 is the mouse), reused once lifted.
                int id = 0;
                auto it = m.fingers.find(ev.tfinger.fingerId);
                if (it != m.fingers.end()) {
                    id = it->second;
                } else {
                    if (ev.type != SDL_FINGERDOWN) break;  // a finger that went down before the window knew it
                    id = 1;
                    while (
                        std::any_of(m.fingers.begin(), m.fingers.end(), [id](const auto& f) { return f.second == id; }))
                        ++id;
                    m.fingers[ev.tfinger.fingerId] = id;
                }
                const engine::Vec2 p = m.pixelToCanvas(ev.tfinger.x * m.outW, ev.tfinger.y * m.outH);
                const PE::Type t = ev.type == SDL_FINGERDOWN ? PE::Type::Down
                                   : ev.type == SDL_FINGERUP ? PE::Type::Up
                                                             : PE::Type::Move;
                input.pointer.push_back(PE{t, p, id});
                if (ev.type == SDL_FINGERUP) m.fingers.erase(ev.tfinger.fingerId);
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace platform::sdl
