// The command line as QA tools drive it: refused options, exit statuses and what a run leaves behind.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/cli.h"
#include "app/runner.h"
#include "app/scenario.h"
#include "app/temp_folder.h"
#include "engine/core/component.h"
#include "engine/serial/fields.h"
#include "engine/serial/registry.h"

namespace fs = std::filesystem;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

bool parse(std::vector<std::string> words, app::CommandLine& out, std::string& error) {
    words.insert(words.begin(), "mythquiz");
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    return app::parseCommandLine(static_cast<int>(argv.size()), argv.data(), out, error);
}

// A folder of its own for temporary data, so that what a run leaves behind can be counted.
class TempRoot : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("mythquiz-cli-test-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        const char* old = std::getenv("TMPDIR");
        oldTmp_ = old ? old : "";
        hadTmp_ = old != nullptr;
        ::setenv("TMPDIR", root_.c_str(), 1);
    }
    void TearDown() override {
        if (hadTmp_)
            ::setenv("TMPDIR", oldTmp_.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        fs::remove_all(root_);
    }
    size_t leftBehind() const { return static_cast<size_t>(std::distance(fs::directory_iterator(root_), {})); }

    fs::path root_;
    std::string oldTmp_;
    bool hadTmp_ = false;
};

}  // namespace

TEST(CommandLineTest, SeedsOutsideTheirRangeAreRefused) {
    for (const char* seed : {"-1", "4294967296", "99999999999999999999", "12abc", "", " 7", "+7", "0x10"}) {
        app::CommandLine cl;
        std::string error;
        EXPECT_FALSE(parse({"--seed", seed}, cl, error)) << seed;
        EXPECT_NE(error.find("--seed needs a number from 0 to 4294967295"), std::string::npos) << error;
    }
    app::CommandLine cl;
    std::string error;
    ASSERT_TRUE(parse({"--seed", "4294967295"}, cl, error)) << error;
    EXPECT_EQ(cl.seed, 4294967295u);
}

// A recording and a trace file are the desktop session's; a headless run or the demo has its own trace.
TEST(CommandLineTest, RecordAndTraceAreTheDesktopsOnly) {
    const std::vector<std::vector<std::string>> refused = {
        {"--headless", "--script", "x.scn", "--record", "r.scn"},
        {"--demo", "--trace", "t.txt"},
    };
    for (const auto& args : refused) {
        app::CommandLine cl;
        std::string error;
        EXPECT_FALSE(parse(args, cl, error)) << args[0];
        EXPECT_NE(error.find("--record and --trace are for the desktop player"), std::string::npos) << error;
    }
    app::CommandLine cl;
    std::string error;
    ASSERT_TRUE(parse({"--record", "r.scn", "--trace", "t.txt", "--seed", "4"}, cl, error)) << error;
    EXPECT_EQ(cl.record, "r.scn");
    EXPECT_EQ(cl.trace, "t.txt");
}

