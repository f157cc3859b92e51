#include "game/ads/advertising_system.h"

#include "engine/core/engine.h"
#include "engine/host/host_bridge.h"
#include "engine/log/log.h"

namespace {

engine::HostBridge* hostOrNull() {
    engine::Engine* e = engine::Engine::currentOrNull();
    return e ? e->host() : nullptr;
}

}  // namespace

// The bridge already swallows host failures; the guard here keeps each request standing alone even if a
// bridge implementation ever lets one slip through.
void AdvertisingSystem::callHost(const std::string& method) {
    try {
        if (auto* host = hostOrNull()) host->call(method);
    } catch (...) {
    }
}

void AdvertisingSystem::callHost(const std::string& method, const std::string& arg) {
    try {
        if (auto* host = hostOrNull()) host->call(method, arg);
    } catch (...) {
    }
}

void AdvertisingSystem::ADShowKaiPing() {
    engine::Log::info("ADShowKaiPing");
    callHost("ADShowKaiPing");
}

void AdvertisingSystem::ADShowBanner() {
    engine::Log::info("ADShowBanner");
    callHost("ADShowBanner");
}

void AdvertisingSystem::ADShowReward(const std::string& award) {
    engine::Log::info("ADShowReward:" + award);
    callHost("ADShowReward", award);
}

void AdvertisingSystem::ADShowNative() {
    engine::Log::info("ADShowNative");
    callHost("ADShowNative");
}

void AdvertisingSystem::ADShowNative_IntervalTime() {
    engine::Log::info("ADShowNative_IntervalTime");
    callHost("ADShowNative_IntervalTime");
}

void AdvertisingSystem::ADShowNative_IntervalNumber() {
    engine::Log::info("ADShowNative_IntervalNumber");
    callHost("ADShowNative_IntervalNumber");
}

void AdvertisingSystem::ADShowChaPing() {
    engine::Log::info("ADShowChaPing");
    callHost("ADShowChaPing");
}

void AdvertisingSystem::ADShowQuit() { callHost("ADShowQuit"); }

// The host names this placement differently from the game.
void AdvertisingSystem::ADShowMoreExciting() {
    engine::Log::info("ADShowMoreExciting");
    callHost("MoreExciting");
}

void AdvertisingSystem::ADShowMobileType() {
    engine::Log::info("ADShowMobileType");
    callHost("ADShowMobileType");
}

void AdvertisingSystem::YinSiZhengCe() {
    engine::Log::info("YinSiZhengCe");
    callHost("YinSiZhengCe");
}

void AdvertisingSystem::CloseAD() { callHost("CloseAD"); }

void AdvertisingSystem::OpenAD() { callHost("OpenAD"); }
