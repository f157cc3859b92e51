// The persistent store: integers under string keys. Reads come from memory; every change is on disk before
// the call returns (temporary file, flush, rename over the old one, flush the folder), so a process killed
// mid-write leaves the old or the new file, never a torn one. A file that cannot be read as a store is set
// aside next to it, the error is logged, and the game starts with an empty store.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// Where the store's bytes live: a file on desktop and device, local storage in the browser.
class StoreBackend {
public:
    virtual ~StoreBackend() = default;
    // Null when there is nothing stored yet; an error text in `error` when the read itself failed.
    virtual std::optional<std::string> load(std::string& error) = 0;
    virtual bool save(const std::string& bytes, std::string& error) = 0;
    // Keeps a copy of unreadable bytes aside (never overwriting earlier copies); returns where.
    virtual std::string setAside(const std::string& bytes) = 0;
    virtual std::string describe() const = 0;
};

class FileStoreBackend : public StoreBackend {
public:
    explicit FileStoreBackend(std::string path);
    std::optional<std::string> load(std::string& error) override;
    bool save(const std::string& bytes, std::string& error) override;
    std::string setAside(const std::string& bytes) override;
    std::string describe() const override { return path_; }

private:
    std::string path_;
};

class Store {
public:
    Store();  // in memory only until open()
    ~Store();

    // Reads the store from the backend; a corrupt store is set aside and replaced by an empty one.
    void open(std::unique_ptr<StoreBackend> backend);

    int getInt(const std::string& key, int defaultValue = 0) const;
    void setInt(const std::string& key, int value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();
    const std::map<std::string, int>& all() const { return values_; }

    // The default folder: $XDG_DATA_HOME/mythquiz, else ~/.local/share/mythquiz.
    static std::string defaultFolder();

    // Text form: {"version":1,"ints":{...}} — exposed for tests and the web backend.
    static std::string serialize(const std::map<std::string, int>& values);
    static bool parse(const std::string& bytes, std::map<std::string, int>& out, std::string& error);

private:
    void persist();
    std::map<std::string, int> values_;
    std::unique_ptr<StoreBackend> backend_;
};

}  // namespace engine
