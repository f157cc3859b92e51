// The persistent store in a file: durable writes, a kill in the middle of a write, corrupt and unreadable
// files, two games on one data folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

#include "engine/log/log.h"
#include "engine/store/store.h"
#include "platform/posix/file_store.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using namespace engine;
using platform::posix::FileStoreBackend;

namespace {

struct TempDir : testing_support::TempDir {
    TempDir() : testing_support::TempDir("mythquiz-store") {}
};

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> captureErrors(const std::function<void()>& fn) {
    std::vector<std::string> errors;
    int sink = Log::addSink([&](LogLevel l, const std::string& t) {
        if (l == LogLevel::Error) errors.push_back(t);
    });
    fn();
    Log::removeSink(sink);
    return errors;
}

}  // namespace

TEST(StoreTest, ValuesSurviveReopening) {
    TempDir dir;
    const auto file = (dir.path / "prefs.json").string();
    {
        Store s;
        s.open(std::make_unique<FileStoreBackend>(file));
        EXPECT_EQ(s.getInt("missing", 7), 7);
        s.setInt("Game2", 1);
        s.setInt("HasBeenShowChestPanel", 1);
        s.deleteKey("HasBeenShowChestPanel");
    }
    Store again;
    again.open(std::make_unique<FileStoreBackend>(file));
    EXPECT_EQ(again.getInt("Game2", 0), 1);
    EXPECT_FALSE(again.hasKey("HasBeenShowChestPanel"));
    again.deleteAll();
    Store third;
    third.open(std::make_unique<FileStoreBackend>(file));
    EXPECT_TRUE(third.all().empty());
}

// A child process writes new values in a tight loop and is killed at a random moment; whatever is on disk
// afterwards must read as a whole store holding either the old or a new value.
TEST(StoreTest, KilledMidWriteLeavesOldOrNewNeverTorn) {
    TempDir dir;
    const auto file = (dir.path / "prefs.json").string();
    {
        Store s;
        s.open(std::make_unique<FileStoreBackend>(file));
        s.setInt("counter", 0);
    }
    for (int round = 0; round < 8; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Store s;
            s.open(std::make_unique<FileStoreBackend>(file));
            for (int i = 1;; ++i) {
                s.setInt("counter", i);
                s.setInt("pad" + std::to_string(i % 50), i);  // makes the file long enough to tear
            }
        }
        ::usleep(static_cast<useconds_t>(2000 + round * 1500));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        std::map<std::string, int> values;
        std::string error;
        EXPECT_TRUE(Store::parse(slurp(file), values, error)) << "round " << round << ": " << error;
        EXPECT_TRUE(values.count("counter"));
    }
}

TEST(StoreTest, CorruptFileIsSetAsideAndTheGameStartsEmpty) {
    TempDir dir;
    const auto file = dir.path / "prefs.json";
    const std::string garbage = "{\"version\":1,\"ints\":{\"Game2\":1";  // torn by hand
    std::ofstream(file) << garbage;
    Store s;
    auto errors = captureErrors([&] { s.open(std::make_unique<FileStoreBackend>(file.string())); });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file.string()), std::string::npos);  // names the file
    EXPECT_TRUE(s.all().empty());
    int asideCount = 0;
    for (auto& e : fs::directory_iterator(dir.path))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) {
            ++asideCount;
            EXPECT_EQ(slurp(e.path()), garbage);  // kept byte for byte
        }
    EXPECT_EQ(asideCount, 1);
    s.setInt("Game3", 1);  // and the store works on
    Store again;
    again.open(std::make_unique<FileStoreBackend>(file.string()));
    EXPECT_EQ(again.getInt("Game3", 0), 1);
}

TEST(StoreTest, UnreadableFileIsNeverOverwritten) {
    if (::geteuid() == 0) {
        // Root reads through permissions; a folder in place of the file is unreadable for everyone.
    }
    TempDir dir;
    const auto file = dir.path / "prefs.json";
    fs::create_directory(file);  // reading a folder fails
    Store s;
    auto errors = captureErrors([&] { s.open(std::make_unique<FileStoreBackend>(file.string())); });
    EXPECT_EQ(errors.size(), 1u);
    s.setInt("Game2", 1);  // kept in memory, nothing written over what is there
    EXPECT_EQ(s.getInt("Game2", 0), 1);
    EXPECT_TRUE(fs::is_directory(file));
}

