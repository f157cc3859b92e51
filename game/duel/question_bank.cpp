/*
 * Turns the text of a question file into rows that a duel draws at random. A read puts the whole
 * text in shared memory and cuts it into line views, buildQuestionList drops the blank and broken
 * lines by the rule it is given, and drawQuestion takes one line out of the list and splits it
 * into fields only then. The views point into the shared text, so text and lines must stay
 * together through every step. The type operations at the end let the serializer read and replace
 * a list as rows of strings.
 */
#include "game/duel/question_bank.h"

#include <algorithm>
#include <thread>

#include "engine/assets/assets.h"
#include "engine/core/utf8.h"
#include "engine/log/log.h"
#include "engine/random/random.h"

namespace game::duel {

namespace {

// The Unicode White_Space characters (the set a text trim removes).
bool isWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// A stray 0x85 or 0xA0 byte must not pass for the next-line or no-break space: the decoder reads a broken
// byte as the replacement character, which is never white space, so broken text is never trimmed into.
using engine::utf8::decodeAt;

// Whether the text is white space only (the trim would leave nothing), without making the trimmed copy.
bool isBlank(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        // An ASCII byte is its own code point, so the decoder is needed only for the longer
        // sequences.
        if (b < 0x80) {
            if (!isWhiteSpace(b)) return false;
            ++i;
            continue;
        }
        size_t n = 0;
        if (!isWhiteSpace(decodeAt(text, i, n))) return false;
        i += n;
    }
    // Empty text also ends up here, so an empty line counts as blank.
    return true;
}

}  // namespace

std::string trimWhiteSpace(std::string_view text) {
    size_t begin = 0;
    while (begin < text.size()) {
        size_t n = 0;
        if (!isWhiteSpace(decodeAt(text, begin, n))) break;
        begin += n;
    }
    size_t end = text.size();
    while (end > begin) {
        // Step back to the first byte of the last code point.
        size_t start = end - 1;
        while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80 && end - start < 4) --start;
        // For "A" followed by U+3000, start has stepped back to the first of three bytes, n is 3,
        // and end moves to just after the A. The step back covers at most four bytes, the longest
        // UTF-8 sequence.
        size_t n = 0;
        const char32_t c = decodeAt(text, start, n);
        if (start + n != end) {
            // A stray continuation byte: not white space.
            break;
        }
        if (!isWhiteSpace(c)) break;
        end = start;
    }
    // Text of white space only has brought begin up to end, so the result is empty.
    return std::string(text.substr(begin, end - begin));
}

// Empty fields are kept and quotes mean nothing special: "a,,b" gives three fields, "a," gives
// two, and empty text gives one empty field. The count is thus the commas plus one, which
// brokenRow relies on as well.
QuestionRow splitFields(std::string_view line) {
    QuestionRow fields;
    fields.reserve(static_cast<size_t>(std::count(line.begin(), line.end(), ',')) + 1);
    size_t start = 0;
    for (;;) {
        const size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            fields.emplace_back(line.substr(start));
            return fields;
        }
        fields.emplace_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

// Cuts at the line feed alone, so a carriage return before it stays on the line, and a line feed
// at the very end yields one more, empty line. The result holds views, valid only as long as the
// memory behind `text`.
std::vector<std::string_view> splitAtLineFeeds(std::string_view text) {
    std::vector<std::string_view> lines;
    lines.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    size_t start = 0;
    for (;;) {
        const size_t lf = text.find('\n', start);
        if (lf == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, lf - start));
        start = lf + 1;
    }
}

std::string joinAssetPath(const std::string& folder, const std::string& relative) {
    if (folder.empty()) return relative;
    if (folder.back() == '/' || folder.back() == '\\') return folder + relative;
    return folder + "/" + relative;
}

// Blocks the calling thread until the read is done. A null result means that it failed and that
// the error has been logged.
std::unique_ptr<engine::UrlReader> readUrlNow(const engine::Assets& assets, const std::string& url) {
    auto reader = std::make_unique<engine::UrlReader>(assets, url);
    // The read runs on the reader's own thread (or is done already where there are no threads); the rows
    // are needed before this frame goes on.
    while (!reader->isDone()) std::this_thread::yield();
    const std::string& error = reader->error();
    if (!error.empty()) {
        engine::Log::error("Cannot read question file " + url + ": " + error);
        return nullptr;
    }
    return reader;
}

std::optional<std::string> readFileNow(const engine::Assets& assets, const std::string& path) {
    std::string text, error;
    if (!assets.read(path, text, error)) {
        engine::Log::error("Cannot read question file " + path + ": " + error);
        return std::nullopt;
    }
    return text;
}

std::optional<BankFile> readBankThroughUrl(const engine::Assets& assets, const std::string& url) {
    // Made shared so that the text pointer below can own the reader while pointing at its text;
    // the file's text is not copied.
    std::shared_ptr<const engine::UrlReader> reader = readUrlNow(assets, url);
    if (!reader) return std::nullopt;
    // The rows point into the reader's own text, which lives as long as they do.
    std::shared_ptr<const std::string> text(reader, &reader->text());
    return BankFile{text, splitAtLineFeeds(*text)};
}