TEST(CommandLineTest, AScriptThatIsAFolderIsRefused) {
    app::CommandLine cl;
    std::string error;
    ASSERT_TRUE(parse({"--headless", "--script", MYTHQUIZ_TEST_DIR "/scenarios/runner"}, cl, error)) << error;
    EXPECT_EQ(app::runMain(cl), 2);
    app::Scenario s;
    EXPECT_FALSE(app::parseScenario(MYTHQUIZ_TEST_DIR "/scenarios/runner", s, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

// A run whose first scene does not load tests nothing: it says so and exits 1.
TEST(CommandLineTest, AStartSceneThatFailsToLoadFailsTheRun) {
    const std::pair<const char*, const char*> cases[] = {
        {"seed 3\nstart broken.json\nprint scene\n", "\tfail\tline 2: start: scene broken did not load\n"},
        {"start broken.json\nframes 1\n", "\tfail\tline 1: start: scene broken did not load\n"},
        {"start Nowhere\n", "\tfail\tline 1: start: scene Nowhere did not load\n"},
    };
    for (auto& [text, expected] : cases) {
        app::Scenario s;
        std::string error;
        ASSERT_TRUE(app::parseScenarioText(text, MYTHQUIZ_TEST_DIR "/scenarios/runner/inline.scn", s, error));
        std::ostringstream out;
        EXPECT_EQ(app::runScenario(s, {}, out), 1) << text;
        EXPECT_NE(out.str().find(expected), std::string::npos) << out.str();
    }
}

TEST_F(TempRoot, ARunLeavesNoDataFolderBehind) {
    app::Scenario s;
    std::string error;
    ASSERT_TRUE(app::parseScenarioText("start board.json\nprefs k 1\nframes 1\n",
                                       MYTHQUIZ_TEST_DIR "/scenarios/runner/inline.scn", s, error));
    std::ostringstream out;
    EXPECT_EQ(app::runScenario(s, {}, out), 0);
    EXPECT_EQ(leftBehind(), 0u);
}

// SIGKILL takes the process before any handler: its folder stays until the next run, which removes the
// folders of runs that are gone and leaves those of runs still going.
TEST_F(TempRoot, AKilledRunsFolderIsRemovedByTheNextRun) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        app::TempFolder folder("mythquiz-run-");
        std::ofstream(folder.path() + "/prefs.json") << "{}";
        std::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(leftBehind(), 1u);
    const fs::path killed = fs::directory_iterator(root_)->path();
    app::TempFolder alive("mythquiz-run-");
    // A folder made a moment ago may be one whose run has not locked it yet: it is left for now.
    app::TempFolder{"mythquiz-run-"};
    EXPECT_TRUE(fs::exists(killed));
    const auto anHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(killed, anHourAgo);
    fs::last_write_time(alive.path(), anHourAgo);

    app::Scenario s;
    std::string error;
    ASSERT_TRUE(app::parseScenarioText("start board.json\nframes 1\n", MYTHQUIZ_TEST_DIR "/scenarios/runner/inline.scn",
                                       s, error));
    std::ostringstream out;
    EXPECT_EQ(app::runScenario(s, {}, out), 0);
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_TRUE(fs::exists(alive.path()));
    EXPECT_EQ(leftBehind(), 1u);
}

// A script is a regular file, read whole; "-" reads standard input; a byte-order mark is no command.
TEST(CommandLineTest, ScriptsAreRegularFilesOrStandardInput) {
    const fs::path dir = fs::temp_directory_path() / ("mythquiz-script-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "bom.scn") << "\xEF\xBB\xBFstart board.json\nframes 1\n";
    ASSERT_EQ(::mkfifo((dir / "fifo.scn").c_str(), 0644), 0);
    const std::pair<std::string, std::string> refused[] = {
        {"/dev/urandom",
         "/dev/urandom: cannot be read (\"/dev/urandom\" is a device, not a file); --script - reads "
         "a scenario from standard input"},
        {(dir / "fifo.scn").string(),
         "fifo.scn\" is a FIFO, not a file); --script - reads a scenario from standard input"},
        {(dir / "none.scn").string(), "none.scn: cannot be read (Could not find file \""},
    };
    for (const auto& [path, expected] : refused) {
        app::Scenario s;
        std::string error;
        EXPECT_FALSE(app::parseScenario(path, s, error)) << path;
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
    app::Scenario bom;
    std::string error;
    ASSERT_TRUE(app::parseScenario((dir / "bom.scn").string(), bom, error)) << error;
    ASSERT_EQ(bom.lines.size(), 2u);
    EXPECT_EQ(bom.lines[0].command, "start");

    // Standard input from a pipe, as `... | mythquiz --headless --script -` gives it.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const std::string text = "seed 3\nprint scene\nbogus line\n";
    ASSERT_EQ(::write(pipeFds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(pipeFds[1]);
    const int savedStdin = ::dup(0);
    ::dup2(pipeFds[0], 0);
    ::close(pipeFds[0]);
    app::Scenario piped;
    EXPECT_FALSE(app::parseScenario("-", piped, error));
    EXPECT_EQ(error, "<stdin>:3: unknown command \"bogus\"");
    ::dup2(savedStdin, 0);
    ::close(savedStdin);
    std::clearerr(stdin);
    fs::remove_all(dir);
}

// Stands in for whatever might bring a run down: raises the signal it is given.
class Crasher : public engine::Component {
    MQ_COMPONENT(Crasher)
public:
    static void Crash(int signal) { std::raise(signal); }
    void fields(engine::serial::Fields& f) override { f.method("Crash", &Crasher::Crash); }
};

// Killed or aborted halfway, the run still takes its temporary store with it.
TEST_F(TempRoot, AnAbortedRunLeavesNoDataFolderBehind) {
    auto& registry = engine::serial::ComponentRegistry::global();
    if (!registry.has("Crasher")) registry.add<Crasher>();
    std::vector<int> signals = {SIGABRT, SIGTERM, SIGINT};
    // AddressSanitizer keeps SIGSEGV for its own report and exits with 1, so the run's handler never sees it.
    if (!kAddressSanitizer) signals.push_back(SIGSEGV);
    for (int signal : signals) {
        app::Scenario s;
        std::string error;
        const std::string text = "start board.json\nprefs k 1\nframes 1\ncall @Crasher Crash " + std::to_string(signal);
        ASSERT_TRUE(app::parseScenarioText(text, MYTHQUIZ_TEST_DIR "/scenarios/runner/inline.scn", s, error));
        EXPECT_EXIT(
            {
                std::ostringstream out;
                app::runScenario(s, {}, out);
            },
            ::testing::KilledBySignal(signal), "");
        EXPECT_EQ(leftBehind(), 0u) << "signal " << signal;
    }
}

namespace {

TEST(CommandLineTest, HelpIsUnderstoodAndNamesEveryOptionTheParserTakes) {
    for (const char* word : {"--help", "-h"}) {
        app::CommandLine cl;
        std::string error;
        ASSERT_TRUE(parse({word}, cl, error)) << error;
        EXPECT_TRUE(cl.help);
    }
    // Whatever follows it is not looked at: the usage is printed and nothing runs.
    app::CommandLine cl;
    std::string error;
    EXPECT_TRUE(parse({"--help", "--no-such-option"}, cl, error)) << error;

    // Every option the usage names is one the parser accepts (given a value where it shows one).
    std::istringstream usage(app::usageText());
    std::string word;
    int named = 0;
    while (usage >> word) {
        if (word.rfind("--", 0) != 0 || word == "--help") continue;
        ++named;
        std::vector<std::string> args{word};
        if (word == "--seed")
            args.push_back("3");
        else if (word == "--scene" || word == "--store" || word == "--data-dir" || word == "--content" ||
                 word == "--screenshot-dir" || word == "--record" || word == "--trace")
            args.push_back("x");
        else if (word == "--headless" || word == "--script")
            args = {"--headless", "--script", "x.scn"};
        app::CommandLine out;
        EXPECT_TRUE(parse(args, out, error)) << word << ": " << error;
    }
    EXPECT_GE(named, 10);
    app::CommandLine ads;
    ASSERT_TRUE(parse({"--show-ads"}, ads, error));
    EXPECT_TRUE(ads.showAds);
}

}  // namespace
