// The true/false duel's question bank (how a file's lines become rows, how rows are drawn) and the parts of
// the duel that only show through its fields: the two ways a file is read, a file that cannot be read, and
// a simulated answer that comes due once the game is over.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/serial/fields.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"
#include "game/duel/question_bank.h"
#include "game/duel/true_false_duel.h"
#include "tests/game/duel_world.h"

namespace {

using engine::LogLevel;
using engine::serial::Json;
using game::duel::QuestionRow;

using duel_test::kFixtures;
using duel_test::LogCapture;

// --- turning lines into rows -----------------------------------------------------------------------------

struct ParseCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<QuestionRow> rows;
    std::vector<int> warnedLines;  // line numbers named by a skipped-row warning
    friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }
};

class BankParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(BankParsing, KeepsEveryNonBlankLineWithFourFieldsAsItStands) {
    const ParseCase& c = GetParam();
    LogCapture log;
    EXPECT_EQ(game::duel::buildQuestionList(c.lines, 4, "bank.csv").rows(), c.rows);
    const auto warnings = log.of(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), c.warnedLines.size());
    for (size_t i = 0; i < warnings.size(); ++i)
        EXPECT_NE(warnings[i].find("bank.csv line " + std::to_string(c.warnedLines[i]) + ":"), std::string::npos)
            << warnings[i];
}

INSTANTIATE_TEST_SUITE_P(
    Duel, BankParsing,
    ::testing::Values(
        ParseCase{"blank lines of any white space are skipped",
                  {"", "   ", "\t \t", "\r", "\xE3\x80\x80\xC2\xA0", "a,T,b,F"},
                  {{"a", "T", "b", "F"}},
                  {}},
        ParseCase{"a line of commas and spaces is a row of empty fields", {" , ,,"}, {{" ", " ", "", ""}}, {}},
        ParseCase{
            "fields keep their spaces and a carriage return", {" 左 , T ,右,F\r"}, {{" 左 ", " T ", "右", "F\r"}}, {}},
        ParseCase{"the full-width comma is text, the ASCII one splits",
                  {"你好，小狗,T,a,b,F"},
                  {{"你好，小狗", "T", "a", "b", "F"}},
                  {}},
        ParseCase{"a header line is a row like any other",
                  {"left,answer,right,answer", "a,T,b,F"},
                  {{"left", "answer", "right", "answer"}, {"a", "T", "b", "F"}},
                  {}},
        ParseCase{"a stray no-break or next-line byte is no white space: the line is a short row, not blank",
                  {"\xA0", "\x85\t", "a,T,b,F"},
                  {{"a", "T", "b", "F"}},
                  {1, 2}},
        ParseCase{"short rows are left out with a warning naming their line",
                  {"a,T,b,F", "only one", "", "a,T,b", "c,F,d,T"},
                  {{"a", "T", "b", "F"}, {"c", "F", "d", "T"}},
                  {2, 4}}));

// The duel trims each answer and compares it with "T" and "F", exactly: a row whose answer is anything else
// could never be answered right, so it is left out, named by file and line, as a short row is.
TEST(DuelBank, ARowIsShownOnlyWithTwoAnswersThatAreTOrF) {
    struct Case {
        std::string line;
        std::string skippedBecause;  // empty when the row is kept
    };
    const std::vector<Case> cases = {
        {"a,T,b,F", ""},
        {"a, T ,b,F\r", ""},
        {"a,F,b,T,later fields", ""},
        {"a,t,b,F", "field 1 is \"t\", needs T or F"},
        {"a,T,b,f\r", "field 3 is \"f\", needs T or F"},
        {"a,True,b,F", "field 1 is \"True\", needs T or F"},
        {"a,T,b,", "field 3 is empty"},
        {"a, ,b,T", "field 1 is empty"},
        {"a,T,b,\r", "field 3 is empty"},
        // A header line, or a statement cut by an ASCII comma, puts text where an answer belongs.
        {"left,answer,right,answer", "field 1 is \"answer\", needs T or F"},
        {"小明说,太阳从东边升起。,T,鱼用鳃呼吸。,T", "field 1 is \"太阳从东边升起。\", needs T or F"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const auto rows = game::duel::buildQuestionList({c.line}, game::duel::trueFalseRows(), "Ques1.csv").rows();
        const auto warnings = log.of(LogLevel::Warning);
        if (c.skippedBecause.empty()) {
            EXPECT_EQ(rows.size(), 1u) << c.line;
            EXPECT_TRUE(warnings.empty()) << c.line;
            continue;
        }
        EXPECT_TRUE(rows.empty()) << c.line;
        ASSERT_EQ(warnings.size(), 1u) << c.line;
        EXPECT_EQ(warnings[0], "Ques1.csv line 1: " + c.skippedBecause + "; row skipped");
    }
}

TEST(DuelBank, CarriageReturnLineEndsSurviveTheUrlSplitButNotTheAnswerTrim) {
    auto text = std::make_shared<const std::string>("a,T,b,F\r\n\r\nc,F,d,T\r\n");
    const auto rows = game::duel::buildQuestionList(text, game::duel::splitAtLineFeeds(*text), 4, "bank.csv").rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][3], "F\r");
    EXPECT_EQ(game::duel::trimWhiteSpace(rows[0][3]), "F");
    EXPECT_EQ(rows[1][3], "T\r");
}

