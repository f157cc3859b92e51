/*
 * Turns each access to the host into a plain result: a failure or an exception becomes a debug
 * line and false or an empty optional. The public methods call the virtual do... hooks, which are
 * free to throw. ScriptedHost fills in those hooks from a profile, which says what exists, and a
 * field map, which holds the current values. Its reward answers wait in a queue ordered by due
 * time until advance passes them to the router.
 */
#include "engine/host/host_bridge.h"

#include <stdexcept>

#include "engine/host/message_router.h"
#include "engine/log/log.h"

namespace engine {

void HostBridge::reached(const std::string& method, const std::string* arg) {
    if (onCall) onCall(method, arg);
}

namespace {

// Runs inside the catch handlers of noexcept functions, where an exception that escaped would end
// the program.
void debugFailure(const std::string& what, const std::string& name, const char* why) noexcept {
    try {
        Log::debug("host " + what + " " + name + ": " + why);
    } catch (...) {
        // Out of memory while reporting: the call is dropped all the same.
    }
}

}  // namespace

bool HostBridge::callChecked(const std::string& method, const std::string* arg) noexcept {
    try {
        if (doCall(method, arg)) return true;
        debugFailure("call", method, "no host, or no such method");
    } catch (const std::exception& ex) {
        // The host's own failure is none of the game's business beyond a line for whoever debugs the host.
        debugFailure("call", method, ex.what());
    } catch (...) {
        debugFailure("call", method, "the host threw");
    }
    return false;
}

bool HostBridge::call(const std::string& method) noexcept { return callChecked(method, nullptr); }

// Passing a pointer keeps an empty text distinct from no argument, which is null.
bool HostBridge::call(const std::string& method, const std::string& arg) noexcept { return callChecked(method, &arg); }

std::optional<std::string> HostBridge::staticString(const std::string& field) noexcept {
    try {
        if (auto v = doStaticString(field)) return v;
        debugFailure("field", field, "not readable");
    } catch (const std::exception& ex) {
        debugFailure("field", field, ex.what());
    } catch (...) {
        debugFailure("field", field, "the host threw");
    }
    return std::nullopt;
}

std::optional<bool> HostBridge::boolField(const std::string& field) noexcept {
    try {
        // Tests whether a value is present, not the value itself, so a field that holds false is
        // returned and not logged as unreadable.
        if (auto v = doBoolField(field)) return v;
        debugFailure("field", field, "not readable");
    } catch (const std::exception& ex) {
        debugFailure("field", field, ex.what());
    } catch (...) {
        debugFailure("field", field, "the host threw");
    }
    return std::nullopt;
}

ScriptedHost::ScriptedHost(HostProfile profile, MessageRouter* router) : profile_(std::move(profile)), router_(router) {
    // Both kinds of field share one text map; the profile's own maps decide at reading time which
    // kind a name may be read as.
    for (auto& [name, value] : profile_.textFields) fields_[name] = value;
    for (auto& [name, value] : profile_.boolFields) fields_[name] = value;
}

// A name the profile does not declare can be stored here, but the readers check the profile first
// and still report it absent.
void ScriptedHost::setField(const std::string& name, std::optional<std::string> value) {
    if (value)
        fields_[name] = *value;
    else
        fields_.erase(name);
}

bool ScriptedHost::doCall(const std::string& method, const std::string* arg) {
    if (!present_ || !profile_.methods.count(method)) return false;
    // A method takes its one text or nothing, as the host declares it.
    if (profile_.methodsWithText.count(method) != (arg != nullptr ? 1u : 0u)) return false;
    reached(method, arg);
    // Throwing before startReward means that a reward request set to fail never schedules an
    // answer.
    if (throwing_.count(method)) throw std::runtime_error("host method " + method + " failed");
    if (!profile_.rewardMethod.empty() && method == profile_.rewardMethod) startReward(arg ? *arg : std::string());
    return true;
}

void ScriptedHost::startReward(const std::string&) {
    // The due time counts from the last advance: with now_ at 10 and a delay of 2.5 the answer is
    // due at 12.5. With no answer set, nothing is queued.
    if (rewardAnswer_) due_.emplace(now_ + rewardDelay_, *rewardAnswer_);
}

void ScriptedHost::answerReward(const std::string& text) {
    if (router_ && !profile_.rewardNode.empty() && !profile_.rewardCallback.empty())
        router_->sendMessage(profile_.rewardNode, profile_.rewardCallback, text);
}

void ScriptedHost::advance(double realNow) {
    now_ = realNow;
    // The small slack absorbs rounding in the summed due time. The map is sorted, so the loop can
    // stop at the first entry not yet due.
    while (!due_.empty() && due_.begin()->first <= now_ + 1e-9) {
        const std::string text = due_.begin()->second;
        due_.erase(due_.begin());
        answerReward(text);
    }
}

std::optional<std::string> ScriptedHost::doStaticString(const std::string& field) {
    if (!present_ || !profile_.textFields.count(field)) return std::nullopt;
    auto it = fields_.find(field);
    if (it == fields_.end()) return std::nullopt;
    return it->second;
}

std::optional<bool> ScriptedHost::doBoolField(const std::string& field) {
    if (!present_ || !profile_.boolFields.count(field)) return std::nullopt;
    auto it = fields_.find(field);
    if (it == fields_.end()) return std::nullopt;
    if (it->second == "true") return true;
    if (it->second == "false") return false;
    // boolField catches this, so the caller gets none and the log names the reason.
    throw std::runtime_error(field + " is not a boolean");
}

}  // namespace engine
