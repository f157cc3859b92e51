#include "app/android/android_game.h"

#include <chrono>
#include <mutex>
#include <thread>

#include "engine/log/log.h"
#include "platform/android/activity_orientation.h"
#include "platform/android/host_inbox.h"
#include "platform/android/jni_host.h"
#include "platform/android/jni_speech.h"
#include "platform/posix/file_store.h"
#include "platform/sdl/sdl_files.h"
#include "platform/sdl/sdl_platform.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace app::android {

namespace {

void sendLogToLogcat() {
#ifdef __ANDROID__
    static std::once_flag once;
    std::call_once(once, [] {
        engine::Log::addSink([](engine::LogLevel level, const std::string& text) {
            const int priority = level == engine::LogLevel::Error     ? ANDROID_LOG_ERROR
                                 : level == engine::LogLevel::Warning ? ANDROID_LOG_WARN
                                                                      : ANDROID_LOG_INFO;
            __android_log_write(priority, "mythquiz", text.c_str());
        });
    });
#endif
}

}  // namespace

bool SdlAssets::read(const std::string& name, std::string& bytes, std::string& error) const {
    return platform::sdl::readWithSdl(prefix_ + name, bytes, error);
}

AndroidGame::AndroidGame() = default;
AndroidGame::~AndroidGame() { shutdown(); }

bool AndroidGame::start(const AndroidGameOptions& options, std::string& error) {
    sendLogToLogcat();
    host_ = std::make_unique<platform::android::JniHost>(options.env, options.activity);

    const std::string prefix = options.assetsFolder.empty() ? std::string() : options.assetsFolder + "/";
    platform::sdl::SdlOptions so;
    so.orientation = engine::ScreenOrientation::Portrait;
    so.offscreen = options.offscreen;
    so.fontPath = prefix + "fonts/mythquiz.ttf";
    so.onError = [](const std::string& t) { engine::Log::error(t); };
    so.onWarning = [](const std::string& t) { engine::Log::warn(t); };
    // The phone turns when its activity is asked; SDL then reports the surface's new size.
    so.turnDevice = [this](engine::ScreenOrientation o) {
        platform::android::requestOrientation(host_->activityObject(), o);
    };
    // The phone reads aloud with its own TextToSpeech, through the activity.
    speech_ = std::make_unique<platform::android::JniSpeech>(options.env, options.activity);
    so.systemSpeech = platform::sdl::SdlOptions::Speech{
        [this](const std::string& language) { return speech_->canSpeak(language); },
        [this](const std::string& text, const std::string& language) { speech_->speak(text, language); },
        [this] { speech_->stopSpeaking(); }};
    screen_ = std::make_unique<platform::sdl::SdlPlatform>(so);
    if (!screen_->ok()) {
        error = "SDL could not draw";
        screen_.reset();
        speech_.reset();
        host_.reset();
        return false;
    }

    PlayerOptions po;
    po.platform = screen_.get();
    po.host = host_.get();
    po.world.platform = engine::RuntimePlatform::AndroidDevice;
    po.world.content = std::make_shared<platform::android::AssetContent>(std::make_shared<SdlAssets>(prefix),
                                                                         options.archivePath, options.assetsFolder);
    // A folder of the game's own: the host's libraries keep their files in the app's folder too.
    if (!options.storeFolder.empty())
        po.world.dataFolder = std::make_shared<platform::posix::FileDataFolder>(options.storeFolder + "/mythquiz");
    po.startTime = screen_->now();
    std::string why;
    if (!player_.init(po, why)) engine::Log::error("android: the game did not start: " + why);
    return true;
}

bool AndroidGame::frame() { return screen_ && frameAt(screen_->now()); }

bool AndroidGame::frameAt(double now) {
    if (!screen_ || !player_.running()) return false;
    player_.frame(now);
    return player_.running();
}

void AndroidGame::shutdown() {
    // What the host sent this game and it never ran is not for a next one (SDL's activity made again in the
    // same process); what comes after this waits for the next game's first frame, as before the first.
    if (host_) platform::android::HostInbox::reset();
    player_.shutdown();
    screen_.reset();
    speech_.reset();
    host_.reset();
}

int runAndroidGame(const AndroidGameOptions& options) {
    AndroidGame game;
    std::string error;
    if (!game.start(options, error)) {
        engine::Log::error("android: " + error);
        return 1;
    }
    // The display's refresh paces the frames where SDL waits for it; a paused game draws nothing and waits.
    const double frameBudget = 1.0 / 60;
    for (;;) {
        const double started = game.screen()->now();
        if (!game.frame()) break;
        const double spent = game.screen()->now() - started;
        if (spent < frameBudget) std::this_thread::sleep_for(std::chrono::duration<double>(frameBudget - spent));
    }
    game.shutdown();
    return 0;
}

}  // namespace app::android
