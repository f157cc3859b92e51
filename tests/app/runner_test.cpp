// The scenario runner as QA tools see it: exit status, fail lines, trace format and refused files.
#include <gtest/gtest.h>

#include <sstream>

#include "app/runner.h"
#include "app/scenario.h"

namespace {

struct RunResult {
    int status = -1;
    std::string trace;
    std::string parseError;
};

RunResult run(const std::string& text) {
    RunResult r;
    app::Scenario s;
    if (!app::parseScenarioText(text, MYTHQUIZ_TEST_DIR "/scenarios/runner/inline.scn", s, r.parseError)) return r;
    std::ostringstream out;
    r.status = app::runScenario(s, {}, out);
    r.trace = out.str();
    return r;
}

std::vector<std::vector<std::string>> lines(const std::string& trace) {
    std::vector<std::vector<std::string>> out;
    std::istringstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cols;
        size_t start = 0;
        for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            cols.push_back(line.substr(start, tab - start));
        cols.push_back(line.substr(start));
        out.push_back(cols);
    }
    return out;
}

}  // namespace

TEST(RunnerTest, FailingExpectExitsOneWithAFailLine) {
    RunResult r =
        run("start board.json\nframes 3\nexpect /Canvas/Play#Image.sprite == btn_orange\nexpect scene == board\n");
    ASSERT_TRUE(r.parseError.empty()) << r.parseError;
    EXPECT_EQ(r.status, 1);
    auto ls = lines(r.trace);
    ASSERT_GE(ls.size(), 2u);
    const auto& fail = ls.back();
    ASSERT_EQ(fail.size(), 4u);
    EXPECT_EQ(fail[0], "3");      // frame
    EXPECT_EQ(fail[1], "0.050");  // real seconds, three decimals
    EXPECT_EQ(fail[2], "fail");
    EXPECT_EQ(fail[3].rfind("line 3: ", 0), 0u) << fail[3];
    EXPECT_NE(fail[3].find("btn_green"), std::string::npos);  // says what it found
}

TEST(RunnerTest, PassingRunExitsZeroAndPrintsOnlyTraceLines) {
    RunResult r = run("start board.json\nprint /Canvas/Play/Label.text\nclick /Canvas/Play\nexpect sound tap\n");
    EXPECT_EQ(r.status, 0);
    auto ls = lines(r.trace);
    ASSERT_EQ(ls.size(), 3u);
    EXPECT_EQ(ls[0], (std::vector<std::string>{"0", "0.000", "scene", "board"}));
    EXPECT_EQ(ls[1], (std::vector<std::string>{"0", "0.000", "print", "/Canvas/Play/Label.text = 开始"}));
    EXPECT_EQ(ls[2], (std::vector<std::string>{"1", "0.017", "sound", "tap"}));
}

TEST(RunnerTest, MalformedLinesAreRefusedWithFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"frames 1\nfly away\n", "inline.scn:2: unknown command \"fly\""},
        {"frames\n", "inline.scn:1: frames: expects 1 argument(s), got 0"},
        {"wait soon\n", "inline.scn:1: wait: expects a number"},
        {"random 0.5 1.5\n", "inline.scn:1: random: values must be numbers in [0, 1)"},
        {"expect @X.y ~ 3\n", "inline.scn:1: expect: unknown operator \"~\""},
        {"print \"open\n", "inline.scn:1: unclosed double quote"},
        {"host reward Reward later 3\n", "inline.scn:1: host reward: expects"},
        {"host reward Reward after\n", "inline.scn:1: host reward: expects none|Reward|TEXT [after S]"},
        {"host fly\n", "inline.scn:1: host: expects absent, field, throw, reward, cards or video"},
        {"key home\n", "inline.scn:1: key: expects back"},
        {"platform ios\n", "inline.scn:1: platform: expects android, editor, desktop or web, got \"ios\""},
        {"expect log a b\n", "inline.scn:1: expect log: expects 1 argument(s), got 2"},
        {"let $x /Canvas\n", "inline.scn:1: let: expects a NAME without $"},
        // Numbers their command cannot take, refused before they reach an integer or a frame count.
        {"prefs k 1e300\n", "inline.scn:1: prefs: expects an integer from -2147483648 to 2147483647, got \"1e300\""},
        {"prefs k nan\n", "inline.scn:1: prefs: expects an integer from -2147483648 to 2147483647, got \"nan\""},
        {"prefs k 2.5\n", "inline.scn:1: prefs: expects an integer"},
        {"wait inf\n", "inline.scn:1: wait: expects a number of seconds, 0 or more, got \"inf\""},
        {"wait -1\n", "inline.scn:1: wait: expects a number of seconds, 0 or more"},
        {"frames 1e300\n", "inline.scn:1: frames: expects a number of frames from 0 to 2147483647"},
        {"fps nan\n", "inline.scn:1: fps: expects a positive number"},
        {"seed -1\n", "inline.scn:1: seed: expects an integer from 0 to 4294967295, got \"-1\""},
        {"seed 4294967296\n", "inline.scn:1: seed: expects an integer from 0 to 4294967295"},
        {"host reward Reward after inf\n", "inline.scn:1: host reward: expects a number of seconds, 0 or more"},
        // What a recorded session's lines may say, refused as any other line when hand-edited wrong.
        {"pointer press 1 2\n", "inline.scn:1: pointer: expects down, move, up or wheel"},
        {"pointer down 1\n", "inline.scn:1: pointer down: expects 2 argument(s), got 1"},
        {"pointer up 1 nan\n",
         "inline.scn:1: pointer up: expects a position in canvas units (a finite number), got \"nan\""},
        {"pointer wheel 1 2\n", "inline.scn:1: pointer wheel: expects 3 argument(s), got 2"},
        {"step\n", "inline.scn:1: step: expects 1 to 2 argument(s), got 0"},
        {"step -0.01\n", "inline.scn:1: step: expects a number of seconds, 0 or more"},
        {"step 0.0167 3e10\n", "inline.scn:1: step: expects a number of frames from 0 to 2147483647"},
        {"app quit\n", "inline.scn:1: app: expects pause or resume"},
        {"host video now\n", "inline.scn:1: host video: expects 0 argument(s), got 1"},
    };
    for (auto& [text, expected] : cases) {
        RunResult r = run(text);
        EXPECT_EQ(r.status, -1) << text;  // nothing ran
        EXPECT_NE(r.parseError.find(expected), std::string::npos) << r.parseError;
    }
}

