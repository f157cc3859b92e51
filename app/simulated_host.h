// The host the desktop player talks to when no real host activity embeds the game. It plays the game's host
// activity (game/ads/host_activity.h) like the scripted host and also shows what a real host would put on
// screen:
//   - ADShowReward: a pretend rewarded video over everything (the screen dimmed to 60 % black, one card with
//     a countdown of kRewardSeconds of real time). Watched to the end it answers "Reward"; the close control
//     (or the back key) answers kClosedAnswer at once.
//   - ADShowChaPing / ADShowNative / ADShowKaiPing: only when asked for (setShowAds: `--show-ads`, the debug
//     panel's switch), a short card that goes by itself after kCardSeconds, or at the first tap anywhere (or
//     the back key). By default, as no ad network exists here to fill one, each is only a small note in a
//     corner for kNoteSeconds that takes no input, so a result is never hidden before the child has seen it.
// While the video or a card shows it is modal: consume() takes every pointer event, so the game beneath sees
// none, and it holds the game (holdsGame), as a full-screen ad pauses the Android activity beneath it.
// It knows no window: as one of the player's overlays, draw() appends its commands to the frame's draw list,
// on top of the game's.
#pragma once

#include <deque>
#include <optional>
#include <set>
#include <string>

#include "app/overlay.h"
#include "engine/assets/sprite.h"
#include "engine/core/math.h"
#include "engine/core/platform.h"
#include "engine/host/host_bridge.h"
#include "engine/render/draw_list.h"

namespace engine {
class Assets;
}

namespace app {

using engine::Rect;
using engine::SpriteRef;

class SimulatedHost : public engine::ScriptedHost, public Overlay {
public:
    enum class Overlay { None, RewardVideo, Interstitial, Native, Splash };

    struct CallRecord {
        std::string method;
        std::optional<std::string> arg;
        double at = 0;  // the host's real time when the call arrived
    };

    static constexpr double kRewardSeconds = 5;
    static constexpr double kCardSeconds = 2;
    static constexpr double kNoteSeconds = 1;
    static constexpr size_t kCallLogCapacity = 200;
    static constexpr const char* kClosedAnswer = "Reward fail: closed";
    static constexpr const char* kBusyAnswer = "Reward fail: a video is already playing";

    explicit SimulatedHost(engine::HostProfile profile, engine::MessageRouter* router = nullptr)
        : ScriptedHost(std::move(profile), router) {}

    // Moves the host's real-time clock on: a video watched to the end answers, a card past its time goes.
    void advance(double realNow) override;

    // Appends the overlay (if any) to the list, sized for the list's canvas; realNow drives the countdown.
    void draw(engine::render::DrawList& list, double realNow);
    // The same at the host's own time (that of the last advance).
    void draw(engine::render::DrawList& list) override { draw(list, now_); }

    // Takes the pointer events (and the back key) that belong to the overlay; true when it took any.
    bool consume(engine::InputFrame& input) override;
    bool holdsGame() const override { return showing(); }

    // Whether interstitial, native and splash requests bring up their card (true) or only a note (false).
    void setShowAds(bool show) { showAds_ = show; }
    bool showAds() const { return showAds_; }
    // Off: a rewarded-video request is answered as the scripted host answers it, with no video on screen
    // (the scenario runner's host, which shows ad cards only when a script asks for them).
    void setPretendVideo(bool on) { pretendVideo_ = on; }
    // The note on screen instead of a card (None when there is none).
    Overlay note() const { return note_ ? note_->kind : Overlay::None; }

    // The topmost overlay on screen.
    Overlay overlay() const;
    bool showing() const { return overlay() != Overlay::None; }

    // Optional art for the card and the close control (solid shapes without it), and the dim sprite.
    void setArt(SpriteRef card, SpriteRef closeButton, SpriteRef dim);

    // The latest calls that reached the host, oldest first.
    const std::deque<CallRecord>& calls() const { return calls_; }

    // Where the video's close control sits on a canvas of that size, in draw-list coordinates (top-left
    // origin, y down; x, y is the top-left corner).
    static Rect closeRect(float canvasW, float canvasH);
    // Where the card sits (same coordinates).
    static Rect cardRect(float canvasW, float canvasH);
    // Where a note sits: a small strip in the lower right corner (same coordinates).
    static Rect noteRect(float canvasW, float canvasH);

protected:
    bool doCall(const std::string& method, const std::string* arg) override;
    void startReward(const std::string& tag) override;

private:
    struct Card {
        Overlay kind = Overlay::None;
        double until = 0;
    };
    void record(const std::string& method, const std::string* arg);
    void closeReward();

    std::deque<CallRecord> calls_;
    std::optional<double> rewardUntil_;  // set while the pretend video plays
    std::optional<Card> card_;
    std::optional<Card> note_;
    bool showAds_ = false;
    bool pretendVideo_ = true;
    SpriteRef cardArt_, closeArt_, dimArt_;
    float canvasW_ = 1080, canvasH_ = 1920;  // of the last frame drawn: taps are read against what was seen
    bool closePressed_ = false;
    bool cardPressed_ = false;
    std::set<int> captured_;  // pointers that went down on the overlay: their release is ours too
};

// Dresses the host's cards and close control in the game's own art (where the content has it).
void useGameArt(SimulatedHost& host, engine::Assets& assets);

}  // namespace app
