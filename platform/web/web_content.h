// PLATFORM      the browser: the game's content, preloaded into the module's virtual file system before
//               main() runs, so every read stays synchronous.
//
// IMPLEMENTS    engine::ContentSource as the folder it is (platform/posix's FolderContent), without threads:
//               the URL reader reads in its constructor.
//
// LIMITATIONS   The whole content is in memory for the life of the page (about 2 MB).
//
// DEPENDENCIES  the files packed by the build (--preload-file) under kRoot.
#pragma once

#include "platform/posix/folder_content.h"

namespace platform::web {

class WebContent : public platform::posix::FolderContent {
public:
    static constexpr const char* kRoot = "/content";
    WebContent() : FolderContent(kRoot) {}
    // The build has no threads.
    bool readsInBackground() const override { return false; }
};

}  // namespace platform::web