// A recorded session's own lines: pointer events in canvas units, each in a frame of its own; frames of a
// given length; the application sent away and back, during which no frame of the game runs.
TEST(RunnerTest, PointerStepAndAppLinesPlayAsTheirFramesSay) {
    struct Case {
        const char* lines;     // after "start board.json"
        const char* expected;  // the last trace line
    };
    const Case cases[] = {
        // Play sits at (140, 960) of the upright canvas: pressed in frame 1, released over it in frame 2, it plays its
        // sound.
        {"pointer down 140 960\npointer up 140 960\n", "2\t0.033\tsound\ttap"},
        // Dragged off before the release: no click.
        {"pointer down 140 960\npointer move 1500 100\npointer up 1500 100\nprint scene\n",
         "3\t0.050\tprint\tscene = board"},
        // The cover over Covered takes the press.
        {"pointer down 940 960\npointer up 940 960\nprint scene\n", "2\t0.033\tprint\tscene = board"},
        {"step 0.25 2\nstep 0.1\nprint scene\n", "3\t0.600\tprint\tscene = board"},
        {"step 0.5 0\nprint scene\n", "0\t0.000\tprint\tscene = board"},
        // Paused: the pause's frame and the steps after it run nothing; the resume's frame runs again.
        {"app pause\nstep 1 3\napp resume\nframes 1\nprint scene\n", "2\t3.050\tprint\tscene = board"},
        {"app pause\npointer down 140 960\npointer up 140 960\napp resume\nprint scene\n",
         "1\t0.067\tprint\tscene = board"},
    };
    for (const Case& c : cases) {
        RunResult r = run(std::string("start board.json\n") + c.lines);
        ASSERT_TRUE(r.parseError.empty()) << r.parseError;
        EXPECT_EQ(r.status, 0) << c.lines << r.trace;
        const size_t end = r.trace.rfind('\n', r.trace.size() - 2);
        EXPECT_EQ(r.trace.substr(end + 1), std::string(c.expected) + "\n") << c.lines << r.trace;
    }
}

TEST(RunnerTest, CursorsCheckOrderPerKind) {
    RunResult r =
        run("start board.json\nclick /Canvas/Play\nclick /Canvas/Play\n"
            "expect sound tap\nexpect sound tap\nexpect no-sound tap\n"
            "expect log-contains nothing-like-this\n");
    EXPECT_EQ(r.status, 1);
    auto ls = lines(r.trace);
    ASSERT_FALSE(ls.empty());
    EXPECT_EQ(ls.back()[3].rfind("line 7: ", 0), 0u);  // only the last expect failed
}

