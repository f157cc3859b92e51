#include "game/duel/question_bank.h"

#include <algorithm>
#include <thread>

#include "engine/assets/assets.h"
#include "engine/log/log.h"
#include "engine/random/random.h"

namespace duel {

namespace {

// The Unicode White_Space characters (the set a text trim removes).
bool isWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The code point that starts at text[i] and its length in bytes; a byte that starts no valid sequence is
// taken as itself, one byte long, so broken text is never trimmed into.
char32_t decodeAt(std::string_view text, size_t i, size_t& length) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = b(i);
    size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > text.size()) {
        length = 1;
        return lead;
    }
    char32_t c = n == 1 ? lead : n == 2 ? (lead & 0x1F) : n == 3 ? (lead & 0x0F) : (lead & 0x07);
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) {
            length = 1;
            return lead;
        }
        c = (c << 6) | (b(i + k) & 0x3F);
    }
    length = n;
    return c;
}

// Whether the text is white space only (the trim would leave nothing), without making the trimmed copy.
bool isBlank(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            if (!isWhiteSpace(b)) return false;
            ++i;
            continue;
        }
        size_t n = 0;
        if (!isWhiteSpace(decodeAt(text, i, n))) return false;
        i += n;
    }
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
        size_t n = 0;
        const char32_t c = decodeAt(text, start, n);
        if (start + n != end) {
            // A stray continuation byte: not white space.
            break;
        }
        if (!isWhiteSpace(c)) break;
        end = start;
    }
    return std::string(text.substr(begin, end - begin));
}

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

std::optional<std::string> readUrlNow(const engine::Assets& assets, const std::string& url) {
    engine::UrlReader reader(assets, url);
    // The read runs on the reader's own thread; the rows are needed before this frame goes on.
    while (!reader.isDone()) std::this_thread::yield();
    if (!reader.error().empty()) {
        engine::Log::error("Cannot read question file " + url + ": " + reader.error());
        return std::nullopt;
    }
    return reader.text();
}

std::optional<std::vector<std::string>> readLinesNow(const std::string& path) {
    std::vector<std::string> lines;
    std::string error;
    if (!engine::readAllLines(path, lines, error)) {
        engine::Log::error("Cannot read question file " + path + ": " + error);
        return std::nullopt;
    }
    return lines;
}

std::vector<QuestionRow> buildQuestionList(const std::vector<std::string_view>& lines, size_t minFields,
                                           std::string_view source) {
    std::vector<QuestionRow> rows;
    rows.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        if (isBlank(lines[i])) continue;
        // The untrimmed line is split: fields keep their spaces, and the last one its carriage return.
        QuestionRow row = splitFields(lines[i]);
        if (row.size() < minFields) {
            engine::Log::warn(std::string(source) + " line " + std::to_string(i + 1) + ": " +
                              std::to_string(row.size()) + " field(s), a question needs " + std::to_string(minFields) +
                              "; row skipped");
            continue;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<QuestionRow> buildQuestionList(const std::vector<std::string>& lines, size_t minFields,
                                           std::string_view source) {
    return buildQuestionList(std::vector<std::string_view>(lines.begin(), lines.end()), minFields, source);
}

bool drawQuestion(std::vector<QuestionRow>& questions, engine::Rng& random, QuestionRow& current,
                  const std::function<void()>& reload) {
    if (questions.empty() && reload) reload();
    if (questions.empty()) {
        engine::Log::info("No more questions.");
        return false;
    }
    const int i = random.next(static_cast<int>(questions.size()));
    current = std::move(questions[static_cast<size_t>(i)]);
    questions.erase(questions.begin() + i);
    return true;
}

}  // namespace duel
