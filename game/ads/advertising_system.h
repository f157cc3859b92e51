// Static forwarders to the host activity, one per host method. Each writes its log line (where it has one)
// and then calls the host by name; a missing host or a failing call is dropped silently, so callers never
// need to care whether the game runs inside the host activity or not.
#pragma once

#include <string>

class AdvertisingSystem {
public:
    AdvertisingSystem() = delete;

    static void ADShowKaiPing();
    static void ADShowBanner();
    static void ADShowReward(const std::string& award);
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

    // One host call standing on its own: no host, a missing method or a throwing host all end here quietly.
    static void callHost(const std::string& method);
    static void callHost(const std::string& method, const std::string& arg);
};