TEST(DuelBank, TrimRemovesUnicodeWhiteSpaceOnlyAtTheEnds) {
    struct Case {
        std::string in, out;
    };
    const std::vector<Case> cases = {
        {" T\r", "T"},
        {"\xE3\x80\x80T\xE3\x80\x80", "T"},      // ideographic spaces
        {"\xC2\xA0\xE2\x80\xA8T\xC2\x85", "T"},  // no-break space, line separator, next line
        {"\xE2\x80\x8BT", "\xE2\x80\x8BT"},      // a zero-width space is not white space
        {"小 狗", "小 狗"},
        {" \t\r\n", ""},
        {"\xE3\x80", "\xE3\x80"},  // a cut-off sequence is left alone
        // Bytes that decode to no character are not the spaces their values would name.
        {"\xA0T\x85", "\xA0T\x85"},                          // stray continuation bytes
        {"\xC0\xA0T\xE0\x80\xA0", "\xC0\xA0T\xE0\x80\xA0"},  // over-long forms of a space
        {" \xA0 ", "\xA0"},
    };
    for (auto& c : cases) EXPECT_EQ(game::duel::trimWhiteSpace(c.in), c.out) << c.in;
}

TEST(DuelBank, SplitGivesOneMoreFieldThanCommas) {
    EXPECT_EQ(game::duel::splitFields(""), (QuestionRow{""}));
    EXPECT_EQ(game::duel::splitFields(",,,"), (QuestionRow{"", "", "", ""}));
    EXPECT_EQ(game::duel::splitFields("a,,b"), (QuestionRow{"a", "", "b"}));
}

TEST(DuelBank, TheListReadsAndSetsLikeRowsOfTextFields) {
    game::duel::QuestionList list = game::duel::buildQuestionList({"a, b ,T,c,F\r", "", "x,F,y,T"}, 4, "bank.csv");
    engine::serial::FieldRef ref = engine::serial::makeRef(list);
    EXPECT_EQ(ref.get(), Json::parse(R"([["a"," b ","T","c","F\r"],["x","F","y","T"]])"));
    ASSERT_EQ(ref.size(), 2u);
    EXPECT_EQ(ref.element(1).get(), Json::parse(R"(["x","F","y","T"])"));

    std::string error;
    ASSERT_TRUE(ref.set(Json::parse(R"([["q","T","r",""],[" ","F","s","T"]])"), nullptr, error)) << error;
    EXPECT_EQ(list.rows(), (std::vector<QuestionRow>{{"q", "T", "r", ""}, {" ", "F", "s", "T"}}));
    // A comma would cut the field anew when the row is drawn.
    EXPECT_FALSE(ref.set(Json::parse(R"([["q,1","T","r","F"]])"), nullptr, error));
    EXPECT_EQ(list.size(), 2u);
}

// --- drawing ---------------------------------------------------------------------------------------------

