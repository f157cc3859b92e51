// The bridge to the host activity that embeds the game: methods called by name with no argument or one
// text, a static text field and a boolean field. Every failure (no host, no such method or field, the host
// throwing) is caught here: the game goes on as if the call had been made, and one debug-level log line
// names the call, so that a misspelt name shows in the debug overlay.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace engine {

class MessageRouter;

class HostBridge {
public:
    virtual ~HostBridge() = default;
    // True when the call reached the host and returned normally. Most callers ignore it, as the game relies
    // on no effect of a call; a rewarded-video request needs to know that no answer will ever come.
    bool call(const std::string& method) noexcept;
    bool call(const std::string& method, const std::string& arg) noexcept;
    std::optional<std::string> staticString(const std::string& field) noexcept;
    std::optional<bool> boolField(const std::string& field) noexcept;

    // Sees every call that reached the host (also one that then failed inside it): the trace and the
    // debug overlay listen here.
    std::function<void(const std::string& method, const std::string* arg)> onCall;

    // Where the host's call-backs go (the engine's message router); a host that answers by itself needs it.
    virtual void setRouter(MessageRouter* router) { (void)router; }
    // Moves a host that keeps time of its own (scripted, simulated) on to the player's real time; a real
    // host activity keeps its own clock.
    virtual void advance(double realNow) { (void)realNow; }

protected:
    // Implementations may throw; false means the method or field does not exist (the call never reached).
    virtual bool doCall(const std::string& method, const std::string* arg) = 0;
    virtual std::optional<std::string> doStaticString(const std::string& field) = 0;
    virtual std::optional<bool> doBoolField(const std::string& field) = 0;
    // Called when a call has reached the host, before it runs.
    void reached(const std::string& method, const std::string* arg);

private:
    bool callChecked(const std::string& method, const std::string* arg) noexcept;
};

// No host activity at all: every call and every field read fails.
class NoHost : public HostBridge {
protected:
    bool doCall(const std::string&, const std::string*) override { return false; }
    std::optional<std::string> doStaticString(const std::string&) override { return std::nullopt; }
    std::optional<bool> doBoolField(const std::string&) override { return std::nullopt; }
};

// What a host offers, as a scripted or simulated host plays it: its methods (and which of them take one
// text), its static text fields and boolean fields with their starting values, and how it answers a
// request for a rewarded video. The game describes its host activity this way; the engine knows none.
struct HostProfile {
    std::set<std::string> methods;
    std::set<std::string> methodsWithText;
    std::map<std::string, std::string> textFields;
    std::map<std::string, std::string> boolFields;  // "true" / "false"
    std::string rewardMethod;                       // the call that starts a rewarded video ("" for none)
    std::string rewardCallback;                     // the call-back that answers it
    std::string rewardNode;                         // the node the answer is sent to
};

// A host whose answers are set by a script or a test: fields, methods that throw, and how it answers a
// rewarded-video request. Answers travel back through the message router like a real host's call-backs.
class ScriptedHost : public HostBridge {
public:
    explicit ScriptedHost(HostProfile profile, MessageRouter* router = nullptr);
    void setRouter(MessageRouter* router) override { router_ = router; }
    void setPresent(bool present) { present_ = present; }
    // none: the field is absent.
    void setField(const std::string& name, std::optional<std::string> value);
    void setThrows(const std::string& method) { throwing_.insert(method); }
    // How a rewarded-video request is answered: nothing (none), or this text after `delay` seconds of real time.
    void setRewardAnswer(std::optional<std::string> answer, double delay = 0) {
        rewardAnswer_ = std::move(answer);
        rewardDelay_ = delay;
    }
    const HostProfile& profile() const { return profile_; }
    // Advances the host's own clock; answers that come due are sent.
    void advance(double realNow) override;

protected:
    bool doCall(const std::string& method, const std::string* arg) override;
    std::optional<std::string> doStaticString(const std::string& field) override;
    std::optional<bool> doBoolField(const std::string& field) override;

    // What a rewarded-video request does once it has reached the host (the desktop host shows a video).
    virtual void startReward(const std::string& tag);
    void answerReward(const std::string& text);

    HostProfile profile_;
    MessageRouter* router_ = nullptr;
    bool present_ = true;
    std::map<std::string, std::string> fields_;
    std::set<std::string> throwing_;
    std::optional<std::string> rewardAnswer_;
    double rewardDelay_ = 0;
    double now_ = 0;
    std::multimap<double, std::string> due_;
};

}  // namespace engine
