// The tug-of-war duel beside its scenarios (tests/scenarios/tug): which four-option rows reach the screen and
// how often a broken one is named, the two ways the file is read, a bank that cannot be read, and the
// button the device's back key presses on each of the duel's screens.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/node.h"
#include "engine/ui/back_key.h"
#include "engine/ui/controls.h"
#include "game/duel/question_bank.h"
#include "game/duel/true_false_duel.h"
#include "game/duel/tug_of_war.h"
#include "tests/game/duel_world.h"

namespace {

using duel_test::DuelWorld;
using duel_test::kFixtures;
using duel_test::LogCapture;
using engine::LogLevel;
using engine::RuntimePlatform;
using game::duel::QuestionRow;

// --- which rows are shown --------------------------------------------------------------------------------

struct RowCase {
    const char* name;
    std::string line;
    // The warning's reason, or none when the row is kept.
    std::optional<std::string> skippedBecause;
    friend void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }
};

class FourOptionRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(FourOptionRows, ARowWithoutSixFieldsOrWithoutALetterIsNeverShown) {
    const RowCase& c = GetParam();
    LogCapture log;
    const auto rows = game::duel::buildQuestionList({c.line}, game::duel::fourOptionRows(), "Ques2.csv").rows();
    const auto warnings = log.of(LogLevel::Warning);
    if (!c.skippedBecause) {
        EXPECT_EQ(rows.size(), 1u);
        EXPECT_TRUE(warnings.empty());
        return;
    }
    EXPECT_TRUE(rows.empty());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Ques2.csv line 1: " + *c.skippedBecause + "; row skipped");
}

INSTANTIATE_TEST_SUITE_P(
    Tug, FourOptionRows,
    ::testing::Values(RowCase{"a whole row", "q,a,b,c,d,A", std::nullopt},
                      RowCase{"five fields", "q,a,b,c,d", "5 field(s), a question needs 6"},
                      RowCase{"an empty letter at the end", "q,a,b,c,d,", "field 5 is empty"},
                      RowCase{"an empty letter before more fields", "q,a,b,c,d,,note", "field 5 is empty"},
                      // What a URL read leaves of an empty letter on a CR LF line: the plain read skips
                      // that row, so the device must too.
                      RowCase{"only the line end's carriage return", "q,a,b,c,d,\r", "field 5 is empty"},
                      RowCase{"a letter and the carriage return", "q,a,b,c,d,A\r", std::nullopt},
                      RowCase{"a letter and a space", "q,a,b,c,d,D ", std::nullopt},
                      // The duel reads the letter as the field's first character: any of these would be shown
                      // and nobody could ever score on it.
                      RowCase{"a space before the letter", "q,a,b,c,d, C", "field 5 is \" C\", needs one of A B C D"},
                      RowCase{"a lower-case letter", "q,a,b,c,d,c", "field 5 is \"c\", needs one of A B C D"},
                      RowCase{"a letter past D", "q,a,b,c,d,E\r", "field 5 is \"E\", needs one of A B C D"},
                      RowCase{"more after the letter", "q,a,b,c,d,AB", "field 5 is \"AB\", needs one of A B C D"},
                      RowCase{"only spaces", "q,a,b,c,d,  ", "field 5 is empty"},
                      RowCase{"later fields", "q,a,b,c,d,B,note", std::nullopt},
                      RowCase{"empty options", "q,,,,,C", std::nullopt}));

// --- reading the file ------------------------------------------------------------------------------------

const std::string kTugCrlf = kFixtures + "tug_crlf";

TEST(TugLoad, TheDeviceAndAPlainReadShowTheSameRows) {
    std::vector<std::vector<std::string>> warnings;
    std::vector<engine::serial::Json> rows;
    for (RuntimePlatform platform : {RuntimePlatform::AndroidDevice, RuntimePlatform::Editor}) {
        LogCapture log;
        DuelWorld<game::QuizManager2> w(kTugCrlf, platform);
        w.manager->LoadCSV();
        rows.push_back(w.field("questions"));
        EXPECT_EQ(log.count(LogLevel::Info, "Loaded 3 questions from CSV."), 1);
        warnings.push_back(log.of(LogLevel::Warning));
        ASSERT_EQ(warnings.back().size(), 2u);
        const std::string source = platform == RuntimePlatform::AndroidDevice
                                       ? "jar:file://" + w.engine.assets().archivePath() + "!/assets/"
                                       : kTugCrlf + "/";
        EXPECT_EQ(warnings.back()[0].rfind(source + "Question/Ques2.csv line 2: ", 0), 0u) << warnings.back()[0];
        EXPECT_EQ(warnings.back()[1].rfind(source + "Question/Ques2.csv line 4: field 5 is empty", 0), 0u)
            << warnings.back()[1];
    }
    // The URL read keeps each line's carriage return on its last field; the letter is still its first character.
    ASSERT_EQ(rows[0].size(), 3u);
    EXPECT_EQ(rows[0][0][5], "A\r");
    EXPECT_EQ(rows[1][0][5], "A");
    EXPECT_EQ(rows[0][1][5], "B");
    EXPECT_EQ(rows[0][1][6], "后面的字段不读\r");
    EXPECT_EQ(rows[0][2][5], "C \r");
    EXPECT_EQ(rows[1][2][5], "C ");
}