game::duel::QuestionList numberedRows(int n) {
    std::vector<QuestionRow> rows;
    for (int i = 0; i < n; ++i) {
        // Appended, not "q" + to_string(i): GCC 12 at -O3 warns of a copy between overlapping buffers that
        // cannot happen (-Wrestrict), and a Release build turns warnings into errors.
        std::string question = "q";
        question += std::to_string(i);
        rows.push_back({question, "T", "r", "F"});
    }
    return game::duel::QuestionList(rows);
}

TEST(DuelBank, DrawsEveryRowOnceBeforeTheReloadThenStartsOver) {
    const int n = 7;
    engine::Rng random(3);
    game::duel::QuestionList questions = numberedRows(n);
    int reloads = 0;
    auto reload = [&] {
        ++reloads;
        questions = numberedRows(n);
    };
    QuestionRow current;
    for (int round = 1; round <= 3; ++round) {
        std::set<std::string> seen;
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(game::duel::drawQuestion(questions, random, current, reload));
            EXPECT_TRUE(seen.insert(current[0]).second) << current[0] << " came twice in round " << round;
            EXPECT_EQ(questions.size(), static_cast<size_t>(n - i - 1));
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(n));
        // The list is used up but not yet refilled: the reload belongs to the next draw.
        EXPECT_EQ(reloads, round - 1);
    }
}

TEST(DuelBank, ABankOfOneRowReloadsOnEveryDraw) {
    engine::Rng random(5);
    game::duel::QuestionList questions;
    int reloads = 0;
    QuestionRow current;
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(game::duel::drawQuestion(questions, random, current, [&] {
            ++reloads;
            questions = numberedRows(1);
        }));
        EXPECT_EQ(current[0], "q0");
        EXPECT_EQ(reloads, i);
    }
}

TEST(DuelBank, AnEmptyReloadEndsTheDrawAndKeepsTheLastRow) {
    LogCapture log;
    engine::Rng random(1);
    game::duel::QuestionList questions;
    QuestionRow current{"kept", "T", "x", "F"};
    int reloads = 0;
    EXPECT_FALSE(game::duel::drawQuestion(questions, random, current, [&] { ++reloads; }));
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(current[0], "kept");
    EXPECT_EQ(log.count(LogLevel::Info, "No more questions."), 1);
}

// --- the duel reading its file ---------------------------------------------------------------------------

using DuelWorld = duel_test::DuelWorld<game::QuizManager>;

TEST(DuelLoad, TheDeviceReadsThroughTheUrlAndKeepsCarriageReturns) {
    LogCapture log;
    DuelWorld w(kFixtures + "crlf", engine::RuntimePlatform::AndroidDevice);
    w.manager->LoadCSV();
    const Json rows = w.field("questions");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][3], "T\r");
    const auto info = log.of(LogLevel::Info);
    ASSERT_GE(info.size(), 2u);
    EXPECT_EQ(info[info.size() - 2].rfind("Loading CSV from path: jar:file://", 0), 0u) << info[info.size() - 2];
    EXPECT_NE(info[info.size() - 2].find("!/assets/Question/Ques1.csv"), std::string::npos);
    EXPECT_EQ(info.back().rfind("CSV content: 太阳从东边升起。,T,鱼用鳃呼吸。,T\r\n", 0), 0u);
    // The one broken line is named once, by file and line.
    EXPECT_EQ(log.count(LogLevel::Warning, "Question/Ques1.csv line 5:"), 1);
}

TEST(DuelLoad, ThePlainFileReadJoinsTheLinesWithLineFeeds) {
    LogCapture log;
    DuelWorld w(kFixtures + "crlf", engine::RuntimePlatform::Editor);
    w.manager->LoadCSV();
    const Json rows = w.field("questions");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][3], "T");
    EXPECT_EQ(log.count(LogLevel::Info, "Loading CSV from path: " + kFixtures + "crlf/Question/Ques1.csv"), 1);
    EXPECT_EQ(log.count(LogLevel::Info, "CSV content: 太阳从东边升起。,T,鱼用鳃呼吸。,T\n\n"), 1);
}

class MissingBank : public ::testing::TestWithParam<engine::RuntimePlatform> {};

