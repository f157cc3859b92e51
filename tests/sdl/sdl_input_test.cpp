// Input as the engine sees it: SDL events pushed into the queue come out of poll() as pointer events in
// canvas units (through the letterbox of the last frame), key actions and lifecycle events.
#include "tests/sdl/sdl_fixture.h"

namespace sdltest {
namespace {

using engine::Color;
using engine::KeyAction;
using engine::PointerEvent;

// Pushes one left-button or motion event in window pixels. SDL_PushEvent copies the event, so the
// local may go out of scope. A `which` of 0 stands for an ordinary mouse; SDL_TOUCH_MOUSEID marks
// a mouse event that SDL made from a touch.
void pushMouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the position has to go into the member that matches the type:
    // `motion` for a move, `button` for a press or release.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
        e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    SDL_PushEvent(&e);
}

// Finger positions are fractions of the window from 0 to 1, not pixels as for the mouse.
void pushFinger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x, e.tfinger.y = y;
    SDL_PushEvent(&e);
}

// Only the key-down is pushed, with no release after it. A nonzero `repeat` marks the event as
// coming from a key held down.
void pushKey(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    e.key.state = SDL_PRESSED;
    SDL_PushEvent(&e);
}

// Each call starts from an empty InputFrame, so the result holds only what this one poll added.
engine::InputFrame pollAll(platform::sdl::SdlPlatform& sdl) {
    engine::InputFrame in;
    sdl.poll(in);
    return in;
}

TEST_F(SdlTest, PointerPositionsMapThroughTheLetterbox) {
    auto& sdl = open(engine::ScreenOrientation::Portrait);
    // A landscape canvas in the portrait window: scale 0.28125, canvas from y 328.125 to 631.875.
    sdl.present(canvas(1920, 1080));
    pollAll(sdl);  // whatever the window's opening left in the queue
    struct Case {
        const char* name;
        int wx, wy;
        float cx, cy;
    };
    // Window to canvas is (w - offset) / scale. The scale is 540 / 1920 = 0.28125 and the bar
    // above is (960 - 303.75) / 2 = 328.125 pixels high. So window y 560 gives 231.875 / 0.28125 =
    // 824.444, and y 100 gives -811.111: positions in the bars are passed on unclamped.
    const Case cases[] = {
        {"centre", 270, 480, 960, 540},
        {"canvas top-left", 0, 328, 0, -0.444f},
        {"right edge, lower half", 540, 560, 1920, 824.444f},
        {"in the bar above: outside the canvas, so over no button", 270, 100, 960, -811.111f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        pushMouse(SDL_MOUSEBUTTONDOWN, k.wx, k.wy);
        pushMouse(SDL_MOUSEMOTION, k.wx, k.wy);
        pushMouse(SDL_MOUSEBUTTONUP, k.wx, k.wy);
        const auto in = pollAll(sdl);
        // Must stop the test on failure, since the loop below indexes three events.
        ASSERT_EQ(in.pointer.size(), 3u);
        const PointerEvent::Type order[] = {PointerEvent::Type::Down, PointerEvent::Type::Move, PointerEvent::Type::Up};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(in.pointer[i].type, order[i]);
            // The mouse is pointer 0; fingers are numbered from 1.
            EXPECT_EQ(in.pointer[i].pointer, 0);
            EXPECT_NEAR(in.pointer[i].position.x, k.cx, 0.01f);
            // One window pixel is about 3.56 canvas units here, so 0.01 is tight enough to notice
            // the bar's offset rounded to 328, which would shift y by 0.444.
            EXPECT_NEAR(in.pointer[i].position.y, k.cy, 0.01f);
        }
    }
}

TEST_F(SdlTest, FingersBecomePointersOfTheirOwnAndTheirMouseCopiesAreDropped) {
    auto& sdl = open(engine::ScreenOrientation::Portrait);
    // This canvas has the window's own shape, so there are no bars and a finger's fraction maps
    // straight to canvas units: 0.1 of 1080 is 108, 0.9 of 1920 is 1728.
    sdl.present(canvas(1080, 1920));
    pollAll(sdl);
    pushFinger(SDL_FINGERDOWN, 501, 0.5f, 0.25f);
    pushMouse(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID);  // SDL's mouse copy of the touch
    pushFinger(SDL_FINGERDOWN, 777, 0.1f, 0.9f);
    pushFinger(SDL_FINGERMOTION, 501, 0.75f, 0.25f);
    pushFinger(SDL_FINGERUP, 501, 0.75f, 0.25f);
    pushFinger(SDL_FINGERDOWN, 902, 0.5f, 0.5f);    // takes the id the first finger freed
    pushFinger(SDL_FINGERMOTION, 333, 0.5f, 0.5f);  // never went down in this window
    const auto in = pollAll(sdl);
    using T = PointerEvent::Type;
    struct Want {
        T type;
        int pointer;
        float x, y;
    };
    // Seven events go in and five come out: the mouse copy and the motion of the unknown finger
    // 333 leave nothing. Finger 501 is pointer 1 and 777 is pointer 2; once 501 lifts, 902 gets 1
    // again.
    const Want want[] = {
        {T::Down, 1, 540, 480}, {T::Down, 2, 108, 1728}, {T::Move, 1, 810, 480},
        {T::Up, 1, 810, 480},   {T::Down, 1, 540, 960},
    };
    ASSERT_EQ(in.pointer.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE("event " + std::to_string(i));
        EXPECT_EQ(in.pointer[i].type, want[i].type);
        EXPECT_EQ(in.pointer[i].pointer, want[i].pointer);
        EXPECT_NEAR(in.pointer[i].position.x, want[i].x, 0.5f);
        EXPECT_NEAR(in.pointer[i].position.y, want[i].y, 0.5f);
    }
}

