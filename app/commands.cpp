/*
 * Holds the scenario language as one table and runs its lines from it. A row gives a command's
 * name, the form of its arguments, how many it needs, the stage it belongs to and the function
 * that carries it out. commandFor picks the row for a line, checkLine tests what can be judged
 * from the text alone, and runLine evaluates the arguments, starts the world when the line needs
 * it and calls the row's function. The same number rules serve the check of the text and the check
 * of the evaluated value, so both refuse with the same wording.
 */
#include "app/commands.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "app/command_bodies.h"
#include "app/compare.h"
#include "app/run.h"
#include "app/scenario.h"
#include "engine/core/engine.h"

namespace app {

namespace {

using engine::serial::Json;

// The comparisons are false for NaN and the upper bound shuts out infinity, so this needs no
// isfinite. That matters because strtod, which reads the literals, accepts the words nan and inf.
bool anySeed(double v) { return v >= 0 && v <= 4294967295.0 && std::floor(v) == v; }
bool positive(double v) { return std::isfinite(v) && v > 0; }
// The limit is applied to the rounded count, so a fraction is no error: 2.5 passes.
bool frameCount(double v) { return std::isfinite(v) && v >= 0 && std::round(v) <= kMostFrames; }
bool seconds(double v) { return std::isfinite(v) && v >= 0; }
// Half open: 0 is accepted and 1 is not.
bool unitInterval(double v) { return v >= 0 && v < 1; }
bool storeInt(double v) { return std::floor(v) == v && v >= INT_MIN && v <= INT_MAX; }
bool finite(double v) { return std::isfinite(v); }

// The rows keep pointers to these rules (see number below), so they have to live as long as the
// table does.
const NumberRule kSeed{"expects an integer from 0 to 4294967295", anySeed};
const NumberRule kFps{"expects a positive number", positive};
const NumberRule kFrames{"expects a number of frames from 0 to 2147483647", frameCount};
const NumberRule kSeconds{"expects a number of seconds, 0 or more", seconds};
const NumberRule kRandom{"values must be numbers in [0, 1)", unitInterval};
const NumberRule kStoreInt{"expects an integer from -2147483648 to 2147483647", storeInt};
const NumberRule kCanvas{"expects a position in canvas units (a finite number)", finite};
const NumberRule kNotches{"expects a number of notches (a finite number)", finite};

std::vector<std::string_view> platformWords() {
    std::vector<std::string_view> out;
    for (auto& p : engine::kRuntimePlatformNames) out.push_back(p.name);
    return out;
}

// Reading args[0] relies on the row's two required arguments having been counted first. `let score
// ADDR` passes and `let $score ADDR` is refused, the $ being the mark of a deferred value.
std::string checkLet(const ScenarioLine& l) {
    return l.args[0].empty() || l.args[0][0] == '$' ? "let: expects a NAME without $" : std::string();
}

// The row takes 2 to 4 arguments, the word reward included, and a count alone cannot tell that
// `after` must bring its seconds. Three arguments, as in `host reward none after`, are the case
// left to refuse here.
std::string checkReward(const ScenarioLine& l) {
    return l.args.size() == 3 ? "host reward: expects none|Reward|TEXT [after S]" : std::string();
}

// A spec with exactly one word is what chooser recognises as the selector of a form.
ArgSpec word(const char* w) { return {w, ArgForm::Word, {w}}; }
ArgSpec value(const char* label) { return {label, ArgForm::Value}; }
ArgSpec number(const char* label, const NumberRule& rule) { return {label, ArgForm::Value, {}, &rule}; }
ArgSpec address() { return {"ADDR", ArgForm::Address}; }
// The required count equals the number of specs in both cases, 4 with the wheel's notches and 3
// without, so none of these arguments is optional.
Command pointerRow(const char* type, bool wheel) {
    std::vector<ArgSpec> args{word(type), number("X", kCanvas), number("Y", kCanvas)};
    if (wheel) args.push_back(number("N", kNotches));
    return {"pointer", std::move(args), wheel ? 4u : 3u, false, Stage::NextFrame, run::pointer};
}

// Rows may share a name. Those that open with a single fixed word are told apart by it, and a name
// should have at most one row without such a word, since commandFor remembers just one. Counts
// include the fixed word. The two optional fields after the function are the leave to yield to the
// general row, and an extra check of the whole line.
std::vector<Command> makeTable() {
    using S = Stage;
    using F = ArgForm;
    return {
        // name, arguments, how many must be given, whether the last repeats, stage, what it runs
        {"start", {{"SCENE", F::Path}}, 1, false, S::SetUp, run::start},
        {"seed", {number("N", kSeed)}, 1, false, S::SetUp, run::seed},
        {"platform", {{"PLATFORM", F::Word, platformWords()}}, 1, false, S::SetUp, run::platform},
        {"fps", {number("N", kFps)}, 1, false, S::SetUp, run::fps},
        {"streaming", {{"DIR", F::Path}}, 1, false, S::SetUp, run::streaming},
        {"resources", {{"DIR", F::Path}}, 1, false, S::SetUp, run::resources},
        {"host", {word("absent")}, 1, false, S::SetUp, run::hostAbsent},
        {"host", {word("field"), value("NAME"), value("VALUE|-")}, 3, false, S::SetUp, run::hostField},
        {"host", {word("throw"), value("METHOD")}, 2, false, S::SetUp, run::hostThrow},
        {"host",
         {word("reward"), value("none|Reward|TEXT"), word("after"), number("S", kSeconds)},
         2,
         false,
         S::SetUp,
         run::hostReward,
         false,
         checkReward},
        {"host", {word("cards")}, 1, false, S::SetUp, run::hostCards},
        {"host", {word("video")}, 1, false, S::SetUp, run::hostVideo},
        {"random", {number("V", kRandom)}, 1, true, S::SetUp, run::random},
        {"prefs", {word("clear")}, 1, false, S::SetUp, run::prefsClear, true},
        {"prefs", {{"KEY", F::Key}, number("INT", kStoreInt)}, 2, false, S::SetUp, run::prefsSet},
        {"frames", {number("N", kFrames)}, 1, false, S::Frames, run::frames},
        {"wait", {number("S", kSeconds)}, 1, false, S::Frames, run::wait},
        {"step", {number("S", kSeconds), number("N", kFrames)}, 1, false, S::Frames, run::step},
        {"click", {address()}, 1, false, S::NextFrame, run::click},
        {"key", {word("back")}, 1, false, S::NextFrame, run::keyBack},
        pointerRow("down", false),
        pointerRow("move", false),
        pointerRow("up", false),
        pointerRow("wheel", true),
        {"app", {word("pause")}, 1, false, S::NextFrame, run::appPause},
        {"app", {word("resume")}, 1, false, S::NextFrame, run::appResume},
        {"send", {address(), value("METHOD"), value("ARG")}, 2, false, S::NextFrame, run::send},
        {"call", {address(), value("METHOD"), {"ARG", F::Argument}}, 2, true, S::Between, run::call},
        {"set", {address(), {"VALUE", F::Argument}}, 2, false, S::Between, run::set},
        {"let", {{"NAME", F::Name}, address()}, 2, false, S::Between, run::let, false, checkLet},
        {"screenshot", {{"NAME", F::Name}}, 1, false, S::Between, run::screenshot},
        {"print", {address()}, 1, false, S::Between, run::print},
        {"expect", {word("log"), value("TEXT")}, 2, false, S::Between, run::expectTrace},
        {"expect", {word("log-contains"), value("TEXT")}, 2, false, S::Between, run::expectTrace},
        {"expect", {word("no-log"), value("TEXT")}, 2, false, S::Between, run::expectTrace},
        {"expect", {word("host"), value("METHOD"), value("ARG")}, 2, false, S::Between, run::expectTrace},
        {"expect", {word("no-host"), value("METHOD")}, 2, false, S::Between, run::expectTrace},
        {"expect", {word("sound"), value("CLIP")}, 2, false, S::Between, run::expectTrace},
        {"expect", {word("no-sound"), value("CLIP")}, 2, false, S::Between, run::expectTrace},
        {"expect", {word("speak"), value("TEXT")}, 2, false, S::Between, run::expectTrace},
        {"expect", {word("no-speak"), value("TEXT")}, 2, false, S::Between, run::expectTrace},
        {"expect",
         {address(), {"OP", F::Word, compareOpWords(), nullptr, "unknown operator"}, value("VALUE")},
         3,
         false,
         S::Between,
         run::expectValue},
    };
}

// The word that chooses a form of a command, if the row has one.
const std::string_view* chooser(const Command& c) {
    // The platform row also opens with a Word, but one with a list of names to choose from, so it
    // counts as a general row. The pointer returned refers into the command itself and lives as
    // long as it.
    if (c.args.empty() || c.args[0].form != ArgForm::Word || c.args[0].words.size() != 1) return nullptr;
    return &c.args[0].words[0];
}

bool fits(const Command& c, size_t n) { return n >= c.required && (c.repeats || n <= c.args.size()); }

// Counts are given without the fixed word, since the title already shows it: `host throw` alone
// has n = 1 and required = 2, and reads "host throw: expects 1 argument(s), got 0". The
// subtraction cannot wrap, because commandFor passes a row with a fixed word only after matching
// that word on the line.
std::string arityError(const Command& c, size_t n) {
    const size_t skip = chooser(c) ? 1 : 0;
    const size_t lo = c.required - skip, hi = c.args.size() - skip;
    const std::string want = c.repeats  ? "at least " + std::to_string(lo)
                             : lo == hi ? std::to_string(lo)
                                        : std::to_string(lo) + " to " + std::to_string(hi);
    return c.title() + ": expects " + want + " argument(s), got " + std::to_string(n - skip);
}

// Three words a, b and c come out as "a, b or c", and a single word as itself.
std::string oneOf(const std::vector<std::string_view>& words) {
    std::string out;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i) out += i + 1 == words.size() ? " or " : ", ";
        out += words[i];
    }
    return out;
}

