/*
 * Plays the ad side of a host with nothing but deadlines and drawn rectangles. A request arriving
 * through doCall or startReward sets a deadline in rewardUntil_, card_ or note_, counted from the
 * time of the last advance. That deadline ends in advance when the clock reaches it, or earlier in
 * consume when the player dismisses the video or card. Both consume and draw ask overlay() what is
 * on top, so what takes a tap is what was painted, and draw leaves behind the canvas size against
 * which consume tests the next taps.
 */
#include "app/simulated_host.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/assets.h"
#include "game/ads/host_api.h"

namespace app {

using namespace engine;

namespace {

const Color kPaper = Color::rgb255(0xFF, 0xF4, 0xDC);
const Color kInk = Color::rgb255(0x5B, 0x3A, 0x29);
const Color kVermilion = Color::rgb255(0xE2, 0x45, 0x2B);
const Color kScreen = Color::rgb255(0x2B, 0x2B, 0x33);
const Color kJade = Color::rgb255(15, 227, 128);

render::DrawCommand rectCommand(float x, float y, float w, float h, Color color, SpriteRef sprite = nullptr) {
    render::DrawCommand c;
    c.kind = render::DrawKind::Sprite;
    c.x = x;
    c.y = y;
    c.w = w;
    c.h = h;
    c.color = color;
    c.sprite = std::move(sprite);
    return c;
}

render::DrawCommand textCommand(float x, float y, float w, float h, std::string text, float size, Color color) {
    render::DrawCommand c;
    c.kind = render::DrawKind::Text;
    c.x = x;
    c.y = y;
    c.w = w;
    c.h = h;
    c.text = std::move(text);
    c.fontSize = size;
    c.color = color;
    c.align = render::TextAlign::MiddleCenter;
    return c;
}

// The video gets no title here because draw writes its own.
const char* cardTitle(SimulatedHost::Overlay kind) {
    switch (kind) {
        case SimulatedHost::Overlay::Interstitial:
            return "插屏广告";
        case SimulatedHost::Overlay::Native:
            return "原生广告";
        case SimulatedHost::Overlay::Splash:
            return "开屏广告";
        default:
            return "";
    }
}

// Edges count as inside, so a tap exactly on the border hits.
bool inside(const Rect& r, Vec2 p) { return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h; }

}  // namespace

// The card is centred and capped in both directions: a 1080 x 1920 canvas gives 907.2 x 760 at
// (86.4, 580), the height being held by its cap.
Rect SimulatedHost::cardRect(float canvasW, float canvasH) {
    const float w = std::min(canvasW * 0.84f, 1000.0f);
    const float h = std::min(canvasH * 0.7f, 760.0f);
    return {(canvasW - w) * 0.5f, (canvasH - h) * 0.5f, w, h};
}

Rect SimulatedHost::noteRect(float canvasW, float canvasH) {
    const float w = 440, h = 64, margin = 12;
    return {canvasW - w - margin, canvasH - h - margin, w, h};
}

// Derived from cardRect, so it moves with the card: on 1080 x 1920 its corner is at (809.6, 604).
Rect SimulatedHost::closeRect(float canvasW, float canvasH) {
    // Inside the card's top-right corner, big enough for a child's finger.
    const Rect card = cardRect(canvasW, canvasH);
    const float size = 160;
    return {card.x + card.w - size - 24, card.y + 24, size, size};
}

void SimulatedHost::setArt(SpriteRef card, SpriteRef closeButton, SpriteRef dim) {
    cardArt_ = std::move(card);
    closeArt_ = std::move(closeButton);
    dimArt_ = std::move(dim);
}

void useGameArt(SimulatedHost& host, engine::Assets& assets) {
    host.setArt(assets.sprite("panel_card"), assets.sprite("btn_orange"), assets.sprite("dim"));
}

// A null argument is kept as nullopt, distinct from an empty string. Past kCallLogCapacity the
// oldest entries go.
void SimulatedHost::record(const std::string& method, const std::string* arg) {
    calls_.push_back({method, arg ? std::optional<std::string>(*arg) : std::nullopt, now_});
    while (calls_.size() > kCallLogCapacity) calls_.pop_front();
}

bool SimulatedHost::doCall(const std::string& method, const std::string* arg) {
    bool reachedHost = false;
    try {
        reachedHost = ScriptedHost::doCall(method, arg);
    } catch (...) {
        // It reached the host before failing there: it belongs in the log all the same.
        record(method, arg);
        throw;
    }
    // A call that did not reach the host is neither logged nor followed by a card.
    if (!reachedHost) return false;
    record(method, arg);
    Overlay kind = Overlay::None;
    if (method == host_api::ADShowChaPing.name)
        kind = Overlay::Interstitial;
    else if (method == host_api::ADShowNative.name)
        kind = Overlay::Native;
    else if (method == host_api::ADShowKaiPing.name)
        kind = Overlay::Splash;
    if (kind != Overlay::None && showAds_) {
        // A newer card replaces the one on screen, as a host replaces its ad view.
        card_ = Card{kind, now_ + kCardSeconds};
        // A press begun on the replaced card must not dismiss the new one when it is released.
        cardPressed_ = false;
    } else if (kind != Overlay::None) {
        // Another request while a note is up replaces it and starts its second afresh.
        note_ = Card{kind, now_ + kNoteSeconds};
    }
    return true;
}

void SimulatedHost::startReward(const std::string& tag) {
    if (!pretendVideo_) {
        ScriptedHost::startReward(tag);
        return;
    }
    // The running video keeps its deadline; only the new request is answered.
    if (rewardUntil_) {
        // One video at a time; the game hears at once that this request will not pay.
        answerReward(kBusyAnswer);
        return;
    }
    // With the clock at 12.0 the video pays at 17.0.
    rewardUntil_ = now_ + kRewardSeconds;
    closePressed_ = false;
}

// The state is cleared before answering, so if the game asks for another video in response,
// startReward finds none playing and does not refuse it as busy.
void SimulatedHost::closeReward() {
    rewardUntil_.reset();
    closePressed_ = false;
    answerReward(kClosedAnswer);
}

void SimulatedHost::advance(double realNow) {
    // The base goes first because the deadlines below are compared with now_.
    ScriptedHost::advance(realNow);
    // The small tolerance lets a clock built from added frame times reach the deadline even when
    // rounding leaves it a hair short.
    if (rewardUntil_ && now_ + 1e-9 >= *rewardUntil_) {
        rewardUntil_.reset();
        closePressed_ = false;
        answerReward(host_api::kRewardWatched);
    }
    if (card_ && now_ + 1e-9 >= card_->until) {
        card_.reset();
        cardPressed_ = false;
    }
    if (note_ && now_ + 1e-9 >= note_->until) note_.reset();
}

// The video hides a card without removing it. The card's own time runs on underneath, so it
// appears after the video only if some is left.
SimulatedHost::Overlay SimulatedHost::overlay() const {
    if (rewardUntil_) return Overlay::RewardVideo;
    if (card_) return card_->kind;
    return Overlay::None;
}

bool SimulatedHost::consume(InputFrame& input) {
    bool took = false;
    // The back key closes the topmost overlay, as the back button does over a real ad.
    if (showing()) {
        auto back = std::find(input.keys.begin(), input.keys.end(), KeyAction::Back);
        if (back != input.keys.end()) {
            input.keys.erase(back);
            took = true;
            // Back closes one layer: with a card under the video, the card stays.
            if (rewardUntil_)
                closeReward();
            else
                card_.reset();
        }
    }
    std::vector<PointerEvent> passed;
    for (const PointerEvent& e : input.pointer) {
        const bool captured = captured_.count(e.pointer) > 0;
        // Asked anew for each event, so once one event closes the overlay, later ones from other
        // pointers in the same frame go to the game. A captured pointer is still swallowed up to
        // its release, so the game never gets the end of a press it did not see begin.
        if (!showing() && !captured) {
            passed.push_back(e);
            continue;
        }
        took = true;
        if (e.type == PointerEvent::Type::Down) captured_.insert(e.pointer);
        if (e.type == PointerEvent::Type::Up) captured_.erase(e.pointer);
        if (rewardUntil_) {
            const bool onClose = inside(closeRect(canvasW_, canvasH_), e.position);
            if (e.type == PointerEvent::Type::Down) closePressed_ = onClose;
            if (e.type == PointerEvent::Type::Up) {
                // Closing needs both ends of the press on the control; sliding off before letting
                // go cancels it.
                if (closePressed_ && onClose) closeReward();
                closePressed_ = false;
            }
        } else if (card_) {
            if (e.type == PointerEvent::Type::Down) cardPressed_ = true;
            // A release alone does not dismiss the card: the press must have come while it was up,
            // so a finger already down when it appeared cannot close it by lifting.
            if (e.type == PointerEvent::Type::Up && cardPressed_) {
                card_.reset();
                cardPressed_ = false;
            }
        }
    }
    // Events that were not taken keep their order.
    input.pointer.swap(passed);
    return took;
}

// Commands are appended back to front, so each later one covers those before it. realNow affects
// only the countdown and the bars; what is shown changes in advance and consume.
void SimulatedHost::draw(render::DrawList& list, double realNow) {
    canvasW_ = list.canvasWidth;
    canvasH_ = list.canvasHeight;
    const Overlay top = overlay();
    const float W = list.canvasWidth, H = list.canvasHeight;
    auto& out = list.commands;
    if (top == Overlay::None) {
        // A note waits behind any video or card, and shows again only if its time has not passed.
        if (!note_) return;
        // A request the desktop does not show: said in a corner, over nothing that needs a tap.
        const Rect n = noteRect(W, H);
        out.push_back(rectCommand(n.x, n.y, n.w, n.h, kInk.withAlpha(0.85f)));
        out.push_back(textCommand(n.x, n.y, n.w, n.h, std::string(cardTitle(note_->kind)) + "（未显示）", 32, kPaper));
        return;
    }
    out.push_back(rectCommand(0, 0, W, H, Color::black().withAlpha(0.6f), dimArt_));

    if (top == Overlay::Splash) {
        // A splash ad takes the whole screen.
        out.push_back(rectCommand(0, 0, W, H, kPaper));
        out.push_back(textCommand(0, H * 0.35f, W, 160, cardTitle(top), 96, kInk));
    } else {
        const Rect card = cardRect(W, H);
        // White leaves the art's colours unchanged; without art the paper colour fills the
        // rectangle.
        out.push_back(rectCommand(card.x, card.y, card.w, card.h, cardArt_ ? Color::white() : kPaper, cardArt_));
        if (top == Overlay::RewardVideo) {
            out.push_back(textCommand(card.x, card.y + 40, card.w, 140, "广告视频播放中", 64, kInk));
            // The "video": a dark screen with a progress bar along its foot.
            const float vx = card.x + 60, vy = card.y + 210, vw = card.w - 120, vh = card.h - 420;
            // The screen leaves 210 units of card above it for the title and 210 below for the
            // reward line; on a 760 high card it is 340 high.
            out.push_back(rectCommand(vx, vy, vw, vh, kScreen));
            const double left = rewardUntil_ ? std::max(0.0, *rewardUntil_ - realNow) : 0.0;
            auto bar = rectCommand(vx, vy + vh - 24, vw, 24, kJade);
            // The bar fills as time passes: with 2 of 5 seconds left it stands at 0.6.
            bar.fill = static_cast<float>(std::clamp(1.0 - left / kRewardSeconds, 0.0, 1.0));
            out.push_back(bar);
            // Rounded up, so 3.2 seconds left reads 4 and zero appears only at the end. The small
            // subtraction keeps a value just above 3 from reading 4.
            const int seconds = static_cast<int>(std::ceil(left - 1e-6));
            out.push_back(textCommand(vx, vy, vw, vh - 24, std::to_string(std::max(seconds, 0)), 160, Color::white()));
            out.push_back(textCommand(card.x, card.y + card.h - 190, card.w, 140,
                                      std::to_string(std::max(seconds, 0)) + " 秒后获得奖励", 56, kInk));
        } else {
            out.push_back(textCommand(card.x, card.y + card.h * 0.3f, card.w, 160, cardTitle(top), 96, kInk));
        }
    }

    if (top == Overlay::RewardVideo) {
        // The same rectangle consume tests, drawn last so that nothing covers it.
        const Rect close = closeRect(W, H);
        // Art is drawn as it is (darkened while held); without art a plain vermilion block.
        const Color base = closeArt_ ? Color::white() : kVermilion;
        const Color tint = closePressed_ ? Color::lerp(base, Color::black(), 0.25f) : base;
        out.push_back(rectCommand(close.x, close.y, close.w, close.h, tint, closeArt_));
        out.push_back(textCommand(close.x, close.y, close.w, close.h, "关闭", 48, Color::white()));
    } else {
        // A splash has no card frame, so its hint and bar are placed against the whole canvas.
        const Rect card = top == Overlay::Splash ? Rect{0, 0, W, H} : cardRect(W, H);
        const double left = card_ ? std::max(0.0, card_->until - realNow) : 0.0;
        out.push_back(textCommand(card.x, card.y + card.h * 0.55f, card.w, 120, "点击任意处关闭", 48, kInk));
        auto bar = rectCommand(card.x + 60, card.y + card.h - 70, card.w - 120, 16, kVermilion);
        // Unlike the video's bar this one empties: half a second left of two gives 0.25.
        bar.fill = static_cast<float>(std::clamp(left / kCardSeconds, 0.0, 1.0));
        out.push_back(bar);
    }
}

}  // namespace app