TEST(TugLoad, ABrokenRowIsNamedAtEachLoadButNotAtTheRefills) {
    LogCapture log;
    DuelWorld<game::QuizManager2> w(kTugCrlf, RuntimePlatform::AndroidDevice);
    w.manager->initGame();
    EXPECT_EQ(log.count(LogLevel::Warning, "row skipped"), 2);
    // Seven draws from three rows: the bank runs dry and is read again twice.
    for (int i = 0; i < 6; ++i) w.manager->DisplayRandomQuestion();
    EXPECT_EQ(log.count(LogLevel::Info, "Loaded 3 questions from CSV."), 3);
    EXPECT_EQ(log.count(LogLevel::Warning, "row skipped"), 2);
    w.manager->RestartGame();
    EXPECT_EQ(log.count(LogLevel::Warning, "row skipped"), 4);
}

TEST(TugLoad, TheTrueFalseDuelsRefillIsQuietToo) {
    LogCapture log;
    DuelWorld<game::QuizManager> w(kFixtures + "crlf", RuntimePlatform::AndroidDevice);
    w.manager->initGame();
    EXPECT_EQ(log.count(LogLevel::Warning, "row skipped"), 1);
    // Seven draws from three rows, as above.
    for (int i = 0; i < 6; ++i) w.manager->DisplayRandomQuestion();
    EXPECT_EQ(log.count(LogLevel::Info, "Loading CSV from path: "), 3);
    EXPECT_EQ(log.count(LogLevel::Warning, "row skipped"), 1);
}

class MissingTugBank : public ::testing::TestWithParam<RuntimePlatform> {};

TEST_P(MissingTugBank, NoRowEndsTheDuelWithoutAPanel) {
    LogCapture log;
    DuelWorld<game::QuizManager2> w(kFixtures + "no-such-folder", GetParam());
    w.manager->initGame();
    // initGame reads once and the empty draw once more: each read names the file once.
    const auto errors = log.of(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    for (auto& e : errors) EXPECT_NE(e.find("no-such-folder/Question/Ques2.csv"), std::string::npos) << e;
    EXPECT_EQ(log.count(LogLevel::Info, "Loaded 0 questions from CSV."), 2);
    EXPECT_EQ(log.count(LogLevel::Info, "No more questions."), 1);
    EXPECT_EQ(log.count(LogLevel::Info, "游戏结束"), 1);
    EXPECT_EQ(w.field("questionCount"), 0);
    EXPECT_EQ(w.engine.time().timeScale(), 0.0f);
    EXPECT_FALSE(w.engine.findNode("/Canvas/GameOverPanel")->activeSelf());
    EXPECT_FALSE(w.manager->RA->interactable);
}

INSTANTIATE_TEST_SUITE_P(Tug, MissingTugBank,
                         ::testing::Values(RuntimePlatform::AndroidDevice, RuntimePlatform::Editor));

// --- the back key ----------------------------------------------------------------------------------------

TEST(TugScreens, TheBackKeyPressesTheWayOutOfEachScreen) {
    DuelWorld<game::QuizManager2> w(MYTHQUIZ_TEST_DIR "/scenarios/tug/banks/all_a", RuntimePlatform::AndroidDevice);
    const auto target = [&] {
        const engine::ui::Button* b = engine::ui::backKeyTarget(w.engine);
        return b ? engine::serial::addressOf(&b->node()) : std::string("none");
    };
    EXPECT_EQ(target(), "/Canvas/StarterPanel/BackButton");
    w.manager->initGame();
    w.frames(1);
    EXPECT_EQ(target(), "/Canvas/Board/TopBar/BackButton");
    w.manager->pause();
    w.frames(1);
    EXPECT_EQ(target(), "/Canvas/PausePanel/Card/MenuButton");
    w.manager->resume();
    w.setField("SR", 4);
    w.manager->CheckAnswer('A', false);
    w.frames(200);
    ASSERT_TRUE(w.engine.findNode("/Canvas/GameOverPanel")->activeSelf());
    EXPECT_EQ(target(), "/Canvas/GameOverPanel/Card/MenuButton");
}

}  // namespace
