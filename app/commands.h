// The scenario language in one table. Each row is one command (or one form of it, chosen by its leading
// word: `host field`, `expect log`): its arguments and how each is read, whether it sets up the start, runs
// between frames or advances the clock, and what it runs. The parser checks every line against its row
// before anything runs; the runner reads the arguments through the same row and runs it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/fields.h"

namespace app {

struct ScenarioLine;
class ScenarioRun;

enum class Stage {
    SetUp,      // sets up the start: runs before the world exists (the world starts first when one of its
                // values is an address or a remembered value)
    Between,    // needs the world; runs between frames, no frame runs
    NextFrame,  // needs the world; then the next frame runs, also when the line fails, so later timings hold
    Frames,     // needs the world; runs a number of frames
};

enum class ArgForm {
    Word,      // one of the row's words (a keyword of the language; never a value)
    Path,      // a file or folder, relative to the scenario file
    Name,      // a name the script gives (let NAME, screenshot NAME)
    Address,   // an address, evaluated by the command itself
    Value,     // literal text or a number; `@…` and `/…` are addresses and `$NAME` a remembered value,
               // each read as its value
    Argument,  // the same, as a method parameter or a field takes it: a node or component stays its address
    Key,       // a store key: literal, or the value of an address or a remembered value
};

// The most frames one command may run (`frames`, `wait`): about a year of play at 60 frames a second.
inline constexpr double kMostFrames = 2147483647;

// What a number must be. `expects` completes "COMMAND: …" in the error ("expects a positive number").
struct NumberRule {
    const char* expects;
    bool (*accepts)(double);
};

struct ArgSpec {
    const char* label;  // as a usage line shows it
    ArgForm form;
    std::vector<std::string_view> words = {};  // Word: what it may be
    const NumberRule* number = nullptr;        // Value: it must be a number this rule accepts
    const char* wordError = nullptr;           // Word: the error's words for anything else ("unknown operator")
};

// A line's arguments as its row reads them: values resolved, numbers checked.
struct Args {
    const ScenarioLine& line;
    std::vector<engine::serial::Json> values;  // one per argument; Word, Path, Name, Address: as written

    size_t size() const { return values.size(); }
    const std::string& raw(size_t i) const;
    std::string text(size_t i) const;  // the value as the trace prints it
    double number(size_t i) const;     // a number argument (checked by its rule)
    const engine::serial::Json& json(size_t i) const { return values[i]; }
};

struct Command {
    std::string_view name;
    std::vector<ArgSpec> args;  // a leading Word with one word chooses this form of the command
    size_t required;            // how many of `args` must be given; the rest may be left out
    bool repeats;               // the last argument may be given any number of times
    Stage stage;
    void (*run)(ScenarioRun&, const Args&);
    // A form chosen by its word whose arguments do not fit is read by the command's general form instead
    // (`prefs clear 5` writes the key "clear").
    bool yieldsToGeneral = false;
    // Checks what the forms above cannot say; empty when the line is fine.
    std::string (*check)(const ScenarioLine&) = nullptr;

    // The row's name in messages: "frames", "host field".
    std::string title() const;
};

const std::vector<Command>& commandTable();

// The row a line is read by; null with the reason when none fits its words and number of arguments.
const Command* commandFor(const ScenarioLine& line, std::string& why);
// What is wrong with the line's literal arguments (words, numbers); empty when nothing is. Values that
// are addresses or remembered values are checked when the line runs.
std::string checkLine(const Command& command, const ScenarioLine& line);
// Whether the value is an address (`@…`, `/…`) or a remembered value (`$NAME`), known only as it runs.
bool isDeferred(std::string_view text);
// Whether a set-up line can run before the world exists: none of its values is deferred.
bool runsBeforeWorld(const Command& command, const ScenarioLine& line);

// The script's trace expects as the trace's plan, so it keeps only what they can still find
// (commands_expect.cpp).
std::vector<struct TraceLookout> traceLookouts(const struct Scenario& scenario);

// Resolves the line's arguments through its row and runs it (the parser has already checked the line).
void runLine(ScenarioRun& run, const ScenarioLine& line);

}  // namespace app
