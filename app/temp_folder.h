// A folder for one run's data (the scenario runner's fresh store), removed when the run ends: also when a
// signal ends it (a QA tool's timeout, an abort, a crash), as long as nothing else in the process handles
// that signal. The folder is meant for a few flat files; what the signal handler cannot remove is left.
// SIGKILL no process can see: its folder is removed by the next run that makes one with the same prefix (the
// folder is locked by its run while it lives; this user's folders that nobody holds are removed).
#pragma once

#include <string>

namespace app {

class TempFolder {
public:
    // A new folder "<prefix>XXXXXX" in the system's temporary folder ($TMPDIR, else /tmp).
    explicit TempFolder(const std::string& prefix);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Empty when the folder could not be made.
    const std::string& path() const { return path_; }

private:
    std::string path_;
    int lock_ = -1;  // held open, locked, for the life of the run
};

}  // namespace app
