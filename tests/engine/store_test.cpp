// The persistent store: durable writes, a kill in the middle of a write, corrupt and unreadable files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log/log.h"
#include "engine/store/store.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

struct TempDir {
    fs::path path;
    TempDir() {
        char pattern[] = "/tmp/mythquiz-store-XXXXXX";
        path = ::mkdtemp(pattern);
    }
    ~TempDir() { fs::remove_all(path); }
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

TEST(StoreTest, WrongShapesAreCorruptToo) {
    for (const char* text : {"[]", "{\"version\":1,\"ints\":{\"a\":\"x\"}}", ""}) {
        std::map<std::string, int> values;
        std::string error;
        EXPECT_FALSE(Store::parse(text, values, error)) << text;
        EXPECT_FALSE(error.empty());
    }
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
