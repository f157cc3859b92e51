#include "platform/android/jni_env.h"

#include <atomic>

#include "platform/android/jni_text.h"

namespace platform::android {

namespace {

std::atomic<JavaVM*> g_vm{nullptr};

// Lives as long as the thread: a thread that was attached here is detached when it ends, before the C
// library frees its thread. The VM would otherwise keep a Java thread, and its stack's references, for it.
struct AttachedHere {
    JavaVM* vm = nullptr;
    ~AttachedHere() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedHere t_attached;

}  // namespace

void setJavaVM(JavaVM* vm) { g_vm.store(vm); }
JavaVM* javaVM() { return g_vm.load(); }

JNIEnv* threadEnv() {
    JavaVM* vm = g_vm.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint got = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (got == JNI_OK) return env;
    if (got != JNI_EDETACHED) return nullptr;
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("mythquiz native"), nullptr};
    // As a daemon: a thread that only calls into Java never keeps the VM from shutting down.
#ifdef __ANDROID__
    const jint attached = vm->AttachCurrentThreadAsDaemon(&env, &args);
#else
    const jint attached = vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), &args);
#endif
    if (attached != JNI_OK) return nullptr;
    t_attached.vm = vm;
    return env;
}

GlobalRef::GlobalRef(JNIEnv* env, jobject ref) : ref_(ref ? env->NewGlobalRef(ref) : nullptr) {}

GlobalRef::~GlobalRef() {
    if (!ref_) return;
    if (JNIEnv* env = threadEnv()) env->DeleteGlobalRef(ref_);
}

GlobalRef& GlobalRef::operator=(GlobalRef&& o) noexcept {
    if (this != &o) {
        GlobalRef old(std::move(*this));
        ref_ = std::exchange(o.ref_, nullptr);
    }
    return *this;
}

std::optional<std::string> takeException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return std::nullopt;
    LocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
    env->ExceptionClear();
    // Its own account of itself, as far as it gives one: a toString that throws in turn is cleared too.
    std::string what = "the host threw";
    LocalRef<jclass> type(env, env->GetObjectClass(thrown.get()));
    jmethodID toString = type ? env->GetMethodID(type.get(), "toString", "()Ljava/lang/String;") : nullptr;
    if (!toString) {
        env->ExceptionClear();
        return what;
    }
    LocalRef<jstring> text(env, static_cast<jstring>(env->CallObjectMethod(thrown.get(), toString)));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return what;
    }
    if (text) what = gameString(env, text.get());
    return what;
}

}  // namespace platform::android
