// The duels' question banks: reading a packaged CSV file, turning its lines into rows of fields, and drawing
// rows at random without repetition. Each duel owns its list and generator; what is shared is the code that
// fills and empties them, so that both duels read their files by exactly the same rules.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/fields.h"

namespace engine {
class Assets;
class Rng;
class UrlReader;
}  // namespace engine

namespace game::duel {

// One line of a question file cut at its commas; fields keep their spaces (and a trailing carriage return
// when the line came through the URL reader).
using QuestionRow = std::vector<std::string>;

// Removes white space from both ends: ASCII blanks and control separators, and the Unicode spaces (no-break,
// ideographic, line and paragraph separators, ...). Text in between is left alone.
std::string trimWhiteSpace(std::string_view text);

// Cuts a line at every ASCII comma; n commas give n + 1 fields, empty ones included. The full-width comma is
// ordinary text.
QuestionRow splitFields(std::string_view line);

// Splits text at every line feed only (a carriage return before it stays on the line, as on the device).
// The lines point into `text`, which must outlive them.
std::vector<std::string_view> splitAtLineFeeds(std::string_view text);

// The packaged-assets folder joined with a relative path, with exactly one separator between them.
std::string joinAssetPath(const std::string& folder, const std::string& relative);

// A question file read whole: its text, and its lines as views into it.
struct BankFile {
    std::shared_ptr<const std::string> text;
    std::vector<std::string_view> lines;
};

// The file behind a URL, as the device reads it: lines end at line feeds only, so a carriage return stays at
// the end of its line. None when the read failed (logged, see readUrlNow).
std::optional<BankFile> readBankThroughUrl(const engine::Assets& assets, const std::string& url);
// A file read through the content as lines (any line end; a leading byte-order mark dropped). None when it
// cannot be read (logged, see readFileNow).
std::optional<BankFile> readBankFile(const engine::Assets& assets, const std::string& path);

// Reads a URL through the engine's URL reader and waits for it: the duel needs its rows before it can show
// the first question. The finished reader is handed back so its text is split where it lies; none when the
// read failed (a folder in place of the file included), logged once as an error naming the URL.
std::unique_ptr<engine::UrlReader> readUrlNow(const engine::Assets& assets, const std::string& url);

// Reads a file whole through the content. None when it is missing, unreadable or a folder; the failure is
// logged once as an error naming the path.
std::optional<std::string> readFileNow(const engine::Assets& assets, const std::string& path);

// The rows of one load. The file's text is held once and each row is a view of its line, cut into fields
// when it is drawn or looked at: a load then costs one buffer rather than several allocations a row, and
// the frame that waits for it stays short however long the bank grows.
class QuestionList {
public:
    QuestionList() = default;
    // `lines` point into `*text`, which the list keeps alive.
    QuestionList(std::shared_ptr<const std::string> text, std::vector<std::string_view> lines);
    // Rows given field by field; no field may hold a comma (it would be cut anew).
    explicit QuestionList(const std::vector<QuestionRow>& rows);

    size_t size() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    QuestionRow row(size_t i) const { return splitFields(lines_[i]); }
    std::vector<QuestionRow> rows() const;
    // Removes row i and gives it back; the other rows keep their order.
    QuestionRow take(size_t i);

private:
    std::shared_ptr<const std::string> text_;
    std::vector<std::string_view> lines_;
};

// How a row writes its answers, as the duel reads them: the true/false duel trims each answer and compares it
// with "T" and "F"; the four-option duel takes the answer field's first character as the letter.
enum class AnswerForm {
    Unchecked,    // only the number of fields counts
    TrueOrFalse,  // exactly "T" or "F" after trimming
    Letter,       // one of "A" to "D" at the start, and nothing after it but white space (a line end's CR)
};

// What a row must hold to be shown: enough fields, and answers that the duel can match. A row that breaks
// it could never be answered right, so it is left out as a short row is.
struct RowRule {
    RowRule(size_t minFields) : minFields(minFields) {}
    RowRule(size_t minFields, std::vector<size_t> answerFields, AnswerForm form)
        : minFields(minFields), answerFields(std::move(answerFields)), form(form) {}
    size_t minFields;
    std::vector<size_t> answerFields;
    AnswerForm form = AnswerForm::Unchecked;
};

// The rules of the two banks: Ques1.csv (two statements, each with its T or F) and Ques2.csv (a question,
// four options and the right one's letter).
RowRule trueFalseRows();
RowRule fourOptionRows();

// Whether a broken row is named again. A load that starts a game names each one; the draw's refill reads the
// same file again during the game and stays quiet about what was already said.
enum class SkippedRows { Warn, Quiet };

// Turns a file's lines, which point into `text`, into rows: blank lines are skipped; a line that breaks
// `rule` is left out with one warning naming `source` and its line number, so it is never shown.
QuestionList buildQuestionList(std::shared_ptr<const std::string> text, const std::vector<std::string_view>& lines,
                               const RowRule& rule, std::string_view source, SkippedRows skipped = SkippedRows::Warn);
QuestionList buildQuestionList(const BankFile& file, const RowRule& rule, std::string_view source,
                               SkippedRows skipped = SkippedRows::Warn);
// The same for lines held one by one.
QuestionList buildQuestionList(const std::vector<std::string>& lines, const RowRule& rule, std::string_view source,
                               SkippedRows skipped = SkippedRows::Warn);

// Takes the next question: refills an empty list through `reload`, then removes a uniformly chosen row into
// `current`. False (after logging "No more questions.") when even a fresh load has no row; `current` is
// left as it was then.
bool drawQuestion(QuestionList& questions, engine::Rng& random, QuestionRow& current,
                  const std::function<void()>& reload);

}  // namespace game::duel

// Shown and set like a list of rows of text fields.
template <>
struct engine::serial::TypeOps<game::duel::QuestionList> {
    static FieldRef make(game::duel::QuestionList& list);
};
