// The question banks that ship, read by the duels themselves: each duel loads its file as the device does
// (through the URL reader, carriage returns kept) and as the desktop does, and every row must be one that a
// six-year-old can answer: the right number of fields, a letter or T/F the game understands, four different
// options, short texts that fit the board, no fact asked twice, and no stray spaces or invisible characters. A failure
// names the bank, the row and what is wrong with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/utf8.h"
#include "engine/serial/fields.h"
#include "game/duel/question_bank.h"
#include "game/duel/true_false_duel.h"
#include "game/duel/tug_of_war.h"
#include "tests/game/duel_world.h"

namespace {

using duel_test::DuelWorld;
using duel_test::LogCapture;
using engine::LogLevel;
using engine::RuntimePlatform;
using Rows = std::vector<std::vector<std::string>>;

const std::string kShipped = MYTHQUIZ_SOURCE_DIR "/content/streaming";

// Longer than this, a question needs a third line on the board (about 14 characters a line) and an option
// no longer fits its plate in one line.
constexpr size_t kMaxQuestionChars = 20;
constexpr size_t kMaxOptionChars = 6;
// A child who always presses the same button must not do suspiciously well.
constexpr double kMaxShareOfOneAnswer = 0.6;

size_t characters(const std::string& text) {
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// What would show oddly or be misread: white space at an end, and characters no one can see.
std::string fieldProblem(const std::string& field) {
    if (field.empty()) return "is empty";
    if (game::duel::trimWhiteSpace(field) != field)
        return "has white space at an end (a space, or the carriage return of a CR LF line end)";
    for (const char* hidden : {"\t", "\xE3\x80\x80", "\xEF\xBB\xBF", "\xE2\x80\x8B"})
        if (field.find(hidden) != std::string::npos)
            return "holds a tab, ideographic space, byte order mark or zero-width space";
    return {};
}

// What a statement or question says, for finding a fact asked twice: its words without punctuation, spaces
// and the words that turn it round ("不", "没", "没有"), so that "X不会飞" and "X会飞" are the same fact
// with the answer flipped, and "X。" repeats "X".
std::string factOf(const std::string& text) {
    static const std::set<char32_t> dropped = {U' ', U'。', U'，', U'？', U'！', U'、', U'：', U'；',
                                               U'“', U'”',  U'?',  U'!',  U'.',  U'不', U'没'};
    std::string out;
    for (size_t i = 0, n = 0; i < text.size(); i += n)
        if (!dropped.count(engine::utf8::decodeAt(text, i, n))) out += text.substr(i, n);
    return out;
}

// The rows as the duel's own LoadCSV builds them, read the device's way and the desktop's way; the two must
// agree and neither may skip a row or fail.
template <class Manager>
Rows loadShipped(const char* bank) {
    std::vector<Rows> reads;
    for (RuntimePlatform platform : {RuntimePlatform::AndroidDevice, RuntimePlatform::Editor}) {
        LogCapture log;
        DuelWorld<Manager> w(kShipped, platform);
        w.manager->LoadCSV();
        EXPECT_TRUE(log.of(LogLevel::Warning).empty()) << bank << ": " << log.of(LogLevel::Warning).front();
        EXPECT_TRUE(log.of(LogLevel::Error).empty()) << bank << ": " << log.of(LogLevel::Error).front();
        reads.push_back(w.field("questions").template get<Rows>());
    }
    EXPECT_EQ(reads[0], reads[1]) << bank << ": the device reads other rows than the desktop";
    return reads[0];
}

std::string where(const char* bank, size_t i, const std::vector<std::string>& row) {
    return std::string(bank) + " row " + std::to_string(i + 1) + " (" + (row.empty() ? "" : row[0]) + ")";
}

void expectFields(const char* bank, size_t i, const std::vector<std::string>& row, size_t count) {
    ASSERT_EQ(row.size(), count) << where(bank, i, row) << ": " << row.size() << " fields, needs exactly " << count
                                 << " (an ASCII comma inside a text cuts it; write the full-width \"，\")";
    for (size_t f = 0; f < row.size(); ++f)
        if (const std::string why = fieldProblem(row[f]); !why.empty())
            ADD_FAILURE() << where(bank, i, row) << ": field " << f << " " << why;
}

TEST(ShippedBanks, TrueFalseRowsAreWellFormedAndBalanced) {
    const char* bank = "Question/Ques1.csv";
    const Rows rows = loadShipped<game::QuizManager>(bank);
    EXPECT_GE(rows.size(), 90u) << bank;
    std::map<std::string, int> left, right;
    std::map<std::string, size_t> seen;
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        expectFields(bank, i, row, 4);
        if (row.size() != 4) continue;
        for (size_t s : {0u, 2u}) {
            const std::string& statement = row[s];
            const std::string& answer = row[s + 1];
            EXPECT_TRUE(answer == "T" || answer == "F")
                << where(bank, i, row) << ": field " << s + 1 << " is \"" << answer << "\", needs T or F";
            (s == 0 ? left : right)[answer]++;
            EXPECT_LE(characters(statement), kMaxQuestionChars) << where(bank, i, row) << ": field " << s;
            const auto [it, fresh] = seen.emplace(factOf(statement), i);
            EXPECT_TRUE(fresh) << where(bank, i, row) << ": field " << s << " says again what row " << it->second + 1
                               << " says (word for word, or turned round)";
        }
    }
    for (const auto* side : {&left, &right})
        for (const auto& [answer, n] : *side)
            EXPECT_LE(n, kMaxShareOfOneAnswer * static_cast<double>(rows.size()))
                << bank << ": " << n << " of " << rows.size() << " are " << answer;
}

TEST(ShippedBanks, FourOptionRowsHaveOneLetterFourDifferentOptionsAndAnEvenSpread) {
    const char* bank = "Question/Ques2.csv";
    const Rows rows = loadShipped<game::QuizManager2>(bank);
    EXPECT_GE(rows.size(), 80u) << bank;
    std::map<std::string, int> letters;
    std::map<std::string, size_t> seen;
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        expectFields(bank, i, row, 6);
        if (row.size() != 6) continue;
        const std::string& letter = row[5];
        EXPECT_TRUE(letter == "A" || letter == "B" || letter == "C" || letter == "D")
            << where(bank, i, row) << ": field 5 is \"" << letter << "\", needs one of A B C D";
        letters[letter]++;
        EXPECT_EQ(std::set<std::string>(row.begin() + 1, row.begin() + 5).size(), 4u)
            << where(bank, i, row) << ": two options are the same, so more than one is right";
        EXPECT_LE(characters(row[0]), kMaxQuestionChars) << where(bank, i, row) << ": the question is long";
        for (size_t o = 1; o <= 4; ++o)
            EXPECT_LE(characters(row[o]), kMaxOptionChars) << where(bank, i, row) << ": option " << o << " is long";
        const auto [it, fresh] = seen.emplace(factOf(row[0]), i);
        EXPECT_TRUE(fresh) << where(bank, i, row) << ": asks again what row " << it->second + 1 << " asks";
    }
    // A quarter each, give or take a little.
    const double quarter = static_cast<double>(rows.size()) / 4;
    const double slack = std::max(2.0, static_cast<double>(rows.size()) * 0.05);
    for (const char* letter : {"A", "B", "C", "D"})
        EXPECT_NEAR(letters[letter], quarter, slack) << bank << ": right answers on " << letter;
}

}  // namespace
