// PLATFORM      Android device only (the NDK's asset manager); nothing of it is built elsewhere.
//
// IMPLEMENTS    AssetReader through AAssetManager: each read opens the asset, reads it whole and closes it, so
//               reads from several threads never share an AAsset (the manager itself may be shared).
//
// LIMITATIONS   Files only: the asset manager cannot open a folder, and lists none of its sub-folders (hence
//               files.txt).
//
// DEPENDENCIES  <android/asset_manager.h>, <android/asset_manager_jni.h>; libandroid.
#pragma once

#ifdef __ANDROID__

#include <android/asset_manager.h>
#include <jni.h>

#include <string>

#include "platform/android/asset_content.h"
#include "platform/android/jni_env.h"

namespace platform::android {

class AssetManagerReader : public AssetReader {
public:
    // `assetManager` is the activity's android.content.res.AssetManager. A global reference to it is kept:
    // the native manager is valid only while the Java object lives.
    AssetManagerReader(JNIEnv* env, jobject assetManager);
    bool read(const std::string& name, std::string& bytes, std::string& error) const override;

private:
    GlobalRef javaManager_;
    AAssetManager* manager_ = nullptr;
};

}  // namespace platform::android

#endif
