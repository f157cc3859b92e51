// The soak's automated player: the real game headless on a virtual clock, driven through the one player as
// a child at the screen drives it. It taps what is on screen (a tap lands where a finger would, so whatever
// covers a button takes it), presses the device's back key, waits, and reads the game through the scenario
// language's addresses. It finds controls by what they are bound to, not by where a scene puts them, so the
// menu may be laid out anew without the soak noticing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "app/address.h"
#include "app/player.h"
#include "app/temp_folder.h"
#include "engine/core/engine.h"
#include "engine/host/host_bridge.h"
#include "engine/ui/controls.h"
#include "platform/headless/headless_platform.h"

namespace soak {

// What the soak compares at every visit of the menu.
struct Counts {
    size_t nodes = 0, components = 0;  // live, in the scene tree (persistent roots included)
    size_t objects = 0;                // engine objects alive in the process, in the tree or not
    size_t routines = 0;               // started and neither finished nor stopped
    size_t callbacks = 0;              // entries held by every callback list
    friend bool operator==(const Counts&, const Counts&) = default;
    std::string text() const;
};

// Heap bytes in use now (the allocator's own count; the sanitizers' under a sanitizer build).
size_t heapInUse();
// Resident and peak resident memory of the process, in bytes.
size_t residentNow();
size_t residentPeak();

class Robot {
public:
    // Headless, or through `renderer` (the real renderer, say) when one is given; it must outlive the robot.
    explicit Robot(uint32_t seed, engine::Platform* renderer = nullptr);
    ~Robot();
    Robot(const Robot&) = delete;
    Robot& operator=(const Robot&) = delete;

    // The game from its first scene; false with why.
    bool start(std::string& error);

    // Frames of 1/60 s of the virtual clock.
    void frames(int n);
    void wait(double seconds);
    // Frames until `done` holds, at most `seconds`; whether it came.
    template <class F>
    bool waitFor(F&& done, double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    // Virtual seconds since the start.
    double clock() const { return now_; }

    engine::Engine& engine() { return *player_.engine(); }
    std::string scene();

    // The node or component an address names, if live.
    engine::Node* node(const std::string& address);
    // An address's value as the trace prints it ("" when it names nothing).
    std::string value(const std::string& address);
    bool shown(const std::string& address) { return value(address) == "true"; }

    // Taps the centre of the node, as a finger would, and runs the frame; false (and no frame) when it is
    // not on screen.
    bool tap(engine::Node* node);
    bool tap(const std::string& address) { return tap(node(address)); }
    // Whether a tap at the node's centre would press the node's own button (on screen, accepting taps, and
    // nothing drawn over it that takes the press).
    bool reachable(engine::Node* node);
    // The device's back key, and the frame.
    void back();

    // A button on screen that accepts a tap and whose scene binding calls `method` on a component of
    // `type` (with `arg`, when given; `accept` may look at the target too).
    engine::ui::Button* boundButton(std::string_view type, std::string_view method,
                                    std::optional<engine::serial::Json> arg = std::nullopt,
                                    std::function<bool(engine::Component& target)> accept = {});

    // The robot's own dice (the game's random source is seeded apart).
    double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(dice_); }
    bool chance(double p) { return uniform(0, 1) < p; }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(dice_); }

    Counts counts();

    // What the game logged at the error level, by text, and how often.
    const std::map<std::string, int>& errors() const { return errors_; }
    size_t warnings() const { return warnings_; }
    uint64_t hostCalls() const { return hostCalls_; }

    static constexpr double kFrame = 1.0 / 60;

private:
    uint32_t seed_;
    engine::Platform* renderer_;
    std::mt19937 dice_;
    std::optional<app::TempFolder> data_;
    platform::headless::HeadlessPlatform headless_;
    engine::ScriptedHost host_;
    app::Player player_;
    std::unique_ptr<app::AddressEvaluator> addresses_;
    double now_ = 0;
    int sink_ = -1;
    std::map<std::string, int> errors_;
    size_t warnings_ = 0;
    uint64_t hostCalls_ = 0;
};

}  // namespace soak