TEST_P(MissingBank, OneErrorNamingThePathThenTheFirstDrawEndsTheDuel) {
    LogCapture log;
    DuelWorld w(kFixtures + "no-such-folder", GetParam());
    w.manager->initGame();
    EXPECT_EQ(w.field("questions").size(), 0u);
    // initGame loads once and the empty draw loads again: one error for each read, each naming the file.
    const auto errors = log.of(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    for (auto& e : errors) EXPECT_NE(e.find("no-such-folder/Question/Ques1.csv"), std::string::npos) << e;
    EXPECT_EQ(log.count(LogLevel::Info, "CSV content: "), 0);
    EXPECT_EQ(log.count(LogLevel::Info, "No more questions."), 1);
    EXPECT_EQ(log.count(LogLevel::Info, "游戏结束"), 1);
    EXPECT_TRUE(w.engine.findNode("/Canvas/GameOverPanel")->activeSelf());
    EXPECT_FALSE(w.engine.findNode("/Canvas/Board/Right/Yes")->getComponent<engine::ui::Button>()->interactable);
    // Without a winner nothing stops game time.
    EXPECT_EQ(w.engine.time().timeScale(), 1.0f);
}

TEST_P(MissingBank, AFolderInPlaceOfTheFileIsAnErrorToo) {
    // A folder opens and reads as an empty file; it must not pass for a bank without rows.
    const std::string streaming = ::testing::TempDir() + "duel_folder_bank_" + std::to_string(int(GetParam()));
    std::filesystem::create_directories(streaming + "/Question/Ques1.csv");
    {
        LogCapture log;
        DuelWorld w(streaming, GetParam());
        w.manager->LoadCSV();
        EXPECT_EQ(w.field("questions").size(), 0u);
        const auto errors = log.of(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("/Question/Ques1.csv"), std::string::npos) << errors[0];
        EXPECT_EQ(log.count(LogLevel::Info, "CSV content: "), 0);
    }
    std::filesystem::remove_all(streaming);
}

INSTANTIATE_TEST_SUITE_P(Duel, MissingBank,
                         ::testing::Values(engine::RuntimePlatform::AndroidDevice, engine::RuntimePlatform::Editor));

TEST(DuelLoad, AFileOfBlankLinesEndsTheDuelWithoutAnError) {
    LogCapture log;
    DuelWorld w(kFixtures + "blank", engine::RuntimePlatform::AndroidDevice);
    w.manager->initGame();
    EXPECT_TRUE(log.of(LogLevel::Error).empty());
    EXPECT_EQ(log.count(LogLevel::Info, "No more questions."), 1);
    EXPECT_TRUE(w.engine.findNode("/Canvas/GameOverPanel")->activeSelf());
}

// --- answers after the end -------------------------------------------------------------------------------

TEST(DuelEnd, ASimulatedAnswerDueAfterTheWinChangesNothing) {
    LogCapture log;
    // One row: the right statement is false, so "No" is the right answer.
    DuelWorld w(kFixtures + "one", engine::RuntimePlatform::AndroidDevice);
    w.manager->initGame();
    w.setField("SL", 4);
    w.setField("SR", 4);
    // The winning tap leaves a zero-delay simulated answer waiting.
    w.manager->CheckAnswer(false, false);
    ASSERT_EQ(w.field("SR"), 5);
    auto* result = w.engine.findNode("/Canvas/GameOverPanel/Card/Result")->getComponent<engine::ui::Text>();
    ASSERT_EQ(result->text, "你真是太棒啦");
    // Game time running again (a rewarded video's outcome does this) lets the waiting answer come due.
    w.manager->resume();
    engine::Random::script({0.1f, 0.1f, 0.1f, 0.1f});  // would be a right answer for the left side
    w.frames(300);
    EXPECT_EQ(w.field("SL"), 4);
    EXPECT_EQ(result->text, "你真是太棒啦");
    EXPECT_EQ(log.count(LogLevel::Info, "Left Question Answer: "), 0);
    EXPECT_EQ(log.count(LogLevel::Info, "左侧玩家获胜！"), 0);

    // A new game answers its own rows only: nothing is due in the frame after the restart.
    w.manager->RestartGame();
    w.frames(1);
    EXPECT_EQ(log.count(LogLevel::Info, "Left Question Answer: "), 0);
    w.frames(200);
    EXPECT_EQ(log.count(LogLevel::Info, "Left Question Answer: "), 1);
}

}  // namespace