// Indexes past the end fall on the last spec, which is how a repeating argument gets its form: in
// `random 0.1 0.5` both numbers use spec 0. The row must have at least one spec, or size() - 1
// would wrap.
const ArgSpec& specFor(const Command& c, size_t i) { return c.args[std::min(i, c.args.size() - 1)]; }

// The whole text must be used up: 1.5x leaves `end` at the x and fails. Range is not judged here
// but by the NumberRule.
bool literalNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == 0;
}

}  // namespace

std::string Command::title() const {
    const std::string_view* w = chooser(*this);
    // Appended, not joined with operator+: GCC 12 at -O3 takes the temporaries for copies between
    // overlapping buffers (a false -Wrestrict that fails a Release build with warnings as errors).
    std::string title(name);
    if (w) {
        title += ' ';
        title += *w;
    }
    return title;
}

// These three share the line's own positions, the fixed word included, so METHOD in `host throw
// METHOD` is argument 1. raw gives the text as written, while text and number give what runLine
// evaluated. number is meant for arguments with a NumberRule, for which runLine has stored a real
// number.
const std::string& Args::raw(size_t i) const { return line.args[i]; }
std::string Args::text(size_t i) const { return engine::serial::formatValue(values[i]); }
double Args::number(size_t i) const { return values[i].get<double>(); }

