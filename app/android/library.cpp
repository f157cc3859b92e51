// libmythquiz.so, the game's library that MythQuizActivity loads after SDL's (SDLActivity.getLibraries): the VM
// calls JNI_OnLoad as it loads it, which binds the call-backs' native of our Java class, and SDL's activity
// then runs SDL_main (sdl_main.cpp). A class that lacks the native fails the load with the VM's
// UnsatisfiedLinkError rather than at the first call-back.
#include <jni.h>

#include "platform/android/host_inbox.h"
#include "platform/android/jni_env.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    platform::android::setJavaVM(vm);
    // Called from the loading class's own thread: FindClass sees the app's class loader here.
    platform::android::LocalRef<jclass> type(env, env->FindClass(platform::android::kJavaClass));
    if (!type) {
        platform::android::takeException(env);
        return JNI_ERR;
    }
    if (!platform::android::registerHostNatives(env, type.get())) return JNI_ERR;
    return JNI_VERSION_1_6;
}
