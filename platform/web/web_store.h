// PLATFORM      the browser: the persistent store in the page's local storage.
//
// IMPLEMENTS    engine::DataFolder (no folder: an empty path) and engine::StoreBackend on one local-storage
//               item: load (never more than the limit), save (the whole store as one item, written at every
//               change, so it is kept the moment the call returns), setAside (the item copied whole under
//               "<key>.corrupt-<ms>" and removed).
//
// LIMITATIONS   Local storage belongs to the page's origin: two tabs of the game share it, and the one that
//               writes last wins (there is no lock, as on the desktop). Where the browser refuses local
//               storage (turned off, a private window that keeps none) the store is read as unreadable and
//               the run keeps its changes in memory; a write refused as full is reported like a full disk.
//
// DEPENDENCIES  Emscripten (EM_JS) and window.localStorage.
#pragma once

#include <memory>
#include <string>

#include "engine/store/data_folder.h"
#include "engine/store/store.h"

namespace platform::web {

class LocalStorageBackend : public engine::StoreBackend {
public:
    explicit LocalStorageBackend(std::string key) : key_(std::move(key)) {}
    engine::StoredBytes load(size_t limit) override;
    bool save(const std::string& bytes, std::string& error) override;
    bool setAside(std::string& where, std::string& error) override;
    std::string describe() const override { return "local storage \"" + key_ + "\""; }

private:
    std::string key_;
};

class LocalStorageFolder : public engine::DataFolder {
public:
    static constexpr const char* kKey = "mythquiz.prefs";
    std::string path() const override { return {}; }
    std::unique_ptr<engine::StoreBackend> openStore() override { return std::make_unique<LocalStorageBackend>(kKey); }
};

}  // namespace platform::web
