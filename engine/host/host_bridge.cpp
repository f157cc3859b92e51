#include "engine/host/host_bridge.h"

#include <stdexcept>

#include "engine/host/message_router.h"

namespace engine {

void HostBridge::reached(const std::string& method, const std::string* arg) {
    if (onCall) onCall(method, arg);
}

void HostBridge::call(const std::string& method) noexcept {
    try {
        doCall(method, nullptr);
    } catch (...) {
        // The host's own failure is none of the game's business.
    }
}

void HostBridge::call(const std::string& method, const std::string& arg) noexcept {
    try {
        doCall(method, &arg);
    } catch (...) {
    }
}

std::optional<std::string> HostBridge::staticString(const std::string& field) noexcept {
    try {
        return doStaticString(field);
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<bool> HostBridge::boolField(const std::string& field) noexcept {
    try {
        return doBoolField(field);
    } catch (...) {
        return std::nullopt;
    }
}

bool isKnownHostMethod(const std::string& m) {
    static const std::set<std::string> known = {"ADShowKaiPing",
                                                "ADShowBanner",
                                                "ADShowChaPing",
                                                "ADShowNative",
                                                "ADShowNative_IntervalTime",
                                                "ADShowNative_IntervalNumber",
                                                "ADShowQuit",
                                                "MoreExciting",
                                                "ADShowMobileType",
                                                "YinSiZhengCe",
                                                "DisableShowBanner",
                                                "EnableShowBanner",
                                                "DestroyNativeAd",
                                                "CloseAD",
                                                "OpenAD",
                                                "SignOutOnlyAccount",
                                                "SetLandscape",
                                                "SetPortrait",
                                                "ADShowReward"};
    return known.count(m) > 0;
}

void ScriptedHost::setField(const std::string& name, std::optional<std::string> value) {
    if (value)
        fields_[name] = *value;
    else
        fields_.erase(name);
}

bool ScriptedHost::doCall(const std::string& method, const std::string* arg) {
    if (!present_ || !isKnownHostMethod(method)) return false;
    // ADShowReward takes its tag; every other method takes nothing.
    if ((method == "ADShowReward") != (arg != nullptr)) return false;
    reached(method, arg);
    if (throwing_.count(method)) throw std::runtime_error("host method " + method + " failed");
    if (method == "ADShowReward") startReward(*arg);
    return true;
}

void ScriptedHost::startReward(const std::string&) {
    if (rewardAnswer_) due_.emplace(now_ + rewardDelay_, *rewardAnswer_);
}

void ScriptedHost::answerReward(const std::string& text) {
    if (router_ && !rewardNode_.empty()) router_->sendMessage(rewardNode_, "ReceiveRewardFromAndroid", text);
}

void ScriptedHost::advance(double realNow) {
    now_ = realNow;
    while (!due_.empty() && due_.begin()->first <= now_ + 1e-9) {
        const std::string text = due_.begin()->second;
        due_.erase(due_.begin());
        answerReward(text);
    }
}

std::optional<std::string> ScriptedHost::doStaticString(const std::string& field) {
    if (!present_ || field != "platformName") return std::nullopt;
    auto it = fields_.find(field);
    if (it == fields_.end()) return std::nullopt;
    return it->second;
}

std::optional<bool> ScriptedHost::doBoolField(const std::string& field) {
    if (!present_ || field != "EnableAD") return std::nullopt;
    auto it = fields_.find(field);
    if (it == fields_.end()) return std::nullopt;
    if (it->second == "true") return true;
    if (it->second == "false") return false;
    throw std::runtime_error("EnableAD is not a boolean");
}

}  // namespace engine
