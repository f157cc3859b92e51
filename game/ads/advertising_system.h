// Static forwarders to the host activity, one per host method. Every forwarder takes the one path,
// `request`: it writes the method's log line (where the table gives one) and then calls the host by name;
// a missing host or a failing call is dropped (the bridge leaves one debug-level line naming it), so callers
// never need to care whether the game runs inside the host activity or not.
#pragma once

#include <string>

#include "game/ads/host_api.h"

namespace game {

class AdvertisingSystem {
public:
    AdvertisingSystem() = delete;

    // The one way to the host: logs the method's line, then calls it. True when the call reached the host
    // and returned normally.
    static bool request(const host_api::Method& method);
    // The same with a text argument, which the log line carries after ":".
    static bool request(const host_api::Method& method, const std::string& text);

    static void ADShowKaiPing() { request(host_api::ADShowKaiPing); }
    static void ADShowBanner() { request(host_api::ADShowBanner); }
    // True when the request reached the host, which then owes the game exactly one answer.
    static bool ADShowReward(const std::string& award) { return request(host_api::ADShowReward, award); }
    static void ADShowNative() { request(host_api::ADShowNative); }
    static void ADShowNative_IntervalTime() { request(host_api::ADShowNative_IntervalTime); }
    static void ADShowNative_IntervalNumber() { request(host_api::ADShowNative_IntervalNumber); }
    static void ADShowChaPing() { request(host_api::ADShowChaPing); }
    static void ADShowQuit() { request(host_api::ADShowQuit); }
    static void ADShowMoreExciting() { request(host_api::MoreExciting); }
    static void ADShowMobileType() { request(host_api::ADShowMobileType); }
    static void YinSiZhengCe() { request(host_api::YinSiZhengCe); }
    static void CloseAD() { request(host_api::CloseAD); }
    static void OpenAD() { request(host_api::OpenAD); }
};

}  // namespace game
