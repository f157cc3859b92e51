// Where the packaged content comes from. The engine never opens a file itself: every scene, controller, text
// resource, question bank and sprite header is read through the platform's content source. A plain folder on
// the desktop and in tests, the package's assets on Android, the preloaded files in a browser.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

class ContentSource {
public:
    virtual ~ContentSource() = default;

    // The content root as the game sees it: a folder path where the content is a folder, otherwise a short
    // name of the package (or empty). Paths handed out by Assets begin with it; it also names files in logs.
    virtual std::string root() const = 0;

    // Reads a file whole. `path` is relative to the content root ("scenes/Init.json"), or a full file path
    // where the platform has files outside its package (a fixture question bank on the desktop). May be
    // called from the URL reader's thread while the main thread reads too.
    virtual bool read(const std::string& path, std::string& bytes, std::string& error) const = 0;

    // Every file below `folder` (relative to the root), as paths relative to the root, '/'-separated, in a
    // stable order. None where the platform cannot list (Android's assets cannot list sub-folders); Assets
    // then reads the listing from kListingFile.
    virtual std::optional<std::vector<std::string>> list(const std::string& folder) const {
        (void)folder;
        return std::nullopt;
    }

    // Whether the URL reader may read on a thread of its own. False where the platform has no threads (a
    // browser build without them): the read then completes before the reader's constructor returns.
    virtual bool readsInBackground() const { return true; }

    // The installed package archive that holds this content, where there is one (on an Android device, the
    // path of the installed package). Empty elsewhere; a simulated device then pretends one inside the root.
    virtual std::string archivePath() const { return {}; }

    // The content-relative listing of a source that cannot list: one path a line, relative to the root,
    // written by whoever packages the content.
    static constexpr const char* kListingFile = "files.txt";
};

}  // namespace engine
