#include "app/temp_folder.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#if defined(__linux__)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace app {

namespace {

#if defined(__linux__)
// What the signal handler may touch: plain memory and system calls only.
char g_path[4096];
volatile std::sig_atomic_t g_active = 0;

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// The directory entries as the kernel hands them out.
struct DirEntry {
    unsigned long long ino;
    long long off;
    // Length of the whole record, padding included: the step to the next one.
    unsigned short reclen;
    unsigned char type;
    // The name runs on past this one declared byte, up to its terminating zero.
    char name[1];
};

void removeFolderNow() {
    const int dir = ::open(g_path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        alignas(8) char buffer[4096];
        for (;;) {
            const long n = ::syscall(SYS_getdents64, dir, buffer, sizeof buffer);
            // Zero is the end of the folder and a negative value an error; either way the rmdir
            // below fails if entries remain.
            if (n <= 0) break;
            for (long at = 0; at < n;) {
                auto* e = reinterpret_cast<DirEntry*>(buffer + at);
                at += e->reclen;
                if (std::strcmp(e->name, ".") == 0 || std::strcmp(e->name, "..") == 0) continue;
                // Plain unlinkat refuses a directory, so the second try removes a subfolder, but
                // only an empty one.
                if (::unlinkat(dir, e->name, 0) != 0) ::unlinkat(dir, e->name, AT_REMOVEDIR);
            }
        }
        ::close(dir);
    }
    ::rmdir(g_path);
}

void onFatalSignal(int signal) {
    if (g_active) {
        // Cleared first, so a crash during the removal goes straight to the default action instead
        // of starting it again.
        g_active = 0;
        removeFolderNow();
    }
    // Then the signal does what it would have done: the default action, once this handler returns.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

void installOnce() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    for (int signal : kSignals) {
        struct sigaction previous {};
        ::sigaction(signal, nullptr, &previous);
        // A signal that someone else handles (or ignores) may not end the process: leave it to them.
        if (previous.sa_handler != SIG_DFL || (previous.sa_flags & SA_SIGINFO)) continue;
        struct sigaction ours {};
        ours.sa_handler = onFatalSignal;
        sigemptyset(&ours.sa_mask);
        ::sigaction(signal, &ours, nullptr);
    }
}

void watch(const std::string& path) {
    // A path of 4096 characters or more leaves no room for the terminator; such a folder is left
    // to the destructor alone.
    if (path.size() >= sizeof g_path) return;
    installOnce();
    // The path must be complete before the flag goes up, as a signal may arrive between the two
    // lines.
    std::memcpy(g_path, path.c_str(), path.size() + 1);
    g_active = 1;
}

void unwatch() { g_active = 0; }
#else
void watch(const std::string&) {}
void unwatch() {}
#endif

}  // namespace

namespace {

#if defined(__linux__)
// A folder of a run is locked by its run for as long as the run lives; a kill (which no handler sees) lets
// the lock go with the process. One changed more recently than this may be a run's that has not taken its
// lock yet (or one of a build that took none), and is left for a later run.
constexpr auto kYoungest = std::chrono::seconds(30);

int lockFolder(const std::string& path, bool wait) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB)) == 0) return fd;
    ::close(fd);
    return -1;
}

// Removes the folders "<prefix>XXXXXX" in `base` that are this user's and whose run is gone.
void removeAbandoned(const std::filesystem::path& base, const std::string& prefix) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (auto it = fs::directory_iterator(base, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) continue;
        std::error_code age;
        const auto written = fs::last_write_time(it->path(), age);
        if (age || now - written < kYoungest) continue;
        const int fd = lockFolder(it->path().string(), false);
        if (fd < 0) continue;  // its run is alive
        fs::remove_all(it->path(), age);
        ::close(fd);
    }
}

void releaseFolder(int fd) {
    if (fd >= 0) ::close(fd);
}
#else
int lockFolder(const std::string&, bool) { return -1; }
void releaseFolder(int) {}
void removeAbandoned(const std::filesystem::path&, const std::string&) {}
#endif

}  // namespace

TempFolder::TempFolder(const std::string& prefix) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    removeAbandoned(base, prefix);
    std::string pattern = (base / (prefix + "XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data())) {
        path_ = buffer.data();
        lock_ = lockFolder(path_, true);
        watch(path_);
    }
}

TempFolder::~TempFolder() {
    if (path_.empty()) return;
    unwatch();
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    releaseFolder(lock_);
}

}  // namespace app
