// libmythquiz.so, the library the host activity loads (System.loadLibrary("mythquiz")): the VM calls
// JNI_OnLoad as it loads it, which binds the natives of our Java class. A class that lacks one of them fails
// the load with the VM's UnsatisfiedLinkError rather than at the first call.
#include <jni.h>

#include "app/android/android_entry.h"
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
    if (!platform::android::registerHostNatives(env, type.get()) ||
        !app::android::registerEntryNatives(env, type.get()))
        return JNI_ERR;
    return JNI_VERSION_1_6;
}
