#include "app/android/android_entry.h"

#include <exception>
#include <memory>
#include <mutex>
#include <string>

#include "app/player.h"
#include "engine/log/log.h"
#include "platform/android/android_platform.h"
#include "platform/android/asset_content.h"
#include "platform/android/host_inbox.h"
#include "platform/android/jni_host.h"
#include "platform/android/jni_text.h"
#include "platform/posix/file_store.h"

#ifdef __ANDROID__
#include <android/log.h>

#include "platform/android/asset_manager_reader.h"
#else
#include "platform/android/folder_assets.h"
#endif

namespace app::android {

namespace {

using platform::android::AndroidPlatform;
using platform::android::gameString;

// Everything of one host activity, from its onCreate to its onDestroy.
struct Activity {
    std::unique_ptr<platform::android::JniHost> host;
    std::unique_ptr<AndroidPlatform> screen;
    PlayerOptions options;
    Player player;
    bool started = false;
};

std::mutex g_mutex;
std::unique_ptr<Activity> g_activity;

std::shared_ptr<const platform::android::AssetReader> assetReader(JNIEnv* env, jobject assets) {
#ifdef __ANDROID__
    return std::make_shared<platform::android::AssetManagerReader>(env, assets);
#else
    // Off the device the activity hands over the path of a folder laid out like assets/ in its place.
    platform::android::LocalRef<jclass> text(env, env->FindClass("java/lang/String"));
    const bool isText = assets && text && env->IsInstanceOf(assets, text.get());
    platform::android::takeException(env);
    if (!isText) return nullptr;
    return std::make_shared<platform::android::FolderAssets>(gameString(env, static_cast<jstring>(assets)));
#endif
}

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

void endActivity() {
    if (!g_activity) return;
    g_activity->player.shutdown();
    g_activity.reset();
}

// Runs a native's body under the lock; nothing may throw back into the VM.
template <class F>
void guarded(const char* what, F&& body) {
    std::lock_guard lock(g_mutex);
    try {
        body();
    } catch (const std::exception& ex) {
        engine::Log::error(std::string("android: ") + what + ": " + ex.what());
    } catch (...) {
        engine::Log::error(std::string("android: ") + what + " failed");
    }
}

void JNICALL onCreate(JNIEnv* env, jclass, jobject activity, jobject assets, jstring archivePath, jstring filesDir) {
    guarded("onCreate", [&] {
        sendLogToLogcat();
        // A new activity replaces one that never said goodbye; what its host sent since is not for this one.
        endActivity();
        platform::android::HostInbox::reset();
        auto a = std::make_unique<Activity>();
        a->host = std::make_unique<platform::android::JniHost>(env, activity);
        a->screen = std::make_unique<AndroidPlatform>(env, activity);
        a->options.platform = a->screen.get();
        a->options.host = a->host.get();
        WorldOptions& world = a->options.world;
        world.platform = engine::RuntimePlatform::AndroidDevice;
        world.content =
            std::make_shared<platform::android::AssetContent>(assetReader(env, assets), gameString(env, archivePath));
        // A folder of the game's own: the host's libraries keep their files in the files folder too.
        const std::string files = gameString(env, filesDir);
        if (!files.empty()) world.dataFolder = std::make_shared<platform::posix::FileDataFolder>(files + "/mythquiz");
        g_activity = std::move(a);
    });
}

void JNICALL onSurface(JNIEnv*, jclass, jint width, jint height) {
    guarded("onSurface", [&] {
        if (g_activity) g_activity->screen->setSurfaceSize(width, height);
    });
}

// False once the game has left (the player chose to leave on the menu's leave card): the activity then
// finishes itself, as a game ended by the player does.
jboolean JNICALL onDrawFrame(JNIEnv*, jclass, jlong frameTimeNanos) {
    bool running = true;
    guarded("onDrawFrame", [&] {
        if (!g_activity) return;
        Activity& a = *g_activity;
        const double now = static_cast<double>(frameTimeNanos) * 1e-9;
        a.screen->setFrameTime(now);
        if (!a.started) {
            // The world is built on the render thread, right before its first frame.
            a.started = true;
            a.options.startTime = now;
            std::string error;
            if (!a.player.init(a.options, error)) engine::Log::error("android: the game did not start: " + error);
        }
        a.player.frame(now);
        running = !a.player.quitByGame();
    });
    return running ? JNI_TRUE : JNI_FALSE;
}

void JNICALL onTouch(JNIEnv*, jclass, jint action, jint pointer, jfloat x, jfloat y) {
    guarded("onTouch", [&] {
        if (g_activity) g_activity->screen->queueTouch(action, pointer, x, y);
    });
}

void JNICALL onBack(JNIEnv*, jclass) {
    guarded("onBack", [&] {
        if (g_activity) g_activity->screen->queueKey(engine::KeyAction::Back);
    });
}

void JNICALL onPause(JNIEnv*, jclass) {
    guarded("onPause", [&] {
        if (!g_activity) return;
        Activity& a = *g_activity;
        a.screen->queueLifecycle(engine::AppEvent::Pause);
        // A paused view draws no more frames: the pause is taken now, at the time of the last frame.
        if (a.started) a.player.frame(a.screen->now());
    });
}

void JNICALL onResume(JNIEnv*, jclass) {
    guarded("onResume", [&] {
        if (g_activity) g_activity->screen->queueLifecycle(engine::AppEvent::Resume);
    });
}

void JNICALL onDestroy(JNIEnv*, jclass) {
    guarded("onDestroy", [] { endActivity(); });
}

}  // namespace

bool registerEntryNatives(JNIEnv* env, jclass type) {
    const auto native = [](const char* name, const char* signature, void* fn) {
        return JNINativeMethod{const_cast<char*>(name), const_cast<char*>(signature), fn};
    };
    const JNINativeMethod natives[] = {
        native("onCreate", "(Ljava/lang/Object;Ljava/lang/Object;Ljava/lang/String;Ljava/lang/String;)V",
               reinterpret_cast<void*>(&onCreate)),
        native("onSurface", "(II)V", reinterpret_cast<void*>(&onSurface)),
        native("onDrawFrame", "(J)Z", reinterpret_cast<void*>(&onDrawFrame)),
        native("onTouch", "(IIFF)V", reinterpret_cast<void*>(&onTouch)),
        native("onBack", "()V", reinterpret_cast<void*>(&onBack)),
        native("onPause", "()V", reinterpret_cast<void*>(&onPause)),
        native("onResume", "()V", reinterpret_cast<void*>(&onResume)),
        native("onDestroy", "()V", reinterpret_cast<void*>(&onDestroy)),
    };
    if (env->RegisterNatives(type, natives, sizeof natives / sizeof natives[0]) == JNI_OK) return true;
    platform::android::takeException(env);
    return false;
}

Player* runningPlayer() { return g_activity && g_activity->started ? &g_activity->player : nullptr; }

}  // namespace app::android
