/*
 * Reads content files and lists folders from plain directories on a POSIX file system. Both
 * FolderContent::read and the free readFile end in the readFile overload that takes a limit, which
 * does all the opening, checking and reading. A failed read returns false with the reason in
 * `error` and leaves `bytes` as it was.
 */
#include "platform/posix/folder_content.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/posix/file_kind.h"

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
    // Names are made relative to the content folder, not to `folder`, so they can go straight back
    // to read(): with a root of /c, listing "sprites" gives "sprites/ui/a.png". A missing folder
    // gives an empty list, not nullopt.
    const fs::path dir = base / folder;
    if (!fs::is_directory(dir, ec)) return files;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path().lexically_relative(base).generic_string());
    // Directory order differs between file systems; the first of two same-named assets must not.
    std::sort(files.begin(), files.end());
    return files;
}

bool readFile(const std::string& path, std::string& bytes, std::string& error) {
    return readFile(path, bytes, error, engine::contentLimit(path));
}

bool readFile(const std::string& path, std::string& bytes, std::string& error, const engine::ContentLimit& limit) {
    // Non-blocking, so that a FIFO in place of the file is refused rather than waited on for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = errno == ENOENT ? "Could not find file \"" + path + "\""
                                : "Could not open file \"" + path + "\" (" + std::strerror(errno) + ")";
        return false;
    }
    struct stat st {};
    // Examining the open descriptor, not the path, means the file checked is the file read, even
    // if the path is replaced meanwhile.
    const bool examined = ::fstat(fd, &st) == 0;
    const auto refuse = [&](std::string why) {
        ::close(fd);
        error = std::move(why);
        return false;
    };
    if (!examined) return refuse("Could not examine file \"" + path + "\"");
    if (!S_ISREG(st.st_mode)) return refuse("\"" + path + "\" is " + fileKindName(st.st_mode) + ", not a file");
    const auto size = static_cast<unsigned long long>(st.st_size);
    // Tested before the buffer is allocated, so an oversized file costs no memory. A size equal to
    // the limit is accepted.
    if (size > limit.most) return refuse(engine::tooLargeMessage(path, size, limit));
    std::string text(static_cast<size_t>(size), '\0');
    size_t got = 0;
    // read() may return less than asked: of 10 bytes, 6 may come first and 4 next. A signal only
    // repeats the call; an error, or an end reached early because the file shrank, leaves `got`
    // short and is refused below.
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (got != text.size()) {
        error = "Could not read file \"" + path + "\"";
        return false;
    }
    bytes = std::move(text);
    return true;
}

}  // namespace platform::posix
