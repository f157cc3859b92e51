/*
 * Both forms of request log first and look for the host second, so a method's log line appears
 * even when no host takes the call.
 */
#include "game/ads/advertising_system.h"

#include "engine/core/engine.h"
#include "engine/host/host_bridge.h"
#include "engine/log/log.h"

namespace game {

namespace {

engine::HostBridge* hostOrNull(const host_api::Method& method) {
    engine::Engine* e = engine::Engine::currentOrNull();
    engine::HostBridge* host = e ? e->host() : nullptr;
    if (!host) engine::Log::debug(std::string("host call ") + method.name + ": no host activity");
    return host;
}

}  // namespace

bool AdvertisingSystem::request(const host_api::Method& method) {
    if (method.logLine) engine::Log::info(method.logLine);
    engine::HostBridge* host = hostOrNull(method);
    return host && host->call(method.name);
}

bool AdvertisingSystem::request(const host_api::Method& method, const std::string& text) {
    if (method.logLine) engine::Log::info(std::string(method.logLine) + ":" + text);
    engine::HostBridge* host = hostOrNull(method);
    // False means no host or a failed call; ADShowReward returns it so that AdEmpty can answer the
    // video itself and restart game time.
    return host && host->call(method.name, text);
}

}  // namespace game
