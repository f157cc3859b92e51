// SDL_main, which SDL's Android port runs on its own thread once MythQuizActivity has loaded the libraries:
// the host activity and the thread's JNI environment as SDL reports them, the installed package's path, the
// store in the app's internal storage, then the game's loop (android_game.h).
//
// Built for this machine too, with the calls into SDL's Android port left out: SDL_main ASSETS_FOLDER
// [STORE_FOLDER] plays the packaged folder without a host (every host call then fails, as with none).
#include <string>

#include "app/android/android_game.h"
#include "platform/android/jni_env.h"
#include "platform/android/jni_text.h"
#include "platform/sdl/sdl_files.h"

#ifdef __ANDROID__
#include <SDL_system.h>

namespace {

// Context.getPackageCodePath(): the installed package, which the packaged files' URLs name.
std::string packageCodePath(JNIEnv* env, jobject activity) {
    using platform::android::LocalRef;
    LocalRef<jclass> type(env, env->GetObjectClass(activity));
    jmethodID get = env->GetMethodID(type.get(), "getPackageCodePath", "()Ljava/lang/String;");
    if (!get) {
        platform::android::takeException(env);
        return {};
    }
    LocalRef<jstring> path(env, static_cast<jstring>(env->CallObjectMethod(activity, get)));
    if (platform::android::takeException(env) || !path) return {};
    return platform::android::gameString(env, path.get());
}

}  // namespace
#endif

extern "C" __attribute__((visibility("default"))) int SDL_main(int argc, char* argv[]) {
    app::android::AndroidGameOptions options;
#ifdef __ANDROID__
    (void)argc;
    (void)argv;
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    options.env = env;
    options.activity = activity;
    options.archivePath = packageCodePath(env, activity);
    options.storeFolder = platform::sdl::appFolder("", "");
    const int status = app::android::runAndroidGame(options);
    if (activity) env->DeleteLocalRef(activity);
    return status;
#else
    if (argc < 2) return 2;
    options.assetsFolder = argv[1];
    options.storeFolder = argc > 2 ? argv[2] : platform::sdl::appFolder("mythquiz", "mythquiz");
    return app::android::runAndroidGame(options);
#endif
}
