/*
 * Reads an asset from a plain folder by joining folder and name with a slash.
 */
#include "platform/android/folder_assets.h"

#include "platform/posix/folder_content.h"

namespace platform::android {

bool FolderAssets::read(const std::string& name, std::string& bytes, std::string& error) const {
    return posix::readFile(folder_ + "/" + name, bytes, error);
}

}  // namespace platform::android
