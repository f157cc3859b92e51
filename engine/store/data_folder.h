// Where the game may write: the platform's data folder and the store kept in it. A folder of its own on the
// desktop (--data-dir, else the user's data folder), the app's files folder on Android, local storage in a
// browser (which has no folder path).
#pragma once

#include <memory>
#include <string>

#include "engine/store/store.h"

namespace engine {

class DataFolder {
public:
    virtual ~DataFolder() = default;
    // The folder's path, for the game's data path and for logs; empty where there is no folder.
    virtual std::string path() const = 0;
    // The persistent store's backend in this folder.
    virtual std::unique_ptr<StoreBackend> openStore() = 0;
};

}  // namespace engine
