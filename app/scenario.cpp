/*
 * Turns scenario text into a list of checked commands and stops at the first bad line.
 * parseScenario reads the file and parseScenarioText walks its lines, cutting each into words and
 * having the command table judge them before it is kept.
 */
#include "app/scenario.h"

#include <sstream>

#include "app/commands.h"
#include "platform/posix/folder_content.h"

namespace app {

// inWord is kept apart from cur so that "" still yields an empty word. The line `click "a b"c # x`
// gives `click` and `a bc`, while the '#' in `a#b` is an ordinary character.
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
        if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) words.push_back(cur), cur.clear(), inWord = false;
            continue;
        }
        if (c == '#' && !inWord) break;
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

// On failure `out` still holds the lines before the bad one, so it must not be used. Blank and
// comment lines are counted but not stored, which keeps the numbers true to the file.
bool parseScenarioText(const std::string& text, const std::string& path, Scenario& out, std::string& error) {
    out.path = path;
    out.lines.clear();
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        std::vector<std::string> words;
        std::string e;
        if (!splitScenarioLine(raw, words, e)) return error = path + ":" + std::to_string(number) + ": " + e, false;
        if (words.empty()) continue;
        ScenarioLine l{number, words[0], {words.begin() + 1, words.end()}};
        std::string problem;
        // Either call may fill `problem`; leaving it empty is what lets the line in.
        if (const Command* c = commandFor(l, problem)) problem = checkLine(*c, l);
        if (!problem.empty()) return error = path + ":" + std::to_string(number) + ": " + problem, false;
        out.lines.push_back(std::move(l));
    }
    return true;
}

bool parseScenario(const std::string& path, Scenario& out, std::string& error) {
    std::string text, why;
    if (!platform::posix::readFile(path, text, why)) return error = path + ": cannot be read (" + why + ")", false;
    return parseScenarioText(text, path, out, error);
}

}  // namespace app
