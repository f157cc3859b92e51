// A Java object that native code reaches by name: the object and its class held as global references, so
// that both outlive the call that handed them over, and the ids of its methods and fields looked up once.
// A miss is remembered too: a class does not change while one of its objects lives, and each lookup that
// fails costs the VM an exception. Any thread may use it.
#pragma once

#include <jni.h>

#include <map>
#include <mutex>
#include <string>

#include "platform/android/jni_env.h"

namespace platform::android {

class JavaObject {
public:
    // None: every lookup misses.
    JavaObject() = default;
    JavaObject(JNIEnv* env, jobject object);
    JavaObject(const JavaObject&) = delete;
    JavaObject& operator=(const JavaObject&) = delete;

    jobject get() const { return object_.get(); }
    jclass type() const { return static_cast<jclass>(class_.get()); }
    explicit operator bool() const { return static_cast<bool>(object_); }

    // An instance method, field or static field of the object's class or a superclass; null when there is
    // none of that name and signature (the VM's NoSuchMethodError or NoSuchFieldError is taken off the
    // thread). Only names made of ASCII letters, digits, '_' and '$' are looked up: the VM reads names as
    // its own modified UTF-8, which other bytes could break.
    jmethodID method(JNIEnv* env, const std::string& name, const char* signature);
    jfieldID field(JNIEnv* env, const std::string& name, const char* signature);
    jfieldID staticField(JNIEnv* env, const std::string& name, const char* signature);

private:
    enum class Kind : char { Method = 'm', Field = 'f', StaticField = 's' };
    void* lookup(JNIEnv* env, Kind kind, const std::string& name, const char* signature);

    GlobalRef object_, class_;
    std::mutex mutex_;
    std::map<std::string, void*> ids_;  // kind, name, NUL, signature -> id or null
};

}  // namespace platform::android
