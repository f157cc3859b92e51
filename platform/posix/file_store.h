// PLATFORM      desktop, headless and any POSIX device: the persistent store as a file in a data folder.
//
// IMPLEMENTS    engine::DataFolder (a folder, made on first use) and engine::StoreBackend on <folder>/prefs.json:
//               claim (an exclusive lock on prefs.json.lock for the life of the backend; stale temporary files
//               of killed writers are removed then), load (regular files only, never more than the limit),
//               save (a temporary file of its own per write, flushed, renamed over the store, the folder
//               flushed), setAside (the store renamed beside itself as prefs.json.corrupt-<ms>, kept whole).
//               The desktop's data-folder rule: $XDG_DATA_HOME/mythquiz, else ~/.local/share/mythquiz.
//
// LIMITATIONS   The lock is advisory (flock): it keeps other games out, not other programs. On a file system
//               without locks the store is written unlocked. A folder, FIFO or device in place of the store is
//               never opened for writing or moved. Anything but a lock file of its own where the lock goes (a
//               folder, a link, a FIFO) keeps the store unwritten, as another game's lock does.
//
// DEPENDENCIES  POSIX (open, flock, fsync, rename) and std::filesystem.
#pragma once

#include <memory>
#include <string>

#include "engine/store/data_folder.h"
#include "engine/store/store.h"

namespace platform::posix {

class FileStoreBackend : public engine::StoreBackend {
public:
    explicit FileStoreBackend(std::string path);
    ~FileStoreBackend() override;
    FileStoreBackend(const FileStoreBackend&) = delete;
    FileStoreBackend& operator=(const FileStoreBackend&) = delete;

    std::string claim() override;
    engine::StoredBytes load(size_t limit) override;
    bool save(const std::string& bytes, std::string& error) override;
    bool setAside(std::string& where, std::string& error) override;
    std::string describe() const override { return path_; }

private:
    void removeStaleTemporaries() const;
    std::string path_;
    int lockFd_ = -1;
    unsigned long writes_ = 0;
};

class FileDataFolder : public engine::DataFolder {
public:
    explicit FileDataFolder(std::string folder) : folder_(std::move(folder)) {}
    std::string path() const override { return folder_; }
    std::unique_ptr<engine::StoreBackend> openStore() override;

private:
    std::string folder_;
};

// The desktop's data folder when --data-dir names none: $XDG_DATA_HOME/mythquiz, else
// ~/.local/share/mythquiz (./mythquiz-data without a home).
std::string defaultDataFolder();

}  // namespace platform::posix