std::optional<BankFile> readBankFile(const engine::Assets& assets, const std::string& path) {
    std::optional<std::string> read = readFileNow(assets, path);
    if (!read) return std::nullopt;
    // The string is moved to its final place before it is cut, because a move afterwards could
    // leave the views pointing at the old place.
    auto text = std::make_shared<const std::string>(std::move(*read));
    return BankFile{text, engine::splitLineViews(*text)};
}

QuestionList::QuestionList(std::shared_ptr<const std::string> text, std::vector<std::string_view> lines)
    : text_(std::move(text)), lines_(std::move(lines)) {}

QuestionList::QuestionList(const std::vector<QuestionRow>& rows) {
    auto text = std::make_shared<std::string>();
    // Line ends are kept as offsets, since the text may move in memory while it grows; views are
    // made only once it is complete.
    std::vector<size_t> ends;
    ends.reserve(rows.size());
    for (const QuestionRow& row : rows) {
        // Nothing is put between rows: {a, b} and {c} become the text "a,bc" with the ends 3 and
        // 4, which gives back the lines "a,b" and "c".
        for (size_t i = 0; i < row.size(); ++i) {
            if (i) *text += ',';
            *text += row[i];
        }
        ends.push_back(text->size());
    }
    lines_.reserve(rows.size());
    size_t start = 0;
    for (size_t end : ends) {
        lines_.push_back(std::string_view(*text).substr(start, end - start));
        start = end;
    }
    // Only the pointer moves here; the string itself stays where the views point.
    text_ = std::move(text);
}

std::vector<QuestionRow> QuestionList::rows() const {
    std::vector<QuestionRow> out;
    out.reserve(lines_.size());
    for (std::string_view line : lines_) out.push_back(splitFields(line));
    return out;
}

// `i` must be below the size, as nothing checks it here. Erasing shifts the later lines down by
// one, so an index found before the call no longer fits them.
QuestionRow QuestionList::take(size_t i) {
    QuestionRow row = splitFields(lines_[i]);
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
    return row;
}

namespace {

// Field `index` of a line (none when the line is shorter), found without cutting the whole line.
std::optional<std::string_view> fieldOf(std::string_view line, size_t index) {
    size_t start = 0;
    for (size_t i = 0; i < index; ++i) {
        const size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) return std::nullopt;
        start = comma + 1;
    }
    // Field 1 of "Q,T,x" starts at 2 and the comma at 3 gives it length 1. For the last field no
    // comma is found, the length comes out huge, and substr cuts it to what is left.
    return line.substr(start, line.find(',', start) - start);
}

// Why an answer field cannot be matched, or nothing when it can. The carriage return that a URL read leaves
// at the end of a line is no part of the answer: the device and a plain read must skip the same rows.
std::string brokenAnswer(std::string_view field, bool endsLine, size_t index, AnswerForm form) {
    if (endsLine && !field.empty() && field.back() == '\r') field.remove_suffix(1);
    const std::string name = "field " + std::to_string(index);
    if (form == AnswerForm::Unchecked) return {};
    if (trimWhiteSpace(field).empty()) return name + " is empty";
    if (form == AnswerForm::TrueOrFalse) {
        const std::string answer = trimWhiteSpace(field);
        if (answer == "T" || answer == "F") return {};
        return name + " is \"" + std::string(field) + "\", needs T or F";
    }
    // The blank test above has returned for an empty field, so there is a first character. The
    // letter has to be that character: "B " passes, while " B" and "b" do not.
    const char first = field.front();
    if (first >= 'A' && first <= 'D' && trimWhiteSpace(field.substr(1)).empty()) return {};
    return name + " is \"" + std::string(field) + "\", needs one of A B C D";
}

// Why a non-blank line cannot be shown, or nothing when it can.
std::string brokenRow(std::string_view line, const RowRule& rule) {
    const size_t fields = static_cast<size_t>(std::count(line.begin(), line.end(), ',')) + 1;
    if (fields < rule.minFields)
        return std::to_string(fields) + " field(s), a question needs " + std::to_string(rule.minFields);
    for (const size_t index : rule.answerFields) {
        // A field the line does not have is read as empty text and reported as an empty answer,
        // unless the form is unchecked.
        const std::string_view field = fieldOf(line, index).value_or("");
        // The last field is known by ending at the same address as the line, which works because
        // fieldOf returns a view into the line and not a copy.
        const bool endsLine = field.data() + field.size() == line.data() + line.size();
        if (std::string why = brokenAnswer(field, endsLine, index, rule.form); !why.empty()) return why;
    }
    return {};
}

}  // namespace

// Fields count from zero: "a,T,b,F" passes, "a,T,b" is too short, and "a,T,b," fails because field
// 3 is empty.
RowRule trueFalseRows() { return RowRule(4, {1, 3}, AnswerForm::TrueOrFalse); }

