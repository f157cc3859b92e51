#include "app/scenario.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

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

namespace {

struct Arity {
    size_t min, max;
};

const std::map<std::string, Arity>& commandTable() {
    static const std::map<std::string, Arity> table = {
        {"start", {1, 1}},      {"seed", {1, 1}},      {"platform", {1, 1}}, {"fps", {1, 1}},    {"streaming", {1, 1}},
        {"host", {1, 4}},       {"random", {1, 1000}}, {"prefs", {1, 2}},    {"frames", {1, 1}}, {"wait", {1, 1}},
        {"click", {1, 1}},      {"send", {2, 3}},      {"call", {2, 1000}},  {"set", {2, 2}},    {"let", {2, 2}},
        {"screenshot", {1, 1}}, {"print", {1, 1}},     {"expect", {2, 3}},
    };
    return table;
}

bool isNumber(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return end && *end == 0;
}

// A value that is only known when the line runs (an address or a remembered value).
bool isDeferred(const std::string& s) { return !s.empty() && (s[0] == '@' || s[0] == '/' || s[0] == '$'); }

std::string checkLine(const ScenarioLine& l) {
    const auto& table = commandTable();
    auto it = table.find(l.command);
    if (it == table.end()) return "unknown command \"" + l.command + "\"";
    const size_t n = l.args.size();
    if (n < it->second.min || n > it->second.max)
        return l.command + ": expects " +
               (it->second.min == it->second.max
                    ? std::to_string(it->second.min)
                    : std::to_string(it->second.min) + " to " + std::to_string(it->second.max)) +
               " argument(s), got " + std::to_string(n);
    const auto& a = l.args;
    if (l.command == "seed" && !isNumber(a[0])) return "seed: expects a number";
    if (l.command == "fps" && (!isNumber(a[0]) || std::atof(a[0].c_str()) <= 0))
        return "fps: expects a positive number";
    if ((l.command == "frames" || l.command == "wait") && !isDeferred(a[0]) &&
        (!isNumber(a[0]) || std::atof(a[0].c_str()) < 0))
        return l.command + ": expects a number";
    if (l.command == "platform" && a[0] != "android" && a[0] != "editor" && a[0] != "desktop" && a[0] != "web")
        return "platform: expects android, editor, desktop or web";
    if (l.command == "random")
        for (auto& v : a)
            if (!isNumber(v) || std::atof(v.c_str()) < 0 || std::atof(v.c_str()) >= 1)
                return "random: values must be numbers in [0, 1), got \"" + v + "\"";
    if (l.command == "prefs") {
        if (n == 1 && a[0] != "clear") return "prefs: expects KEY INT or clear";
        if (n == 2 && !isDeferred(a[1]) && !isNumber(a[1])) return "prefs: expects an integer value";
    }
    if (l.command == "host") {
        const std::string& w = a[0];
        if (w == "absent") {
            if (n != 1) return "host absent: takes no argument";
        } else if (w == "field") {
            if (n != 3) return "host field: expects NAME VALUE or NAME -";
        } else if (w == "throw") {
            if (n != 2) return "host throw: expects METHOD";
        } else if (w == "reward") {
            if (n != 2 && !(n == 4 && a[2] == "after" && isNumber(a[3])))
                return "host reward: expects none|Reward|TEXT [after S]";
        } else {
            return "host: expects absent, field, throw or reward";
        }
    }
    if (l.command == "expect") {
        static const char* kinds[] = {"log", "log-contains", "no-log", "host", "no-host", "sound", "no-sound"};
        bool kind = false;
        for (auto* k : kinds) kind |= a[0] == k;
        if (kind) {
            if (a[0] == "host" ? n > 3 : n != 2) return "expect " + a[0] + ": wrong number of arguments";
        } else {
            static const char* ops[] = {"==", "!=", "<", "<=", ">", ">=", "contains"};
            if (n != 3) return "expect: expects ADDR OP VALUE";
            bool op = false;
            for (auto* o : ops) op |= a[1] == o;
            if (!op) return "expect: unknown operator \"" + a[1] + "\"";
        }
    }
    if (l.command == "let" && (a[0].empty() || a[0][0] == '$')) return "let: expects a NAME without $";
    return {};
}

}  // namespace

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
        const std::string problem = checkLine(l);
        if (!problem.empty()) return error = path + ":" + std::to_string(number) + ": " + problem, false;
        out.lines.push_back(std::move(l));
    }
    return true;
}

bool parseScenario(const std::string& path, Scenario& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return error = path + ": cannot be read", false;
    std::stringstream ss;
    ss << in.rdbuf();
    return parseScenarioText(ss.str(), path, out, error);
}

}  // namespace app
