// The duels' question banks: reading a packaged CSV file, turning its lines into rows of fields, and drawing
// rows at random without repetition. Each duel owns its list and generator; what is shared is the code that
// fills and empties them, so that both duels read their files by exactly the same rules.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Assets;
class Rng;
}  // namespace engine

namespace duel {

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

// Reads a URL through the engine's URL reader and waits for it: the duel needs its rows before it can show
// the first question. None when the read failed; the failure is logged once, naming the URL.
std::optional<std::string> readUrlNow(const engine::Assets& assets, const std::string& url);

// Reads a plain file as lines. None when it is missing or unreadable; the failure is logged once, naming
// the path.
std::optional<std::vector<std::string>> readLinesNow(const std::string& path);

// Turns a file's lines into rows: blank lines are skipped; a line with fewer than minFields fields is a
// broken row and is left out with one warning naming `source` and its line number, so it is never shown.
std::vector<QuestionRow> buildQuestionList(const std::vector<std::string_view>& lines, size_t minFields,
                                           std::string_view source);
std::vector<QuestionRow> buildQuestionList(const std::vector<std::string>& lines, size_t minFields,
                                           std::string_view source);

// Takes the next question: refills an empty list through `reload`, then removes a uniformly chosen row into
// `current`. False (after logging "No more questions.") when even a fresh load has no row; `current` is
// left as it was then.
bool drawQuestion(std::vector<QuestionRow>& questions, engine::Rng& random, QuestionRow& current,
                  const std::function<void()>& reload);

}  // namespace duel
