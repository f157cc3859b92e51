/*
 * Reads packaged assets through the NDK's asset manager. The constructor accepts only a real
 * AssetManager object and otherwise leaves the native pointer null, which makes each read fail
 * with a message.
 */
#include "platform/android/asset_manager_reader.h"

#ifdef __ANDROID__

#include <android/asset_manager_jni.h>

namespace platform::android {

namespace {

// AAssetManager_fromJava takes any object and crashes on one that is no AssetManager.
bool isAssetManager(JNIEnv* env, jobject object) {
    if (!object) return false;
    LocalRef<jclass> type(env, env->FindClass("android/content/res/AssetManager"));
    const bool is = type && env->IsInstanceOf(object, type.get());
    // A failed FindClass leaves an exception pending, which would upset the JNI calls that follow.
    takeException(env);
    return is;
}

}  // namespace

// The members initialise in declaration order, so the global reference exists before the native
// manager is taken from it.
AssetManagerReader::AssetManagerReader(JNIEnv* env, jobject assetManager)
    : javaManager_(env, isAssetManager(env, assetManager) ? assetManager : nullptr),
      manager_(javaManager_ ? AAssetManager_fromJava(env, javaManager_.get()) : nullptr) {}

bool AssetManagerReader::read(const std::string& name, std::string& bytes, std::string& error) const {
    if (!manager_) return error = "no asset manager to read \"" + name + "\" from", false;
    AAsset* asset = AAssetManager_open(manager_, name.c_str(), AASSET_MODE_BUFFER);
    if (!asset) return error = "Could not find asset \"" + name + "\"", false;
    const off64_t length = AAsset_getLength64(asset);
    std::string out(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    size_t done = 0;
    // One AAsset_read may return fewer bytes than asked, so reading goes on from where it stopped.
    // An end or error before the full length leaves `done` short, and the read fails below with
    // `bytes` untouched.
    while (done < out.size()) {
        const int got = AAsset_read(asset, out.data() + done, out.size() - done);
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    AAsset_close(asset);
    if (done != out.size()) return error = "Could not read asset \"" + name + "\"", false;
    bytes = std::move(out);
    return true;
}

}  // namespace platform::android

#endif
