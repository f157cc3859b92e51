// Static forwarders to the host activity, one per host method. Each writes its log line (where it has one)
// and then calls the host by name; a missing host or a failing call is dropped (the bridge leaves one
// debug-level line naming it), so callers never need to care whether the game runs inside the host
// activity or not.
#pragma once

#include <string>

#include "game/ads/host_api.h"

class AdvertisingSystem {
public:
    AdvertisingSystem() = delete;

    static void ADShowKaiPing();
    static void ADShowBanner();
    // True when the request reached the host, which then owes the game exactly one answer.
    static bool ADShowReward(const std::string& award);
    static void ADShowNative();
    static void ADShowNative_IntervalTime();
    static void ADShowNative_IntervalNumber();
    static void ADShowChaPing();
    static void ADShowQuit();
    static void ADShowMoreExciting();
    static void ADShowMobileType();
    static void YinSiZhengCe();
    static void CloseAD();
    static void OpenAD();

    // One host call standing on its own; true when it reached the host and returned normally.
    static bool callHost(const host_api::Method& method);
    static bool callHost(const host_api::Method& method, const std::string& arg);
};
