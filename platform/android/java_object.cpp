/*
 * Finds method and field ids by name and remembers the outcome. The three public lookups differ
 * only in the kind they pass to one shared routine, which checks the name, consults the map under
 * the lock, asks the VM on a miss and stores the answer.
 */
#include "platform/android/java_object.h"

namespace platform::android {

namespace {

bool plainName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

// For a null object both references stay empty, and the missing class makes lookup return null
// before it touches the VM.
JavaObject::JavaObject(JNIEnv* env, jobject object) : object_(env, object) {
    if (!object) return;
    LocalRef<jclass> type(env, env->GetObjectClass(object));
    class_ = GlobalRef(env, type.get());
}

jmethodID JavaObject::method(JNIEnv* env, const std::string& name, const char* signature) {
    return static_cast<jmethodID>(lookup(env, Kind::Method, name, signature));
}

jfieldID JavaObject::field(JNIEnv* env, const std::string& name, const char* signature) {
    return static_cast<jfieldID>(lookup(env, Kind::Field, name, signature));
}

jfieldID JavaObject::staticField(JNIEnv* env, const std::string& name, const char* signature) {
    return static_cast<jfieldID>(lookup(env, Kind::StaticField, name, signature));
}

void* JavaObject::lookup(JNIEnv* env, Kind kind, const std::string& name, const char* signature) {
    if (!class_ || !plainName(name)) return nullptr;
    std::string key;
    key.reserve(name.size() + 32);
    // The kind comes first so that an instance and a static field of one name stay apart: method
    // "show" with "()V" gives "mshow", NUL, "()V". A checked name holds no NUL, so the parts
    // cannot run together.
    key += static_cast<char>(kind);
    key += name;
    key += '\0';
    key += signature;
    {
        std::lock_guard lock(mutex_);
        // The stored id may be null, which is a remembered miss.
        if (auto it = ids_.find(key); it != ids_.end()) return it->second;
    }
    // Looked up outside the lock: two threads that race here find the same id.
    const jclass type = this->type();
    void* id = nullptr;
    switch (kind) {
        case Kind::Method:
            id = env->GetMethodID(type, name.c_str(), signature);
            break;
        case Kind::Field:
            id = env->GetFieldID(type, name.c_str(), signature);
            break;
        case Kind::StaticField:
            id = env->GetStaticFieldID(type, name.c_str(), signature);
            break;
    }
    if (!id) takeException(env);
    std::lock_guard lock(mutex_);
    // If another thread stored the key meanwhile, emplace keeps that entry.
    ids_.emplace(std::move(key), id);
    return id;
}

}  // namespace platform::android