// Two games on one data folder: the second reads what the first keeps and writes nothing, so the first one's
// unlocks survive whatever the second does; once the first has gone, the next game writes again.
TEST(StoreTest, SecondGameOnOneFolderNeverWritesOverTheFirst) {
    TempDir dir;
    const auto file = (dir.path / "prefs.json").string();
    {
        Store seed;
        seed.open(std::make_unique<FileStoreBackend>(file));
        seed.setInt("Game2", 1);
    }
    auto first = std::make_unique<Store>();
    first->open(std::make_unique<FileStoreBackend>(file));
    EXPECT_TRUE(first->writesThrough());

    // The second game is another process, as it is when a player starts the game twice.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::vector<std::string> errors;
        Log::addSink([&](LogLevel l, const std::string& t) {
            if (l == LogLevel::Error) errors.push_back(t);
        });
        Store second;
        second.open(std::make_unique<FileStoreBackend>(file));
        int code = 0;
        if (second.getInt("Game2", 0) != 1) code |= 1;  // it still reads the first game's unlocks
        if (second.writesThrough()) code |= 2;
        second.deleteAll();
        second.setInt("Game4", 1);
        if (second.getInt("Game4", 0) != 1) code |= 4;  // its own changes live in memory
        if (errors.size() != 1 || errors[0].find("in use by another game") == std::string::npos) code |= 8;
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1 unread, 2 writable, 4 lost in memory, 8 not said";

    first->setInt("Game3", 1);
    std::map<std::string, int> values;
    std::string error;
    ASSERT_TRUE(Store::parse(slurp(file), values, error)) << error;
    EXPECT_EQ(values, (std::map<std::string, int>{{"Game2", 1}, {"Game3", 1}}));

    // The same within one process, and the store is free again once its holder is gone.
    {
        Store second;
        captureErrors([&] { second.open(std::make_unique<FileStoreBackend>(file)); });
        EXPECT_FALSE(second.writesThrough());
    }
    first.reset();
    Store next;
    EXPECT_TRUE(captureErrors([&] { next.open(std::make_unique<FileStoreBackend>(file)); }).empty());
    EXPECT_TRUE(next.writesThrough());
    EXPECT_EQ(next.getInt("Game3", 0), 1);
}

// Whatever is where the lock goes, if it is not a lock file the game can hold, neither game writes: each says
// the store is in use, reads it, and keeps its changes in memory, so one game never drops another's unlock.
TEST(StoreTest, AnythingButALockFileWhereTheLockGoesKeepsTheStoreUnwritten) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* what;
    };
    const std::vector<Case> cases = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "a folder"},
        {"a dangling link", [](const fs::path& p) { fs::create_symlink(p.parent_path() / "gone" / "lock", p); },
         "a link"},
        {"a link to a file",
         [](const fs::path& p) {
             std::ofstream(p.parent_path() / "elsewhere") << "";
             fs::create_symlink(p.parent_path() / "elsewhere", p);
         },
         "a link"},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "a FIFO"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const auto file = (dir.path / "prefs.json").string();
        { std::ofstream(file) << R"({"version":1,"ints":{"Game2":1}})"; }
        c.make(file + ".lock");
        Store first, second;
        auto errors = captureErrors([&] {
            first.open(std::make_unique<FileStoreBackend>(file));
            second.open(std::make_unique<FileStoreBackend>(file));
        });
        ASSERT_EQ(errors.size(), 2u) << c.name;
        for (const std::string& e : errors) {
            EXPECT_NE(e.find(": in use by another game (prefs.json.lock is " + std::string(c.what) + ")"),
                      std::string::npos)
                << c.name << ": " << e;
        }
        EXPECT_FALSE(first.writesThrough()) << c.name;
        EXPECT_FALSE(second.writesThrough()) << c.name;
        second.setInt("Game4", 1);
        first.setInt("Game3", 1);
        EXPECT_EQ(second.getInt("Game2", 0), 1) << c.name;
        std::map<std::string, int> values;
        std::string error;
        ASSERT_TRUE(Store::parse(slurp(file), values, error)) << error;
        EXPECT_EQ(values, (std::map<std::string, int>{{"Game2", 1}})) << c.name;
        EXPECT_EQ(fs::symlink_status(file + ".lock").type() == fs::file_type::regular, false) << c.name;
    }
}

// Every write has a temporary file of its own; those left by writers that were killed are cleared by the
// next game that takes the store, and never mistaken for it.
TEST(StoreTest, TemporaryFilesAreNeverSharedAndLeftoversAreCleared) {
    TempDir dir;
    const auto file = dir.path / "prefs.json";
    std::ofstream(dir.path / "prefs.json.tmp") << "{";              // the old fixed name
    std::ofstream(dir.path / "prefs.json.tmp-999999-1") << "{\"x";  // a killed writer's
    std::ofstream(dir.path / "other.tmp-1") << "not ours";
    Store s;
    s.open(std::make_unique<FileStoreBackend>(file.string()));
    s.setInt("Game2", 1);
    s.setInt("Game3", 1);
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir.path)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"other.tmp-1", "prefs.json", "prefs.json.lock"}));
}
