// The scenario language: a text file of commands that drives the real game in the headless backend with a
// virtual clock, and the trace it prints (docs/scenario.md). Parsing is separate from running, so that a
// malformed file is refused whole, before anything runs.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct ScenarioLine {
    int number = 0;
    std::string command;
    std::vector<std::string> args;
};

struct Scenario {
    std::string path;
    std::vector<ScenarioLine> lines;
};

// Splits one line like a shell would (double quotes group, backslash escapes inside quotes); a '#' at the
// start of the line or after white space starts a comment. False with an error for an unclosed quote.
bool splitScenarioLine(const std::string& line, std::vector<std::string>& words, std::string& error);

// Reads and checks a scenario file; on failure `error` is one line naming the file and line. Only a regular
// file is read; the path "-" reads standard input to its end (named "<stdin>" in errors, and files the
// scenario names are found from the current folder). A byte-order mark at the start is skipped.
inline constexpr const char* kStandardInput = "-";
inline constexpr const char* kStandardInputName = "<stdin>";
bool parseScenario(const std::string& path, Scenario& out, std::string& error);
bool parseScenarioText(const std::string& text, const std::string& path, Scenario& out, std::string& error);

}  // namespace app
