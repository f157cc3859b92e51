// PLATFORM      Android (JNI), and the desktop JVM that the tests start in-process.
//
// IMPLEMENTS    the process's Java VM; the calling thread's JNI environment, attaching a thread that the VM does
//               not know and detaching it again when that thread ends; local and global references that free
//               themselves; taking a pending Java exception off the thread.
//
// LIMITATIONS   One VM per process (JNI allows no more). A thread attached here shows in the VM as
//               "mythquiz native" until it ends. A global reference freed on a thread that cannot be attached
//               (the VM gone) is left to the VM's own end.
//
// DEPENDENCIES  <jni.h>: the NDK's on the device, a JDK's on the desktop.
#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <utility>

namespace platform::android {

// Set once, by JNI_OnLoad on the device or by whoever creates the VM (the tests).
void setJavaVM(JavaVM* vm);
JavaVM* javaVM();

// The calling thread's environment; null without a VM or when the thread cannot be attached.
JNIEnv* threadEnv();

// A local reference that is deleted when it goes out of scope. A thread that is not inside a native method
// (the game's own threads) never gets its local references back otherwise.
template <class T = jobject>
class LocalRef {
public:
    LocalRef() = default;
    LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
    ~LocalRef() { reset(); }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    LocalRef(LocalRef&& o) noexcept : env_(o.env_), ref_(std::exchange(o.ref_, nullptr)) {}
    LocalRef& operator=(LocalRef&& o) noexcept {
        if (this != &o) {
            reset();
            env_ = o.env_;
            ref_ = std::exchange(o.ref_, nullptr);
        }
        return *this;
    }
    T get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }
    void reset() {
        if (ref_) env_->DeleteLocalRef(ref_);
        ref_ = nullptr;
    }

private:
    JNIEnv* env_ = nullptr;
    T ref_ = nullptr;
};

// A global reference: valid on every thread until it is destroyed, on whichever thread that happens.
class GlobalRef {
public:
    GlobalRef() = default;
    // A new global reference to `ref` (which stays the caller's); none for a null `ref`.
    GlobalRef(JNIEnv* env, jobject ref);
    ~GlobalRef();
    GlobalRef(const GlobalRef&) = delete;
    GlobalRef& operator=(const GlobalRef&) = delete;
    GlobalRef(GlobalRef&& o) noexcept : ref_(std::exchange(o.ref_, nullptr)) {}
    GlobalRef& operator=(GlobalRef&& o) noexcept;
    jobject get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }

private:
    jobject ref_ = nullptr;
};

// Takes the pending exception off the thread and says what it was ("java.lang.IllegalStateException: no ad"),
// or none when nothing was pending. The thread has no exception pending afterwards, whatever the exception's
// own toString does.
std::optional<std::string> takeException(JNIEnv* env);

}  // namespace platform::android