// Wherever a command takes a value, `@…` and `/…` are addresses and `$NAME` a remembered value; numbers
// that come from them are checked as the line runs, with the rule its literal form is checked by.
TEST(RunnerTest, ValuesMayBeAddressesOrRememberedInEveryCommand) {
    struct Case {
        const char* lines;     // after "start board.json" and one frame
        const char* expected;  // a fragment of the trace
        int status;
    };
    const Case cases[] = {
        {"prefs n 3\nlet n prefs:n\nframes $n\nprint scene\n", "4\t0.067\tprint\tscene = board", 0},
        {"prefs n 3\nlet n prefs:n\nwait $n\nprint scene\n", "181\t3.017\tprint", 0},
        {"prefs n 30\nlet n prefs:n\nfps $n\nframes 1\nprint scene\n", "2\t0.050\tprint", 0},
        {"let k /Canvas/Play#Image.sprite\nprefs $k 5\nexpect prefs:btn_green == 5\n", "", 0},
        {"let k @Text\nprefs /Canvas/Play/Label.text 2\nexpect prefs:开始 == 2\nexpect prefs:$k == 2\n", "", 0},
        {"set /Canvas/Play/Label.text /Canvas/Play#Image.sprite\nexpect /Canvas/Play/Label.text == btn_green\n", "", 0},
        {"let s @AudioSource.clip\nset /Canvas/Play/Label.text $s\nexpect @Text == tap\n", "", 0},
        {"expect /Canvas/Play/Label#Text.fontSize > @Button.onClick\n", "", 0},
        // A value that is not the number its command needs is a fail line, as its literal form is refused.
        {"frames /Canvas/Play/Label.text\n",
         "fail\tline 3: frames /Canvas/Play/Label.text: expects a number of frames from 0 to 2147483647, got 开始", 1},
        {"set /Canvas/Play/Label.text 1.5\nrandom /Canvas/Play/Label.text\n",
         "fail\tline 4: random /Canvas/Play/Label.text: values must be numbers in [0, 1), got 1.5", 1},
        {"expect scene == $nothing\n", "fail\tline 3: $nothing: nothing remembered under that name", 1},
        {"send /Canvas/Play Hello $nothing\nprint scene\n", "2\t0.033\tprint", 1},  // the frame still runs
        // Fields refuse what their type cannot hold, as a scene file's would.
        {"set @Canvas.sortingOrder 1e300\n",
         "fail\tline 3: set @Canvas.sortingOrder: expects an integer from -2147483648 to 2147483647, got \"1e300\"", 1},
        {"set /Canvas/Play.x 1e39\n", "fail\tline 3: set /Canvas/Play.x: expects a finite number from", 1},
        {"set time.scale nan\n", "fail\tline 3: set time.scale: expects a finite number", 1},
        {"set /Canvas/Play/Label.text 1e300\nwait /Canvas/Play/Label.text\n",
         "fail\tline 4: wait /Canvas/Play/Label.text: more than 2147483647 frames", 1},
    };
    for (auto& c : cases) {
        RunResult r = run(std::string("start board.json\nframes 1\n") + c.lines);
        ASSERT_TRUE(r.parseError.empty()) << r.parseError;
        EXPECT_EQ(r.status, c.status) << c.lines << r.trace;
        EXPECT_NE(r.trace.find(c.expected), std::string::npos) << c.lines << r.trace;
    }
}

// One event a line: the duel logs the whole question file, line ends and all; the trace writes a line feed
// as \n, a carriage return as \r and a backslash as \\, and the expects match that written form.
TEST(RunnerTest, TraceTextStaysOnOneLine) {
    RunResult r =
        run("streaming ../duel/banks/all_true_crlf\nstart Game3\nframes 2\nclick @QuizManager:initGame()\n"
            "expect log-contains \"。,T\\r\\n\"\n"
            "send /AdEmpty \"Odd\\\\Name\" x\n"
            "expect log-contains \"Odd\\\\\\\\Name\"\n");
    ASSERT_TRUE(r.parseError.empty()) << r.parseError;
    EXPECT_EQ(r.status, 0) << r.trace;
    bool sawFile = false, sawBackslash = false;
    for (auto& cols : lines(r.trace)) {
        ASSERT_EQ(cols.size(), 4u) << cols[0];
        EXPECT_EQ(cols[0].find_first_not_of("0123456789"), std::string::npos) << cols[0];
        EXPECT_EQ(cols[3].find('\r'), std::string::npos) << cols[3];
        if (cols[3].rfind("CSV content: ", 0) == 0) sawFile = cols[3].find("\\r\\n") != std::string::npos;
        if (cols[3].find("Odd\\\\Name") != std::string::npos) sawBackslash = true;
    }
    EXPECT_TRUE(sawFile) << r.trace;
    EXPECT_TRUE(sawBackslash) << r.trace;
}

// Hundreds of lines of each kind, far more than the expects ahead need: each expect still finds what the
// whole trace holds, in order.
TEST(RunnerTest, LongRunsFindWhatTheWholeTraceHolds) {
    std::string text = "start values.json\nframes 1\n";
    int line = 2;
    auto add = [&](const std::string& l) {
        text += l + "\n";
        return ++line;
    };
    for (int i = 0; i < 600; ++i) {
        add("click /Canvas/Play");
        if (i % 100 == 99) add("call @AdEmpty SetLandscape");
        if (i == 300) add("expect sound tap");
    }
    for (int i = 0; i < 6; ++i) add("expect host SetLandscape");
    add("expect no-host SetLandscape");
    for (int i = 0; i < 3; ++i) add("expect sound tap");
    const int moreTaps = add("expect no-sound tap");  // 596 taps follow
    for (int i = 0; i < 6; ++i) add("expect log \"SetLandscape End\"");
    const int seventh = add("expect log \"SetLandscape End\"");
    RunResult r = run(text);
    ASSERT_TRUE(r.parseError.empty()) << r.parseError;
    std::vector<std::string> fails;
    for (auto& cols : lines(r.trace))
        if (cols[2] == "fail") fails.push_back(cols[3].substr(0, cols[3].find(':')));
    EXPECT_EQ(fails, (std::vector<std::string>{"line " + std::to_string(moreTaps), "line " + std::to_string(seventh)}));
}
