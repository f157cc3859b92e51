/*
 * Turns scenario text into checked commands, whether it comes from a file, from standard input or
 * as a string. parseScenario reads the whole source into memory and passes it to
 * parseScenarioText, which cuts it into lines, has splitScenarioLine break each into words, and
 * checks the command before keeping it. The first bad line ends the parse and leaves the lines
 * before it in the result, so a caller may use the result only when true comes back.
 */
#include "app/scenario.h"

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string_view>

#include "app/commands.h"
#include "platform/posix/folder_content.h"

namespace app {

bool splitScenarioLine(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    std::string cur;
    bool inWord = false, quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"')
                quoted = false;
            else if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\'))
                cur += line[++i];
            else
                cur += c;
            continue;
        }
        // A carriage return counts as white space, so a file with CRLF line ends reads the same.
        if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) words.push_back(cur), cur.clear(), inWord = false;
            continue;
        }
        // Inside a word the sign is an ordinary character: `a#b` stays whole, while `a #b` keeps
        // only `a`.
        if (c == '#' && !inWord) break;
        // A quote opens a word or carries one on: `a"b c"d` is the one word `ab cd`, and `""` is
        // an empty word because inWord is set before any character comes.
        if (c == '"') {
            quoted = true;
            inWord = true;
            continue;
        }
        cur += c;
        inWord = true;
    }
    if (quoted) return error = "unclosed double quote", false;
    if (inWord) words.push_back(cur);
    return true;
}

bool parseScenarioText(const std::string& text, const std::string& path, Scenario& out, std::string& error) {
    out.path = path;
    out.lines.clear();
    // An editor may save the file with a byte-order mark; it is no part of the first command.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream in(text.rfind(kByteOrderMark, 0) == 0 ? text.substr(kByteOrderMark.size()) : text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so errors name the line an editor shows.
        ++number;
        std::vector<std::string> words;
        std::string e;
        if (!splitScenarioLine(raw, words, e)) return error = path + ":" + std::to_string(number) + ": " + e, false;
        if (words.empty()) continue;
        ScenarioLine l{number, words[0], {words.begin() + 1, words.end()}};
        std::string problem;
        if (const Command* c = commandFor(l, problem)) problem = checkLine(*c, l);
        if (!problem.empty()) return error = path + ":" + std::to_string(number) + ": " + problem, false;
        out.lines.push_back(std::move(l));
    }
    return true;
}

namespace {

// A scenario is a short text; this keeps a stream that never ends (a device, a pipe left open) from
// filling memory.
constexpr engine::ContentLimit kScenarioLimit{"a scenario", size_t{64} << 20};

bool readStandardInput(std::string& text, std::string& error) {
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
        text.append(buffer, n);
        // Checked after the append, so the text can pass the limit by at most one buffer before it
        // is refused; exactly 67108864 bytes are still accepted.
        if (text.size() > kScenarioLimit.most)
            return error = "more than " + std::to_string(kScenarioLimit.most) + " bytes", false;
    }
    // fread returns 0 at the end and on an error alike; without this a broken read would pass for
    // a shorter scenario.
    if (std::ferror(stdin)) return error = "standard input cannot be read", false;
    return true;
}

}  // namespace

bool parseScenario(const std::string& path, Scenario& out, std::string& error) {
    std::string text, why;
    if (path == kStandardInput) {
        if (!readStandardInput(text, why)) return error = "standard input: " + why, false;
        return parseScenarioText(text, kStandardInputName, out, error);
    }
    if (!platform::posix::readFile(path, text, why, kScenarioLimit)) {
        // With an error_code these look-ups do not throw on a file system error, so the read error
        // still gets reported.
        std::error_code ec;
        // /dev/stdin from a pipe, say: named as it is, with the way that reads it.
        const bool special = std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec);
        return error = path + ": cannot be read (" + why + ")" +
                       (special ? "; --script - reads a scenario from standard input" : ""),
               false;
    }
    return parseScenarioText(text, path, out, error);
}

}  // namespace app
