// Question rows, as the duels read their banks: the input is a question file, read by the true/false duel's
// rule (four fields, two answers T or F) and by the four-option duel's (six, the answer a letter), each split
// the way a plain file is and the way the URL reader hands it over. Every row is drawn and every field trimmed, and the
// bank is set and read back through its reflected list as a scenario would.
#include <memory>

#include "engine/assets/assets.h"
#include "engine/random/random.h"
#include "game/duel/question_bank.h"
#include "tests/fuzz/fuzz.h"

namespace {

bool asciiBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

void drawAll(game::duel::QuestionList list, const game::duel::RowRule& rule) {
    engine::Rng random(7);
    game::duel::QuestionRow row;
    const size_t rows = list.size();
    for (size_t i = 0; i < rows; ++i) {
        FUZZ_CHECK(game::duel::drawQuestion(list, random, row, nullptr));
        FUZZ_CHECK(row.size() >= rule.minFields);
        // Every answer is one the duel can match: T or F after the trim, or a letter A to D first.
        for (const size_t f : rule.answerFields) {
            if (rule.form == game::duel::AnswerForm::TrueOrFalse)
                FUZZ_CHECK(game::duel::trimWhiteSpace(row[f]) == "T" || game::duel::trimWhiteSpace(row[f]) == "F");
            if (rule.form == game::duel::AnswerForm::Letter) FUZZ_CHECK(row[f][0] >= 'A' && row[f][0] <= 'D');
        }
        for (const std::string& field : row) {
            const std::string trimmed = game::duel::trimWhiteSpace(field);
            FUZZ_CHECK(field.find(trimmed) != std::string::npos);
            FUZZ_CHECK(trimmed.empty() || (!asciiBlank(trimmed.front()) && !asciiBlank(trimmed.back())));
        }
    }
    FUZZ_CHECK(list.empty());
}

}  // namespace

MYTHQUIZ_FUZZ_TARGET(question_rows) {
    auto text = std::make_shared<const std::string>(fuzz::text(data, size));
    for (const game::duel::RowRule& rule : {game::duel::trueFalseRows(), game::duel::fourOptionRows()}) {
        auto fileRows = game::duel::buildQuestionList({text, engine::splitLineViews(*text)}, rule, "fuzz.csv");
        const auto urlRows =
            game::duel::buildQuestionList({text, game::duel::splitAtLineFeeds(*text)}, rule, "jar:fuzz.csv");
        // Set and read back as a scenario's `set` would: the rows survive whole.
        game::duel::QuestionList copy;
        auto ref = engine::serial::makeRef(copy);
        std::string error;
        const auto rows = fileRows.rows();
        FUZZ_CHECK(ref.set(engine::serial::makeRef(fileRows).get(), nullptr, error));
        FUZZ_CHECK(copy.rows() == rows);
        drawAll(fileRows, rule);
        drawAll(urlRows, rule);
    }
    return 0;
}