TEST_F(SdlTest, KeysBecomeActions) {
    auto& sdl = open(engine::ScreenOrientation::Portrait);
    pollAll(sdl);
    pushKey(SDLK_ESCAPE);
    pushKey(SDLK_AC_BACK);
    pushKey(SDLK_F12);
    pushKey(SDLK_F1);
    pushKey(SDLK_a);       // no action
    pushKey(SDLK_F12, 1);  // a held key repeats; one screenshot is enough
    auto in = pollAll(sdl);
    // Escape and the back key both give Back and are not merged, so two presses are two entries,
    // in the order pushed.
    const std::vector<KeyAction> want = {KeyAction::Back, KeyAction::Back, KeyAction::Screenshot,
                                         KeyAction::DebugOverlay};
    EXPECT_EQ(in.keys, want);
    EXPECT_TRUE(in.lifecycle.empty());
}

TEST_F(SdlTest, TheWindowAndTheSystemPauseResumeAndQuit) {
    using engine::AppEvent;
    auto& sdl = open(engine::ScreenOrientation::Portrait);
    // This poll also empties the queue, so the first case below sees only its own events.
    EXPECT_TRUE(pollAll(sdl).lifecycle.empty()) << "opening the window is no pause or resume";
    auto window = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    };
    auto app = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    };
    struct Case {
        const char* name;
        std::function<void()> push;
        std::vector<AppEvent> want;
    };
    // The order of the cases matters, because the platform carries its paused state from one to
    // the next. The lone restore yields nothing only because the case before it has already
    // resumed.
    const Case cases[] = {
        {"minimised: one pause for hidden and minimised",
         [&] { window(SDL_WINDOWEVENT_HIDDEN), window(SDL_WINDOWEVENT_MINIMIZED); },
         {AppEvent::Pause}},
        {"restored: one resume for shown and restored",
         [&] { window(SDL_WINDOWEVENT_SHOWN), window(SDL_WINDOWEVENT_RESTORED); },
         {AppEvent::Resume}},
        {"a restore from maximised resumes nothing", [&] { window(SDL_WINDOWEVENT_RESTORED); }, {}},
        {"the phone's background and foreground",
         [&] {
             // All four events are read in a single poll, and each pair still collapses to one
             // entry, pause before resume.
             app(SDL_APP_WILLENTERBACKGROUND), app(SDL_APP_DIDENTERBACKGROUND);
             app(SDL_APP_WILLENTERFOREGROUND), app(SDL_APP_DIDENTERFOREGROUND);
         },
         {AppEvent::Pause, AppEvent::Resume}},
        {"closing the window", [&] { app(SDL_QUIT); }, {AppEvent::Quit}},
        {"the system ending the application", [&] { app(SDL_APP_TERMINATING); }, {AppEvent::Quit}},
    };
    for (const Case& c : cases) {
        // The events are pushed here, one case at a time, not while the table is built; otherwise
        // the first poll would take them all.
        c.push();
        EXPECT_EQ(pollAll(sdl).lifecycle, c.want) << c.name;
    }
    // Turning the window (which restores it) is no lifecycle event either.
    sdl.setOrientation(engine::ScreenOrientation::LandscapeLeft);
    EXPECT_TRUE(pollAll(sdl).lifecycle.empty());
    // A monitor turned on its stand turns no window: the desktop keeps the shape the game gave it.
    SDL_Event turned{};
    turned.type = SDL_DISPLAYEVENT;
    turned.display.event = SDL_DISPLAYEVENT_ORIENTATION;
    // For this event data1 carries the display's new orientation. Portrait differs from the
    // landscape just set, so a turn wrongly taken from the monitor would show up in `turned`.
    turned.display.data1 = SDL_ORIENTATION_PORTRAIT;
    SDL_PushEvent(&turned);
    EXPECT_FALSE(pollAll(sdl).turned.has_value());
}

}  // namespace
}  // namespace sdltest
