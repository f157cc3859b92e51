/*
 * Makes a scratch folder with mkdtemp and deletes it with its contents in the destructor. On Linux
 * the path is also copied into static memory, so that a handler for fatal signals can empty the
 * folder with plain system calls before the process dies. The constructor arms that handler
 * through watch() and the destructor disarms it through unwatch(); elsewhere both do nothing.
 */
#include "app/temp_folder.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#if defined(__linux__)
#include <fcntl.h>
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

TempFolder::TempFolder(const std::string& prefix) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / (prefix + "XXXXXX")).string();
    // mkdtemp overwrites the six X's in place, so it needs a writable, zero-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data())) {
        path_ = buffer.data();
        watch(path_);
    }
}

TempFolder::~TempFolder() {
    if (path_.empty()) return;
    unwatch();
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace app
