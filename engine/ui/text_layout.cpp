#include "engine/ui/text_layout.h"

#include <cstdint>

#include "engine/core/utf8.h"

namespace engine::ui {

namespace {

// Moves i past the code point there; a broken byte counts as one character of its own.
uint32_t nextCodePoint(const std::string& s, size_t& i) {
    size_t length = 1;
    const char32_t cp = utf8::decodeAt(s, i, length);
    i += length;
    return static_cast<uint32_t>(cp);
}

bool isSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

// Ideographs, kana, hangul, CJK and full-width punctuation: each is a word of its own.
bool isWide(uint32_t cp) { return cp >= 0x2E80 && !isSpace(cp); }

bool isClosing(uint32_t cp) {
    switch (cp) {
        case '!':
        case ')':
        case ',':
        case '.':
        case ':':
        case ';':
        case '?':
        case ']':
        case '}':
        case '%':
        case 0x2019:
        case 0x201D:
        case 0x2026:
        case 0x2014:  // ’ ” … —
        case 0x3001:
        case 0x3002:
        case 0x3009:
        case 0x300B:
        case 0x300D:
        case 0x300F:
        case 0x3011:  // 、。〉》」』】
        case 0xFF01:
        case 0xFF09:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF1A:
        case 0xFF1B:
        case 0xFF1F:  // ！）、．：；？
        case 0xFF5E:  // ～
            return true;
        default:
            return false;
    }
}

bool isOpening(uint32_t cp) {
    switch (cp) {
        case '(':
        case '[':
        case '{':
        case 0x2018:
        case 0x201C:  // ‘ “
        case 0x3008:
        case 0x300A:
        case 0x300C:
        case 0x300E:
        case 0x3010:
        case 0xFF08:  // 〈《「『【（
            return true;
        default:
            return false;
    }
}

struct Token {
    std::string text;
    bool space = false;
};

std::vector<Token> tokenize(const std::string& para) {
    std::vector<Token> out;
    bool lastNarrow = false;  // the last token is a Latin word that may still grow
    bool glueNext = false;    // the last token ends in opening punctuation
    for (size_t i = 0; i < para.size();) {
        const size_t start = i;
        const uint32_t cp = nextCodePoint(para, i);
        const std::string ch = para.substr(start, i - start);
        if (isSpace(cp)) {
            if (!out.empty() && out.back().space)
                out.back().text += ch;
            else
                out.push_back({ch, true});
            lastNarrow = glueNext = false;
            continue;
        }
        const bool wide = isWide(cp);
        const bool attach = !out.empty() && !out.back().space && (glueNext || isClosing(cp) || (!wide && lastNarrow));
        if (attach)
            out.back().text += ch;
        else
            out.push_back({ch, false});
        lastNarrow = !wide && !isClosing(cp) && !isOpening(cp);
        glueNext = isOpening(cp);
    }
    return out;
}

// A line as the words it was made of (each with the space that went before it), so that the last word can
// still move down a line.
struct Line {
    std::vector<std::pair<std::string, std::string>> words;  // (space before, word)
    std::string text() const {
        std::string out;
        for (size_t i = 0; i < words.size(); ++i) out += (i ? words[i].first : std::string()) + words[i].second;
        return out;
    }
};

// One character and the punctuation glued to it ("子。"): alone on a last line it looks like a slip.
bool isLonely(const std::string& word) {
    int letters = 0;
    for (size_t i = 0; i < word.size();) {
        const uint32_t cp = nextCodePoint(word, i);
        if (!isClosing(cp)) ++letters;
    }
    return letters <= 1;
}

void breakParagraph(const std::string& para, float maxWidth, const MeasureText& measure,
                    std::vector<std::string>& lines) {
    std::vector<Line> out;
    Line line;
    std::string pendingSpace;
    auto place = [&](const std::string& word) {
        line = Line{};
        if (measure(word) <= maxWidth) {
            line.words.push_back({"", word});
            return;
        }
        // A word wider than the line: cut it by characters, as a last resort.
        std::string piece;
        for (size_t i = 0; i < word.size();) {
            const size_t start = i;
            nextCodePoint(word, i);
            const std::string ch = word.substr(start, i - start);
            if (!piece.empty() && measure(piece + ch) > maxWidth) {
                out.push_back(Line{{{"", piece}}});
                piece.clear();
            }
            piece += ch;
        }
        line.words.push_back({"", piece});
    };
    for (const Token& t : tokenize(para)) {
        if (t.space) {
            if (!line.words.empty()) pendingSpace = t.text;
            continue;
        }
        if (line.words.empty()) {
            place(t.text);
        } else if (measure(line.text() + pendingSpace + t.text) <= maxWidth) {
            line.words.push_back({pendingSpace, t.text});
        } else {
            out.push_back(std::move(line));
            place(t.text);
        }
        pendingSpace.clear();
    }
    out.push_back(std::move(line));

    // No single character left alone on the last line: the line above hands it its last word, as long as
    // that line keeps one and the last line still fits.
    if (out.size() >= 2) {
        Line& last = out.back();
        Line& above = out[out.size() - 2];
        if (last.words.size() == 1 && isLonely(last.words[0].second) && above.words.size() >= 2) {
            Line moved;
            moved.words.push_back({"", above.words.back().second});
            moved.words.push_back({above.words.back().first, last.words[0].second});
            if (measure(moved.text()) <= maxWidth) {
                above.words.pop_back();
                last = std::move(moved);
            }
        }
    }
    for (const Line& l : out) lines.push_back(l.text());
}

}  // namespace

std::vector<std::string> splitParagraphs(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t nl = text.find('\n', start);
        out.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

std::vector<std::string> breakLines(const std::string& text, float maxWidth, const MeasureText& measure) {
    std::vector<std::string> lines;
    for (const std::string& para : splitParagraphs(text)) breakParagraph(para, maxWidth, measure, lines);
    return lines;
}

}  // namespace engine::ui
