// The browser's entry (built only with MYTHQUIZ_WEB): the one player, driven by the page's animation frames.
// It plays the device as the desktop does, with the page's own host activity when the page defines
// window.mythquizHost and the simulated host (its pretend video, ad notes and cards on the canvas)
// otherwise. The store lives in local storage; the content is the preloaded folder. The page's address may
// name the first scene, the simulated host's store platform, its ad cards and a seed
// (?scene=Game3&store=OPPO&show-ads&seed=7), as the desktop's --scene, --store, --show-ads and --seed do.
// Every traced event goes to window.mythquizTrace, and the page can ask for the value at a scenario
// address, where a control sits and what the simulated host shows (window.mythquiz.query / locate /
// overlay). With ?record the session is recorded as a scenario that replays it, in memory:
// window.mythquizRecording() gives it (platform/web/page/page_record.js), and the trace then runs on the recording's
// clock.
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/address.h"
#include "app/player.h"
#include "app/session_recorder.h"
#include "app/simulated_host.h"
#include "app/trace.h"
#include "engine/core/node.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/ui/ui_system.h"
#include "game/ads/host_activity.h"
#include "game/ads/host_api.h"
#include "platform/web/web_content.h"
#include "platform/web/web_host.h"
#include "platform/web/web_platform.h"
#include "platform/web/web_store.h"

namespace {

namespace web = platform::web;

struct WebGame {
    web::WebPlatform platform;
    std::unique_ptr<web::PageHost> pageHost;
    std::unique_ptr<app::SimulatedHost> simulated;
    app::Player player;
    std::unique_ptr<app::AddressEvaluator> addresses;
    double startTime = 0;
    // ?record: the recorder between the page and the player, and what it has written.
    std::unique_ptr<app::SessionRecorder> recorder;
    app::RecordingText* recording = nullptr;
    double clock = 0;  // the recording's clock for the frame being played
    size_t traceLines = 0;

    engine::HostBridge& host() {
        if (pageHost) return *pageHost;
        return *simulated;
    }
    double seconds() { return recorder ? clock : player.playTime(platform.now()) - startTime; }
};

WebGame* g_game = nullptr;

// Where a finger would tap the node at the address (canvas units, top-left origin), empty when it is not on
// screen.
std::string locate(const std::string& address) {
    engine::Engine* e = g_game->player.engine();
    if (!e || !g_game->addresses) return {};
    app::AddressValue v = g_game->addresses->evaluate(address);
    engine::Node* node = dynamic_cast<engine::Node*>(v.object);
    if (auto* c = dynamic_cast<engine::Component*>(v.object)) node = &c->node();
    auto* ui = engine::ui::UiSystem::of(*e);
    if (!v.found || !node || !ui || !node->activeInHierarchy()) return {};
    const engine::Vec2 p = ui->screenCenter(*node);
    return std::to_string(p.x) + " " + std::to_string(p.y);
}

// What the simulated host shows over the game ("page" when the page's own host serves the ads).
std::string overlay() {
    if (!g_game->simulated) return "page";
    switch (g_game->simulated->overlay()) {
        case app::SimulatedHost::Overlay::None:
            return "none";
        case app::SimulatedHost::Overlay::RewardVideo:
            return "reward-video";
        case app::SimulatedHost::Overlay::Interstitial:
            return "interstitial";
        case app::SimulatedHost::Overlay::Native:
            return "native";
        case app::SimulatedHost::Overlay::Splash:
            return "splash";
    }
    return "none";
}

std::string answer(const std::string& what, const std::string& arg) {
    if (!g_game || !g_game->addresses) return {};
    if (what == "value") return g_game->addresses->format(g_game->addresses->evaluate(arg));
    if (what == "locate") return locate(arg);
    if (what == "overlay") return overlay();
    if (what == "recording" && g_game->recording)
        return g_game->recording->text() + "# so far: " + std::to_string(g_game->recorder->frames()) +
               " frames; the trace has " + std::to_string(g_game->traceLines) + " lines\n";
    return {};
}

void start() {
    WebGame& game = *g_game;
    const auto record = web::pageParameter("record");
    const bool recording = record && *record != "0" && *record != "false";
    uint32_t seed = 0;
    if (auto given = web::pageParameter("seed"); given && !given->empty()) {
        seed = static_cast<uint32_t>(std::strtoul(given->c_str(), nullptr, 10));
        engine::Random::seed(seed);
    } else if (recording) {
        // The recording names the seed it plays from.
        seed = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        engine::Random::seed(seed);
    }
    if (web::PageHost::pageHasHost()) {
        game.pageHost = std::make_unique<web::PageHost>();
    } else {
        game.simulated = std::make_unique<app::SimulatedHost>(game::hostActivity());
        const auto store = web::pageParameter("store");
        game.simulated->setField(host_api::kPlatformNameField, store && !store->empty() ? *store : "VIVO");
        const auto cards = web::pageParameter("show-ads");
        game.simulated->setShowAds(cards && *cards != "0" && *cards != "false");
    }

    app::PlayerOptions po;
    po.platform = &game.platform;
    po.host = &game.host();
    po.world.content = std::make_shared<web::WebContent>();
    po.world.contentRoot = web::WebContent::kRoot;
    po.world.dataFolder = std::make_shared<web::LocalStorageFolder>();
    po.world.platform = engine::RuntimePlatform::AndroidDevice;
    po.scene = web::pageParameter("scene").value_or("");
    po.startTime = game.startTime = game.platform.now();
    if (recording) {
        auto text = std::make_unique<app::RecordingText>();
        game.recording = text.get();
        game.recorder = std::make_unique<app::SessionRecorder>(game.platform, std::move(text), game.startTime);
        po.platform = game.recorder.get();
        po.startTime = 0;  // the recording's clock, from 0 as its replay's
    }
    po.onEngine = [&game](engine::Engine& e) {
        app::traceGameEvents(e, game.host(), [&game, &e](std::string_view kind, std::string_view text) {
            ++game.traceLines;
            web::publishTrace(app::traceLine(e.time().frameCount(), game.seconds(), kind, text));
        });
    };
    po.beforeFirstScene = [&game, seed, scene = po.scene](engine::Engine& e) {
        if (!game.recorder) return;
        app::RecordingStart start;
        start.seed = seed;
        start.platform = e.runtimePlatform();
        start.scene = scene;
        start.host = game.simulated.get();
        game.recorder->writeStart(start, e);
    };
    std::string error;
    if (!game.player.init(po, error)) engine::Log::error("mythquiz: " + error);
    if (engine::Engine* e = game.player.engine()) {
        if (game.simulated) {
            app::useGameArt(*game.simulated, e->assets());
            game.player.addOverlay(*game.simulated);
        }
        if (game.recorder) game.player.addOverlay(*game.recorder);
        web::setCallbackRouter(&e->router());
        game.addresses = std::make_unique<app::AddressEvaluator>(*e);
    }
    web::setQueryHandler(answer);
    web::runFrames([](double now) {
        if (g_game->recorder) now = g_game->clock = g_game->recorder->beginFrame(now);
        g_game->player.frame(now);
        if (g_game->player.quitByGame()) web::endPage();
    });
}

}  // namespace

int main() {
    // The page's whole life: the runtime stays up after main returns and is never torn down.
    static WebGame game;
    g_game = &game;
    engine::Log::addSink(
        [](engine::LogLevel level, const std::string& text) { web::consoleLine(engine::logLevelName(level), text); });
    // No label may be measured before the game's font is in: the lines would break for another font.
    web::whenFontReady(std::string(web::WebContent::kRoot) + "/fonts/mythquiz.ttf", start);
    return 0;
}