// The letter is the sixth field, as in "q,1,2,3,4,C"; fields after it are allowed and not checked.
RowRule fourOptionRows() { return RowRule(6, {5}, AnswerForm::Letter); }

// `lines` must be views into `text`: the list keeps that text alive and copies no line.
QuestionList buildQuestionList(std::shared_ptr<const std::string> text, const std::vector<std::string_view>& lines,
                               const RowRule& rule, std::string_view source, SkippedRows skipped) {
    std::vector<std::string_view> rows;
    rows.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        // Blank lines go without a warning but are still counted, so the number in a warning is
        // the line's place in `lines`, starting from one.
        if (isBlank(line)) continue;
        // The untrimmed line is kept: fields keep their spaces, and the last one its carriage return.
        if (const std::string why = brokenRow(line, rule); !why.empty()) {
            if (skipped == SkippedRows::Warn)
                engine::Log::warn(std::string(source) + " line " + std::to_string(i + 1) + ": " + why +
                                  "; row skipped");
            continue;
        }
        rows.push_back(line);
    }
    return QuestionList(std::move(text), std::move(rows));
}

QuestionList buildQuestionList(const BankFile& file, const RowRule& rule, std::string_view source,
                               SkippedRows skipped) {
    return buildQuestionList(file.text, file.lines, rule, source, skipped);
}

QuestionList buildQuestionList(const std::vector<std::string>& lines, const RowRule& rule, std::string_view source,
                               SkippedRows skipped) {
    // All lines are appended before the first view is made, for growth could move the text away
    // from under it. "ab" and "cde" become "abcde", with views starting at 0 and 2.
    auto text = std::make_shared<std::string>();
    for (const std::string& line : lines) *text += line;
    std::vector<std::string_view> views;
    views.reserve(lines.size());
    size_t start = 0;
    for (const std::string& line : lines) {
        views.push_back(std::string_view(*text).substr(start, line.size()));
        start += line.size();
    }
    return buildQuestionList(std::move(text), views, rule, source, skipped);
}

bool drawQuestion(QuestionList& questions, engine::Rng& random, QuestionRow& current,
                  const std::function<void()>& reload) {
    // The reload is tried once, and only for an empty list; it has to fill this same `questions`
    // to have any effect. If the list stays empty, `current` keeps its old row.
    if (questions.empty() && reload) reload();
    if (questions.empty()) {
        engine::Log::info("No more questions.");
        return false;
    }
    const int i = random.next(static_cast<int>(questions.size()));
    // Taking the row out keeps it from being drawn again until the list is refilled.
    current = questions.take(static_cast<size_t>(i));
    return true;
}

}  // namespace game::duel

// The accessors hold a reference to the list, so the list must outlive the FieldRef made here.
engine::serial::FieldRef engine::serial::TypeOps<game::duel::QuestionList>::make(game::duel::QuestionList& list) {
    const auto rowJson = [](const game::duel::QuestionRow& row) {
        Json a = Json::array();
        for (const std::string& field : row) a.push_back(field);
        return a;
    };
    FieldRef r;
    r.kind = FieldKind::List;
    r.typeLabel = "List<List<string>>";
    r.size = [&list] { return list.size(); };
    r.element = [&list, rowJson](size_t i) {
        FieldRef e;
        e.kind = FieldKind::List;
        e.typeLabel = "List<string>";
        // The index is tested at every call, because the list may have shrunk since the element
        // was made; a row that is gone reads as empty.
        e.size = [&list, i] { return i < list.size() ? list.row(i).size() : 0; };
        e.get = [&list, i, rowJson] { return i < list.size() ? rowJson(list.row(i)) : Json::array(); };
        e.set = [](const Json&, Resolver*, std::string& error) {
            error = "set the whole list";
            return false;
        };
        return e;
    };
    r.get = [&list, rowJson] {
        Json a = Json::array();
        for (const game::duel::QuestionRow& row : list.rows()) a.push_back(rowJson(row));
        return a;
    };
    // The new rows are gathered aside and the list is replaced after the last check, so refused
    // input leaves it as it was. An empty array is accepted and empties the list.
    r.set = [&list](const Json& j, Resolver*, std::string& error) {
        // The comma operator stores the message first and then makes false the returned value.
        if (!j.is_array()) return error = "expects a list of rows", false;
        std::vector<game::duel::QuestionRow> rows;
        for (const Json& row : j) {
            if (!row.is_array()) return error = "expects each row as a list of text fields", false;
            game::duel::QuestionRow fields;
            for (const Json& field : row) {
                if (!field.is_string()) return error = "expects each field as text", false;
                const std::string& text = field.get_ref<const std::string&>();
                // The list joins fields with commas, so a comma inside one would split it in two
                // when the row is cut again.
                if (text.find(',') != std::string::npos) return error = "a field cannot hold a comma", false;
                fields.push_back(text);
            }
            // A row without fields would be joined to empty text and come back as one empty field.
            if (fields.empty()) return error = "a row has at least one field", false;
            rows.push_back(std::move(fields));
        }
        list = game::duel::QuestionList(rows);
        return true;
    };
    return r;
}
