// PLATFORM      desktop and headless (POSIX file systems): the content is a plain folder.
//
// IMPLEMENTS    engine::ContentSource: read (a file whole: content-relative paths under the folder, full paths
//               as they stand), list (every file below a folder, recursively, in name order), reads in the
//               background (the URL reader's thread). The packaged archive of a device is simulated by
//               Assets inside the folder, so jar:file:// URLs read from streaming/.
//
// LIMITATIONS   Only regular files are read, each up to its kind's limit: a folder, FIFO or device where a file
//               is expected is an error, never an empty file or a wait. Paths are not confined
//               to the folder: the desktop's fixtures and --content folders live anywhere.
//
// DEPENDENCIES  the C++ standard library (std::filesystem, fstream).
#pragma once

#include <string>

#include "engine/assets/content_limits.h"
#include "engine/assets/content_source.h"

namespace platform::posix {

class FolderContent : public engine::ContentSource {
public:
    explicit FolderContent(std::string folder);
    std::string root() const override { return folder_; }
    bool read(const std::string& path, std::string& bytes, std::string& error) const override;
    std::optional<std::vector<std::string>> list(const std::string& folder) const override;

private:
    std::string folder_;
};

// Reads a file whole with one sized read (the question banks and scenes are read whole, and this is most of
// their load time). Only a regular file is read, and only up to the limit for its kind
// (engine/assets/content_limits.h): a folder, FIFO or device in place of the file, or a file too large, is
// an error that names it, at once.
bool readFile(const std::string& path, std::string& bytes, std::string& error);
bool readFile(const std::string& path, std::string& bytes, std::string& error, const engine::ContentLimit& limit);

}  // namespace platform::posix