// Built once, at the first call, and never changed, so the pointers commandFor hands out stay
// valid.
const std::vector<Command>& commandTable() {
    static const std::vector<Command> table = makeTable();
    return table;
}

// Such text stands for something looked up while the scenario runs, so its value cannot be checked
// beforehand. The argument's form decides whether the mark counts: a Path that begins with a slash
// is still used as plain text.
bool isDeferred(std::string_view text) { return !text.empty() && (text[0] == '@' || text[0] == '/' || text[0] == '$'); }

// Gives null and sets `why` when no row takes the line. A row whose fixed word matches goes before
// the general one, unless its count is wrong and it may yield: `prefs clear` clears, while `prefs
// clear 5` has one argument too many for that row and so sets the key named clear to 5.
const Command* commandFor(const ScenarioLine& line, std::string& why) {
    const Command* general = nullptr;
    const Command* chosen = nullptr;
    std::vector<std::string_view> forms;
    for (const Command& c : commandTable()) {
        if (c.name != line.command) continue;
        if (const std::string_view* w = chooser(c)) {
            forms.push_back(*w);
            if (!chosen && !line.args.empty() && line.args[0] == *w) chosen = &c;
        } else {
            general = &c;
        }
    }
    const size_t n = line.args.size();
    if (chosen) {
        if (fits(*chosen, n)) return chosen;
        if (chosen->yieldsToGeneral && general && fits(*general, n)) return general;
        return why = arityError(*chosen, n), nullptr;
    }
    if (general) {
        if (fits(*general, n)) return general;
        return why = arityError(*general, n), nullptr;
    }
    // Reached when the name exists but its fixed word is missing or unknown: `app sleep` gives
    // "app: expects pause or resume".
    if (!forms.empty()) return why = line.command + ": expects " + oneOf(forms), nullptr;
    return why = "unknown command \"" + line.command + "\"", nullptr;
}

