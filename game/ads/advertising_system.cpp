/*
 * Turns each ad request into one named call on the engine's host bridge. Most forwarders log
 * first, then hand their host_api entry to callHost, which gets the bridge from hostOrNull and
 * calls it only when there is one. Nothing is remembered between calls, so the forwarders need no
 * set-up and no order. Only ADShowReward passes the result on; the other placements discard it.
 */
#include "game/ads/advertising_system.h"

#include "engine/core/engine.h"
#include "engine/host/host_bridge.h"
#include "engine/log/log.h"

namespace {

engine::HostBridge* hostOrNull(const host_api::Method& method) {
    engine::Engine* e = engine::Engine::currentOrNull();
    // With no current engine, e is null and so is host, so a request made that early ends as a
    // plain false.
    engine::HostBridge* host = e ? e->host() : nullptr;
    if (!host) engine::Log::debug(std::string("host call ") + method.name + ": no host activity");
    return host;
}

}  // namespace

bool AdvertisingSystem::callHost(const host_api::Method& method) {
    engine::HostBridge* host = hostOrNull(method);
    // A null host stops the && before the call, so callers get the same false as for a call the
    // bridge reports as failed.
    return host && host->call(method.name);
}

bool AdvertisingSystem::callHost(const host_api::Method& method, const std::string& arg) {
    engine::HostBridge* host = hostOrNull(method);
    return host && host->call(method.name, arg);
}

void AdvertisingSystem::ADShowKaiPing() {
    engine::Log::info("ADShowKaiPing");
    callHost(host_api::ADShowKaiPing);
}

void AdvertisingSystem::ADShowBanner() {
    engine::Log::info("ADShowBanner");
    callHost(host_api::ADShowBanner);
}

bool AdvertisingSystem::ADShowReward(const std::string& award) {
    engine::Log::info("ADShowReward:" + award);
    // The caller needs this result: after false no answer will come from the host, so it must
    // settle the reward itself.
    return callHost(host_api::ADShowReward, award);
}

void AdvertisingSystem::ADShowNative() {
    engine::Log::info("ADShowNative");
    callHost(host_api::ADShowNative);
}

void AdvertisingSystem::ADShowNative_IntervalTime() {
    engine::Log::info("ADShowNative_IntervalTime");
    callHost(host_api::ADShowNative_IntervalTime);
}

void AdvertisingSystem::ADShowNative_IntervalNumber() {
    engine::Log::info("ADShowNative_IntervalNumber");
    callHost(host_api::ADShowNative_IntervalNumber);
}

void AdvertisingSystem::ADShowChaPing() {
    engine::Log::info("ADShowChaPing");
    callHost(host_api::ADShowChaPing);
}

void AdvertisingSystem::ADShowQuit() { callHost(host_api::ADShowQuit); }

// The host names this placement differently from the game.
void AdvertisingSystem::ADShowMoreExciting() {
    engine::Log::info("ADShowMoreExciting");
    callHost(host_api::MoreExciting);
}

void AdvertisingSystem::ADShowMobileType() {
    engine::Log::info("ADShowMobileType");
    callHost(host_api::ADShowMobileType);
}

void AdvertisingSystem::YinSiZhengCe() {
    engine::Log::info("YinSiZhengCe");
    callHost(host_api::YinSiZhengCe);
}

void AdvertisingSystem::CloseAD() { callHost(host_api::CloseAD); }

void AdvertisingSystem::OpenAD() { callHost(host_api::OpenAD); }
