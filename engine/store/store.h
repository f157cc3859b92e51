// The persistent store: integers under string keys. Reads come from memory; every change is on disk before
// the call returns (the backend writes a new copy and swaps it in whole), so a process killed mid-write
// leaves the old or the new store, never a torn one. What cannot be read as a store never crashes the game:
// it is set aside beside the store (kept whole, never deleted), the error is logged, and the game starts
// with an empty store. Where even that is impossible the run keeps its changes in memory and says so.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What a backend found where the store is kept.
struct StoredBytes {
    enum class Kind {
        Nothing,     // no store yet
        Bytes,       // `bytes` holds it
        TooLarge,    // larger than the limit and not read; `why` says how large
        Unreadable,  // something is there that cannot be read (a folder, a FIFO, a device, a read error): `why`
    };
    Kind kind = Kind::Nothing;
    std::string bytes;
    std::string why;
};

// Where the store's bytes live: a file on desktop and device, local storage in the browser.
class StoreBackend {
public:
    virtual ~StoreBackend() = default;
    // Takes the store for this process, before the first load. Empty when this process may write it;
    // otherwise why not (another game on the same data folder holds it): the store is then read only.
    virtual std::string claim() { return {}; }
    // Reads what is stored, never more than `limit` bytes.
    virtual StoredBytes load(size_t limit) = 0;
    // Replaces what is stored; durable when it returns true.
    virtual bool save(const std::string& bytes, std::string& error) = 0;
    // Moves what is stored aside whole, under a name not used before; `where` names it.
    virtual bool setAside(std::string& where, std::string& error) = 0;
    virtual std::string describe() const = 0;
};

class Store {
public:
    // Larger stores are not read (they are set aside), and no change may make the store larger: a few dozen
    // keys are what the game keeps, and a store this size still opens and writes in milliseconds.
    static constexpr size_t kMaxBytes = size_t{1} << 20;

    Store();  // in memory only until open()
    ~Store();

    // Reads the store from the backend; a corrupt or oversized store is set aside and replaced by an empty one.
    void open(std::unique_ptr<StoreBackend> backend);
    // Whether changes reach the backend; false when they stay in memory (the log said why).
    bool writesThrough() const { return backend_ != nullptr; }

    int getInt(const std::string& key, int defaultValue = 0) const;
    // A key that is not valid UTF-8 is refused with an error: the store's text could not hold it.
    void setInt(const std::string& key, int value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();
    const std::map<std::string, int>& all() const { return values_; }
    // Writes again what a failed write left only in memory (the application's pause and quit call this, as a
    // paused application may be killed without another word); true when nothing is left to write.
    bool flush();
    bool unsaved() const { return writeFailing_; }

    // Text form, written compact: {"ints":{...},"version":1} — exposed for tests and the web backend.
    static std::string serialize(const std::map<std::string, int>& values);
    // False with `error` when the bytes are not a store. A value outside the int range is left out with a
    // line in `refused` (when given); the rest of the store is kept.
    static bool parse(const std::string& bytes, std::map<std::string, int>& out, std::string& error,
                      std::vector<std::string>* refused = nullptr);

private:
    // Writes the values; false when they no longer fit in kMaxBytes (nothing is written then).
    bool persist();
    std::map<std::string, int> values_;
    std::unique_ptr<StoreBackend> backend_;
    bool writeFailing_ = false;  // a failed write is logged once until a write succeeds again
};

}  // namespace engine
