#include "platform/posix/file_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/posix/file_kind.h"

namespace fs = std::filesystem;

namespace platform::posix {

namespace {

std::string failure() { return std::strerror(errno); }

bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    const fs::path p(path);
    return p.has_parent_path() ? p.parent_path().string() : std::string(".");
}

// A rename reaches the disk only when its folder is flushed too.
void syncFolder(const std::string& path) {
    const int dfd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return;
    ::fsync(dfd);
    ::close(dfd);
}

}  // namespace

FileStoreBackend::FileStoreBackend(std::string path) : path_(std::move(path)) {}

FileStoreBackend::~FileStoreBackend() {
    if (lockFd_ >= 0) ::close(lockFd_);  // closing releases the lock
}

std::string FileStoreBackend::claim() {
    if (lockFd_ >= 0) return {};
    std::error_code ec;
    fs::create_directories(folderOf(path_), ec);
    const std::string lock = path_ + ".lock";
    // Never through a link, never waiting on a FIFO: the lock is a plain file of this folder or nothing.
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool opened = fd >= 0;
        if (opened) ::close(fd);
        // Something that is not a lock file this game can hold (a folder, a link, a FIFO): another game may
        // be writing without a lock too, and two writers drop each other's changes, so this one writes none.
        if (opened || ::lstat(lock.c_str(), &st) == 0)
            return "in use by another game (" + fs::path(lock).filename().string() + " is " + fileKindName(st.st_mode) +
                   ")";
        // Nothing there and none can be made: a folder that cannot hold the lock cannot hold the store
        // either, and the first write says so.
        return {};
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        std::string holder(32, '\0');
        const ssize_t n = ::pread(fd, holder.data(), holder.size(), 0);
        holder.resize(n > 0 ? static_cast<size_t>(n) : 0);
        while (!holder.empty() && (holder.back() == '\n' || holder.back() == '\0')) holder.pop_back();
        ::close(fd);
        if (err != EWOULDBLOCK) return {};  // a file system without locks: written unlocked, as before
        return "in use by another game" + (holder.empty() ? std::string() : " (process " + holder + ")");
    }
    // The holder's process id, so that a second game can say who has the store.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) (void)::pwrite(fd, pid.data(), pid.size(), 0);
    lockFd_ = fd;
    removeStaleTemporaries();
    return {};
}

void FileStoreBackend::removeStaleTemporaries() const {
    // Only the lock holder writes, so every temporary file left now belongs to a writer that was killed.
    const fs::path target(path_);
    const std::string name = target.filename().string();
    std::error_code ec;
    for (auto it = fs::directory_iterator(folderOf(path_), ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string file = it->path().filename().string();
        const bool temporary = file == name + ".tmp" || file.rfind(name + ".tmp-", 0) == 0;
        if (temporary && it->symlink_status(ec).type() == fs::file_type::regular) fs::remove(it->path(), ec);
    }
}

engine::StoredBytes FileStoreBackend::load(size_t limit) {
    using Kind = engine::StoredBytes::Kind;
    engine::StoredBytes out;
    // Non-blocking, so that a FIFO in place of the store cannot hold up the start waiting for a writer.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return out;
        out.kind = Kind::Unreadable;
        out.why = "it cannot be opened (" + failure() + ")";
        return out;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        out.kind = Kind::Unreadable;
        out.why = st.st_mode == 0 ? "it cannot be examined (" + failure() + ")"
                                  : std::string("it is ") + fileKindName(st.st_mode) + ", not a file";
        ::close(fd);
        return out;
    }
    const auto tooLarge = [&](unsigned long long size, bool atLeast) {
        out = {};
        out.kind = Kind::TooLarge;
        out.why = (atLeast ? "more than " : "") + std::to_string(size) + " bytes, at most " + std::to_string(limit);
    };
    if (static_cast<unsigned long long>(st.st_size) > limit) {
        tooLarge(static_cast<unsigned long long>(st.st_size), false);
        ::close(fd);
        return out;
    }
    // Read to the limit and one byte more: a file that grows while it is read is still caught.
    out.bytes.resize(limit + 1);
    size_t got = 0;
    while (got < out.bytes.size()) {
        const ssize_t n = ::read(fd, out.bytes.data() + got, out.bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out = {};
            out.kind = Kind::Unreadable;
            out.why = "it cannot be read (" + failure() + ")";
            ::close(fd);
            return out;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (got > limit) {
        tooLarge(limit, true);
        return out;
    }
    out.bytes.resize(got);
    out.kind = Kind::Bytes;
    return out;
}

bool FileStoreBackend::save(const std::string& bytes, std::string& error) {
    std::error_code ec;
    fs::create_directories(folderOf(path_), ec);
    // A name of this write's own: no other process and no earlier, killed write can share it.
    std::string tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        tmp = path_ + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++writes_);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = "cannot write " + tmp + ": " + failure();
        return false;
    }
    const bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int err = errno;
    ::close(fd);
    if (!ok) {
        error = "cannot write " + tmp + ": " + std::strerror(err);
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path_.c_str()) != 0) {
        error = "cannot replace " + path_ + ": " + failure();
        ::unlink(tmp.c_str());
        return false;
    }
    syncFolder(path_);
    return true;
}

bool FileStoreBackend::setAside(std::string& where, std::string& error) {
    const auto stamp =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const std::string base = path_ + ".corrupt-" + std::to_string(stamp);
    std::string aside = base;
    struct stat st {};
    for (int i = 1; ::lstat(aside.c_str(), &st) == 0; ++i) aside = base + "-" + std::to_string(i);
    // Moved, not copied: the file is kept byte for byte however large it is, and nothing is written that
    // could fail half-way.
    if (::rename(path_.c_str(), aside.c_str()) != 0) {
        error = failure();
        return false;
    }
    syncFolder(path_);
    where = aside;
    return true;
}

std::unique_ptr<engine::StoreBackend> FileDataFolder::openStore() {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    return std::make_unique<FileStoreBackend>((fs::path(folder_) / "prefs.json").string());
}

std::string defaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/mythquiz";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/mythquiz";
    return "./mythquiz-data";
}

}  // namespace platform::posix
