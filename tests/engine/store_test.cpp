// The persistent store's rules over any backend: what it does when the stored bytes cannot be used, when a
// change cannot be stored, and when writes fail. The backend is a small in-memory stand-in.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/store/store.h"

using namespace engine;

namespace {

// What the backend stands for; it outlives the backend, which the store drops when it stops writing.
struct Disk {
    StoredBytes stored;
    std::string refusal;
    bool asideWorks = true;
    bool saveWorks = true;
    std::vector<std::string> saves;
    int asides = 0;
};

struct Backend : StoreBackend {
    std::shared_ptr<Disk> disk;
    explicit Backend(std::shared_ptr<Disk> d) : disk(std::move(d)) {}
    std::string claim() override { return disk->refusal; }
    StoredBytes load(size_t) override { return disk->stored; }
    bool save(const std::string& bytes, std::string& error) override {
        if (!disk->saveWorks) return error = "disk full", false;
        disk->saves.push_back(bytes);
        return true;
    }
    bool setAside(std::string& where, std::string& error) override {
        if (!disk->asideWorks) return error = "Read-only file system", false;
        ++disk->asides;
        where = "prefs.json.corrupt-1";
        return true;
    }
    std::string describe() const override { return "prefs.json"; }
};

struct Opened {
    Store store;
    std::shared_ptr<Disk> disk;
    std::vector<std::string> errors, warnings;
    int sink = -1;
    explicit Opened(std::shared_ptr<Disk> d) : disk(std::move(d)) {
        sink = Log::addSink([this](LogLevel l, const std::string& t) {
            if (l == LogLevel::Error) errors.push_back(t);
            if (l == LogLevel::Warning) warnings.push_back(t);
        });
        store.open(std::make_unique<Backend>(disk));
    }
    ~Opened() { Log::removeSink(sink); }
};

std::shared_ptr<Disk> holding(std::string bytes) {
    auto d = std::make_shared<Disk>();
    d->stored.kind = StoredBytes::Kind::Bytes;
    d->stored.bytes = std::move(bytes);
    return d;
}

}  // namespace

