// PLATFORM      desktop stand-in for the device's asset manager (the JVM tests, a packaged folder looked at by hand).
//
// IMPLEMENTS    AssetReader over a folder laid out like the package's assets/ (what package_assets.cmake writes):
//               the asset "scenes/Init.json" is <folder>/scenes/Init.json.
//
// LIMITATIONS   Names are taken as AssetContent hands them over (inside the package); nothing else is checked.
//
// DEPENDENCIES  platform/posix (reading a file whole).
#pragma once

#include <string>

#include "platform/android/asset_content.h"

namespace platform::android {

class FolderAssets : public AssetReader {
public:
    explicit FolderAssets(std::string folder) : folder_(std::move(folder)) {}
    bool read(const std::string& name, std::string& bytes, std::string& error) const override;

private:
    std::string folder_;
};

}  // namespace platform::android
