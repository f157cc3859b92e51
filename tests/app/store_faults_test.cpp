// The persistent store as a run meets it in a data folder: what stands where the store should be, stores
// too large to read, values an int cannot hold, keys that are not text. Each case plays a short scenario on
// a prepared --data-dir and reads the trace and the folder afterwards.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "app/scenario.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

struct DataDir : testing_support::TempDir {
    DataDir() : TempDir("mythquiz-faults") {}
    fs::path store() const { return path / "prefs.json"; }
    // Everything the run left beside the store, by name.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(path)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<fs::path> asides() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(path))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(e.path());
        return out;
    }
};

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string run(const std::string& script, const DataDir& dir) {
    app::Scenario s;
    std::string error;
    EXPECT_TRUE(app::parseScenarioText("start board.json\n" + script, MYTHQUIZ_TEST_DIR "/scenarios/runner/inline.scn",
                                       s, error))
        << error;
    app::RunnerOptions o;
    o.dataDir = dir.path.string();
    std::ostringstream out;
    app::runScenario(s, o, out);
    return out.str();
}

// As root, folder permissions bind nothing (CAP_DAC_OVERRIDE), and the test suite runs as root in CI. The run
// then goes in a child process that has given that capability up, so a folder without write permission
// holds for it as for any user; the trace comes back through a pipe.
std::string runBoundByPermissions(const std::string& script, const DataDir& dir) {
    if (::geteuid() != 0) return run(script, dir);
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        ADD_FAILURE() << "pipe";
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct caps[_LINUX_CAPABILITY_U32S_3]{};
        if (::syscall(SYS_capget, &header, caps) != 0) ::_exit(3);
        caps[CAP_TO_INDEX(CAP_DAC_OVERRIDE)].effective &= ~CAP_TO_MASK(CAP_DAC_OVERRIDE);
        if (::syscall(SYS_capset, &header, caps) != 0) ::_exit(4);
        const std::string trace = run(script, dir);
        for (size_t at = 0; at < trace.size();) {
            const ssize_t n = ::write(pipeFds[1], trace.data() + at, trace.size() - at);
            if (n <= 0) ::_exit(5);
            at += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string trace;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) trace.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run without the override: status " << status;
    return trace;
}

// The texts of the trace lines of one kind.
std::vector<std::string> lines(const std::string& trace, const std::string& kind) {
    std::vector<std::string> out;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const std::string tag = "\t" + kind + "\t";
        if (auto at = line.find(tag); at != std::string::npos) out.push_back(line.substr(at + tag.size()));
    }
    return out;
}

bool mentions(const std::vector<std::string>& texts, const std::string& part) {
    for (auto& t : texts)
        if (t.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

// A key the store's text cannot hold is refused for itself; the run and the rest of the store go on.
TEST(StoreFaultsTest, KeyThatIsNotUtf8IsRefusedAndTheRunGoesOn) {
    DataDir dir;
    const std::string trace = run("prefs \"k\xff\" 1\nprefs ok 1\nframes 1\nprint prefs:ok\n", dir);
    const auto errors = lines(trace, "error");
    ASSERT_EQ(errors.size(), 1u) << trace;
    EXPECT_NE(errors[0].find("not valid UTF-8"), std::string::npos) << errors[0];
    EXPECT_TRUE(mentions(lines(trace, "print"), "prefs:ok = 1")) << trace;
    EXPECT_EQ(slurp(dir.store()), "{\"ints\":{\"ok\":1},\"version\":1}\n");
}

// What stands in place of the store and is not a file is named for what it is, left alone, and never
// "set aside": the run keeps its changes in memory, and says so once rather than at every write.
TEST(StoreFaultsTest, SomethingOtherThanAFileInPlaceOfTheStore) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* named;
    };
    const Case cases[] = {
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, "is a folder"},
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "is a FIFO"},
        // Read without bound this would never end.
        {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "is a device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataDir dir;
        c.make(dir.store());
        const std::string trace = run("prefs a 1\nprefs b 2\nframes 1\nprint prefs:b\n", dir);
        const auto errors = lines(trace, "error");
        ASSERT_EQ(errors.size(), 1u) << trace;
        EXPECT_NE(errors[0].find(c.named), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("changes stay in memory"), std::string::npos) << errors[0];
        EXPECT_EQ(errors[0].find("not valid JSON"), std::string::npos) << errors[0];
        EXPECT_EQ(errors[0].find("set aside"), std::string::npos) << errors[0];
        EXPECT_TRUE(mentions(lines(trace, "print"), "prefs:b = 2")) << trace;
        EXPECT_TRUE(dir.asides().empty());
        std::error_code ec;
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(dir.store(), ec))) << "written over";
        for (const std::string& name : dir.names())
            EXPECT_TRUE(name == "prefs.json" || name.find(".lock") != std::string::npos) << name << " was left";
    }
}