// Bytes that cannot be used: set aside when that works, otherwise left alone with the changes in memory; the
// log says which happened, and a store that another game holds is never moved.
TEST(StoreRulesTest, UnusableBytesAreSetAsideOnlyWhenThatReallyHappened) {
    struct Case {
        const char* what;
        StoredBytes::Kind kind;
        bool asideWorks;
        std::string refusal;
        int asides;
        bool writesThrough;
        const char* said;
    };
    const Case cases[] = {
        {"corrupt", StoredBytes::Kind::Bytes, true, "", 1, true, "is corrupt (not valid JSON); set aside as"},
        {"corrupt, cannot move", StoredBytes::Kind::Bytes, false, "", 0, false,
         "is corrupt (not valid JSON) and could not be set aside (Read-only file system); left as it is"},
        {"too large", StoredBytes::Kind::TooLarge, true, "", 1, true, "is too large (2 MB); set aside as"},
        {"unreadable", StoredBytes::Kind::Unreadable, true, "", 0, false, "it is a folder, not a file; left as it is"},
        {"corrupt, another game's", StoredBytes::Kind::Bytes, true, "in use by another game", 0, false,
         "is corrupt (not valid JSON); starting empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto disk = holding("{\"ints\":");
        disk->stored.kind = c.kind;
        disk->stored.why = c.kind == StoredBytes::Kind::TooLarge ? "2 MB" : "it is a folder, not a file";
        disk->asideWorks = c.asideWorks;
        disk->refusal = c.refusal;
        Opened o(disk);
        EXPECT_EQ(o.disk->asides, c.asides);
        EXPECT_EQ(o.store.writesThrough(), c.writesThrough);
        bool said = false;
        for (auto& e : o.errors) said = said || e.find(c.said) != std::string::npos;
        EXPECT_TRUE(said) << (o.errors.empty() ? "nothing logged" : o.errors.back());
        for (auto& e : o.errors) {
            if (!c.asides) {
                EXPECT_EQ(e.find("set aside as"), std::string::npos) << e;
            }
        }
        EXPECT_TRUE(o.store.all().empty());
        o.store.setInt("Game2", 1);
        EXPECT_EQ(o.store.getInt("Game2", 0), 1);
        EXPECT_EQ(o.disk->saves.size(), c.writesThrough ? 1u : 0u);
    }
}

// A change the store's text cannot hold, or that would take the store past its size limit (and so get the
// whole store set aside at the next start), is refused; everything else goes on as before.
TEST(StoreRulesTest, ChangesThatCannotBeStoredAreRefused) {
    std::string near = "{\"version\":1,\"ints\":{";
    for (int i = 0; near.size() < Store::kMaxBytes - 64; ++i) near += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
    near += "}}";
    Opened o(holding(near));
    ASSERT_TRUE(o.errors.empty());
    const size_t keys = o.store.all().size();

    o.store.setInt("k\xff", 1);
    o.store.setInt(std::string(100, 'x'), 1);
    ASSERT_EQ(o.errors.size(), 2u);
    EXPECT_NE(o.errors[0].find("not valid UTF-8"), std::string::npos) << o.errors[0];
    EXPECT_NE(o.errors[1].find("no room"), std::string::npos) << o.errors[1];
    EXPECT_FALSE(o.store.hasKey("k\xff"));
    EXPECT_FALSE(o.store.hasKey(std::string(100, 'x')));
    EXPECT_TRUE(o.disk->saves.empty());

    o.store.setInt("k0", 7);  // a change in place still fits
    EXPECT_EQ(o.store.getInt("k0", 0), 7);
    EXPECT_EQ(o.store.all().size(), keys);
    ASSERT_EQ(o.disk->saves.size(), 1u);
    EXPECT_LE(o.disk->saves[0].size(), Store::kMaxBytes);
}

// A failing disk is reported once, not at every change, and again after it has recovered and failed anew.
TEST(StoreRulesTest, FailedWritesAreReportedOncePerFailure) {
    Opened o(std::make_shared<Disk>());
    o.disk->saveWorks = false;
    for (int i = 0; i < 5; ++i) o.store.setInt("Game2", i + 1);
    EXPECT_EQ(o.errors.size(), 1u);
    EXPECT_EQ(o.store.getInt("Game2", 0), 5);
    o.disk->saveWorks = true;
    o.store.setInt("Game3", 1);
    o.disk->saveWorks = false;
    o.store.setInt("Game4", 1);
    EXPECT_EQ(o.errors.size(), 2u);
}

// What a failed write left in memory is written again when the store is flushed (at the application's pause
// and quit), and only then is nothing left to write.
TEST(StoreRulesTest, AFlushWritesAgainWhatAFailedWriteLeftInMemory) {
    Opened o(std::make_shared<Disk>());
    EXPECT_TRUE(o.store.flush()) << "nothing to write";
    EXPECT_TRUE(o.disk->saves.empty());
    o.disk->saveWorks = false;
    o.store.setInt("Chest", 3);
    EXPECT_TRUE(o.store.unsaved());
    EXPECT_FALSE(o.store.flush()) << "the disk is still full";
    EXPECT_EQ(o.errors.size(), 1u) << "reported once";
    o.disk->saveWorks = true;
    EXPECT_TRUE(o.store.flush());
    EXPECT_FALSE(o.store.unsaved());
    ASSERT_EQ(o.disk->saves.size(), 1u);
    std::map<std::string, int> onDisk;
    std::string error;
    ASSERT_TRUE(Store::parse(o.disk->saves[0], onDisk, error)) << error;
    EXPECT_EQ(onDisk, (std::map<std::string, int>{{"Chest", 3}}));
    EXPECT_TRUE(o.store.flush());
    EXPECT_EQ(o.disk->saves.size(), 1u) << "written once";
}

TEST(StoreTest, WrongShapesAreCorruptToo) {
    for (const char* text : {"[]", "{\"version\":1,\"ints\":{\"a\":\"x\"}}", ""}) {
        std::map<std::string, int> values;
        std::string error;
        EXPECT_FALSE(Store::parse(text, values, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}