// Empty when nothing is wrong. Expects the row commandFor chose for this same line, as the row's
// own check indexes the arguments without counting them. Deferred numbers are let through, and
// runLine tests them once they have a value.
std::string checkLine(const Command& c, const ScenarioLine& line) {
    for (size_t i = 0; i < line.args.size(); ++i) {
        const ArgSpec& spec = specFor(c, i);
        const std::string& a = line.args[i];
        if (spec.form == ArgForm::Word) {
            bool known = false;
            for (auto w : spec.words) known |= a == w;
            if (!known)
                return spec.wordError ? c.title() + ": " + spec.wordError + " \"" + a + "\""
                                      : c.title() + ": expects " + oneOf(spec.words) + ", got \"" + a + "\"";
        } else if (spec.number && !isDeferred(a)) {
            double v;
            if (!literalNumber(a, v) || !spec.number->accepts(v))
                return c.title() + ": " + spec.number->expects + ", got \"" + a + "\"";
        }
    }
    return c.check ? c.check(line) : std::string();
}

// True for a set-up line made of plain text. One deferred value is enough to need the world, so
// `prefs coins 5` runs before it and `prefs coins $n` does not. Only the forms that runLine
// evaluates are looked at.
bool runsBeforeWorld(const Command& c, const ScenarioLine& line) {
    if (c.stage != Stage::SetUp) return false;
    for (size_t i = 0; i < line.args.size(); ++i) {
        const ArgForm f = specFor(c, i).form;
        const bool isValue = f == ArgForm::Value || f == ArgForm::Argument || f == ArgForm::Key;
        if (isValue && isDeferred(line.args[i])) return false;
    }
    return true;
}

void runLine(ScenarioRun& run, const ScenarioLine& line) {
    std::string why;
    const Command* c = commandFor(line, why);
    if (!c) return run.fail(why);
    // Asked before every line that needs the world, not just the first; when it says no, the line
    // is dropped without a further message from here.
    if (!runsBeforeWorld(*c, line) && !run.start()) return;
    Args args{line, {}};
    bool ok = true;
    for (size_t i = 0; ok && i < line.args.size(); ++i) {
        const ArgSpec& spec = specFor(*c, i);
        const std::string& a = line.args[i];
        // A plain argument begins as text and stays so unless a number rule converts it below: in
        // `set ADDR 5` the function receives the text 5.
        Json v(a);
        std::string error;
        // Address, Name, Path and Word arguments keep their text even when it looks deferred, so
        // the function gets the address itself and not what it points at.
        if (isDeferred(a)) {
            if (spec.form == ArgForm::Value || spec.form == ArgForm::Key)
                v = run.addresses().value(a, error);
            else if (spec.form == ArgForm::Argument)
                v = run.addresses().argument(a, error);
            // A key has to be text, whatever type the lookup gave.
            if (spec.form == ArgForm::Key && error.empty()) v = Json(engine::serial::formatValue(v));
        }
        double n;
        // The lookup's error goes first, as v holds nothing worth testing after it. In the next
        // test n is read only once numberOf has succeeded.
        if (!error.empty()) {
            run.fail(error);
            ok = false;
        } else if (spec.number && !(numberOf(v, n) && spec.number->accepts(n))) {
            run.fail(c->title() + " " + a + ": " + spec.number->expects + ", got " + engine::serial::formatValue(v));
            ok = false;
        } else if (spec.number) {
            v = Json(n);
        }
        args.values.push_back(std::move(v));
    }
    if (ok) c->run(run, args);
    // Runs even when an argument failed and the function was not called, so the line still takes
    // up its frame. Rows of the other stages get no frame from here.
    if (c->stage == Stage::NextFrame) run.frame();
}

}  // namespace app
