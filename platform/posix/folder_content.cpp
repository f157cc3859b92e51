/*
 * Serves game content from a root folder on disk. Relative paths are joined to the root before the
 * shared whole-file reader opens them, and listings come back relative to that same root, so a
 * listed name can be passed straight to a read.
 */
#include "platform/posix/folder_content.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace platform::posix {

FolderContent::FolderContent(std::string folder) : folder_(std::move(folder)) {}

bool FolderContent::read(const std::string& path, std::string& bytes, std::string& error) const {
    if (fs::path(path).is_absolute()) return readFile(path, bytes, error);
    return readFile((fs::path(folder_) / path).string(), bytes, error);
}

std::optional<std::vector<std::string>> FolderContent::list(const std::string& folder) const {
    std::vector<std::string> files;
    std::error_code ec;
    const fs::path base(folder_);
    const fs::path dir = base / folder;
    // A missing folder gives an empty list, not an absent one.
    if (!fs::is_directory(dir, ec)) return files;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path().lexically_relative(base).generic_string());
    // Directory order differs between file systems; the first of two same-named assets must not.
    std::sort(files.begin(), files.end());
    return files;
}

bool readFile(const std::string& path, std::string& bytes, std::string& error) {
    std::error_code ec;
    // Checked first because opening a folder as a stream can succeed on Linux and fail only later,
    // with a less helpful message.
    if (fs::is_directory(path, ec)) {
        error = "\"" + path + "\" is a folder, not a file";
        return false;
    }
    // Opening at the end makes the position equal to the file size, which allows one allocation
    // and one read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "Could not find file \"" + path + "\"";
        return false;
    }
    const std::streamoff size = in.tellg();
    std::string text;
    if (size > 0) {
        text.resize(static_cast<size_t>(size));
        in.seekg(0);
        in.read(text.data(), size);
        if (in.gcount() != size) {
            error = "Could not read file \"" + path + "\"";
            return false;
        }
    }
    // The caller's bytes are replaced only here, so a failed read leaves them untouched; an empty
    // file succeeds with empty bytes.
    bytes = std::move(text);
    return true;
}

}  // namespace platform::posix