// A store larger than the limit is not read at all: it is set aside whole, like a corrupt one, and the run
// starts empty and writes a fresh store.
TEST(StoreFaultsTest, StoreTooLargeToReadIsSetAsideWhole) {
    DataDir dir;
    std::string big = "{\"version\":1,\"ints\":{";
    for (int i = 0; big.size() < (size_t{2} << 20); ++i) big += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
    big += ",\"Game2\":1}}";
    std::ofstream(dir.store(), std::ios::binary) << big;
    const std::string trace = run("frames 1\nprint prefs:Game2\nprefs Game3 1\n", dir);
    const auto errors = lines(trace, "error");
    ASSERT_EQ(errors.size(), 1u) << trace;
    EXPECT_NE(errors[0].find("too large"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("set aside as"), std::string::npos) << errors[0];
    EXPECT_TRUE(mentions(lines(trace, "print"), "prefs:Game2 = none")) << trace;
    const auto asides = dir.asides();
    ASSERT_EQ(asides.size(), 1u);
    EXPECT_EQ(slurp(asides[0]), big);  // kept byte for byte
    EXPECT_EQ(slurp(dir.store()), "{\"ints\":{\"Game3\":1},\"version\":1}\n");
}

// An integer an int cannot hold would wrap into another value (4294967301 read as 5): it is refused for its
// key with a warning and the rest of the store is kept as it was.
TEST(StoreFaultsTest, IntegerOutsideTheIntRangeIsRefusedForItsKeyOnly) {
    DataDir dir;
    std::ofstream(dir.store(), std::ios::binary)
        << "{\"version\":1,\"ints\":{\"wraps\":4294967301,\"low\":-2147483649,\"huge\":100000000000000000000,"
           "\"max\":2147483647,\"min\":-2147483648,\"Game2\":1}}";
    const std::string trace =
        run("frames 1\nprint prefs:wraps\nprint prefs:low\nprint prefs:huge\nprint prefs:max\nprint prefs:min\n"
            "print prefs:Game2\n",
            dir);
    EXPECT_TRUE(lines(trace, "error").empty()) << trace;
    const auto warnings = lines(trace, "warn");
    EXPECT_EQ(warnings.size(), 3u) << trace;
    for (const char* key : {"\"wraps\"", "\"low\"", "\"huge\""}) EXPECT_TRUE(mentions(warnings, key)) << key;
    const auto prints = lines(trace, "print");
    for (const char* shown : {"prefs:wraps = none", "prefs:low = none", "prefs:huge = none", "prefs:max = 2147483647",
                              "prefs:min = -2147483648", "prefs:Game2 = 1"})
        EXPECT_TRUE(mentions(prints, shown)) << shown << "\n" << trace;
    EXPECT_TRUE(dir.asides().empty());
}

// The store is written compact, and a store written indented by earlier versions still loads.
TEST(StoreFaultsTest, WrittenCompactAndTheIndentedFormStillReads) {
    DataDir dir;
    std::ofstream(dir.store(), std::ios::binary)
        << "{\n \"ints\": {\n  \"Game2\": 1,\n  \"HasBeenShowChestPanel\": 1\n },\n"
           " \"version\": 1\n}\n";
    const std::string trace = run("frames 1\nprint prefs:Game2\nprefs Game3 1\n", dir);
    EXPECT_TRUE(lines(trace, "error").empty()) << trace;
    EXPECT_TRUE(mentions(lines(trace, "print"), "prefs:Game2 = 1")) << trace;
    EXPECT_EQ(slurp(dir.store()), "{\"ints\":{\"Game2\":1,\"Game3\":1,\"HasBeenShowChestPanel\":1},\"version\":1}\n");
}

// A corrupt store in a folder the game may not write to cannot be set aside: the log says so rather than
// naming a file that was never written, and the store is left as it was.
TEST(StoreFaultsTest, CorruptStoreInAReadOnlyFolderIsNotClaimedSetAside) {
    DataDir dir;
    std::ofstream(dir.store(), std::ios::binary) << "{\"version\":1,\"ints\":{\"Game2\":1";
    fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec);
    const std::string trace = runBoundByPermissions("frames 1\nprefs Game3 1\nprefs Game4 1\n", dir);
    fs::permissions(dir.path, fs::perms::owner_all);
    const auto errors = lines(trace, "error");
    ASSERT_EQ(errors.size(), 1u) << trace;
    EXPECT_NE(errors[0].find("could not be set aside"), std::string::npos) << errors[0];
    EXPECT_EQ(errors[0].find("set aside as"), std::string::npos) << errors[0];
    EXPECT_TRUE(dir.asides().empty());
    EXPECT_EQ(slurp(dir.store()), "{\"version\":1,\"ints\":{\"Game2\":1");
}
