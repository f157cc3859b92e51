/*
 * Writes a play session down as a scenario while it is played, and shapes what the game gets to
 * match the lines. For each frame beginFrame comes first: it picks either one waiting event or a
 * measured step, writes its line and returns the recorder's own clock. Then poll hands over the
 * platform's input with a released pause or resume, and consume moves fresh presses into the queue
 * and hands over a released one. A press therefore reaches the game in a later frame than it
 * arrived in, and numbers are rounded to their written form before the game sees them.
 */
#include "app/session_recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/simulated_host.h"
#include "engine/log/log.h"
#include "engine/store/store.h"

namespace app {

namespace {

// Rounded to `decimals` places as written, without trailing zeros ("0.0167", "540", "-3.5").
std::string written(double v, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    std::string s = text;
    // Only a fraction may lose zeros: 540.0 becomes 540, but 540 written without decimals must not
    // become 54.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // A small negative value rounds to minus zero: -0.04 at one place gives -0.0, which is cut to
    // -0.
    if (s == "-0") s = "0";
    return s;
}

// The number the written text stands for, so that the live game can be given that instead of the
// unrounded one: 123.456 at one place is written 123.5 and comes back as 123.5.
double readBack(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// One word of a scenario line: quoted when it would split, start a comment or be read as an escape.
std::string word(const std::string& s) {
    if (!s.empty() && s.find_first_of(" \t\"#\\") == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s) {
        // Just the two characters splitScenarioLine unescapes inside quotes: `a"b` is written
        // `"a\"b"`. An empty string becomes `""`, which reads back as an empty word.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// A value the language would read as an address or a remembered value (`@…`, `/…`, `$…`), or a line break
// no line can hold.
bool unwritable(const std::string& s) {
    return (!s.empty() && (s[0] == '@' || s[0] == '/' || s[0] == '$')) || s.find_first_of("\r\n") != std::string::npos;
}

// Owns the descriptor and keeps its own offsets, as pwrite neither uses nor moves the file
// position. Replacing a line does not cut the file, so the new line must be at least as long as
// the old one. A growing step count keeps to that: `step 0.0167 9` becomes `step 0.0167 10`.
class RecordingFile : public RecordingOutput {
public:
    explicit RecordingFile(int fd) : fd_(fd) {}
    ~RecordingFile() override { ::close(fd_); }
    bool append(const std::string& line) override {
        lastStart_ = end_;
        return put(line + "\n", end_);
    }
    bool replaceLast(const std::string& line) override { return put(line + "\n", lastStart_); }

private:
    // One write call a line: a process killed between two calls leaves whole lines behind.
    bool put(const std::string& bytes, off_t at) {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, at + off_t(done));
            // A signal can interrupt the call before a byte is written; that is tried again, while
            // another error or no progress gives up.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            done += size_t(n);
        }
        end_ = std::max(end_, at + off_t(bytes.size()));
        return true;
    }
    int fd_;
    off_t end_ = 0, lastStart_ = 0;
};

}  // namespace

std::unique_ptr<RecordingOutput> recordingFile(const std::string& path, std::string& error) {
    // Whatever the path held before is emptied at once.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return error = std::strerror(errno), nullptr;
    return std::make_unique<RecordingFile>(fd);
}

bool RecordingText::append(const std::string& line) {
    lastStart_ = text_.size();
    text_ += line + "\n";
    return true;
}

bool RecordingText::replaceLast(const std::string& line) {
    // The old line is cut off whole, so here the replacement may also be shorter.
    text_.resize(lastStart_);
    text_ += line + "\n";
    return true;
}

SessionRecorder::SessionRecorder(engine::Platform& inner, std::unique_ptr<RecordingOutput> output, double origin)
    : inner_(inner), out_(std::move(output)), origin_(origin) {}

// Without an output, after a failed write or after finish, lines are dropped silently. The first
// failure sets failed_, so the warning is not repeated on each later frame.
void SessionRecorder::put(const std::string& line, bool overLast) {
    if (!out_ || failed_ || finished_) return;
    if (!(overLast ? out_->replaceLast(line) : out_->append(line))) {
        failed_ = true;
        engine::Log::warn("the recording could not be written on; the game goes on without it");
    }
}

void SessionRecorder::writeStart(const RecordingStart& start, engine::Engine& engine) {
    write("# mythquiz session: replay with mythquiz --headless --script FILE");
    write("seed " + std::to_string(start.seed));
    for (auto& p : engine::kRuntimePlatformNames)
        if (p.value == start.platform) write(std::string("platform ") + p.name);
    if (!start.scene.empty()) write("start " + word(start.scene));
    host_ = start.host;
    if (host_) {
        SimulatedHost& simulated = *start.host;
        auto field = [&](const std::string& name, std::optional<std::string> value) {
            if (value && unwritable(*value))
                write("# not reproduced: the host's field " + name + " holds a value no line can give");
            else
                write("host field " + word(name) + " " + (value ? word(*value) : std::string("-")));
        };
        for (auto& [name, value] : host_->profile().textFields) field(name, simulated.staticString(name));
        for (auto& [name, value] : host_->profile().boolFields) {
            const std::optional<bool> b = simulated.boolField(name);
            field(name, b ? std::optional<std::string>(*b ? "true" : "false") : std::nullopt);
        }
        write("host video");
        cards_ = host_->showAds();
        if (cards_) write("host cards");
    } else {
        write("# not reproduced: the host is a real activity, which answers when it answers");
    }
    // The clear has to precede the keys: the runner applies prefs in order, and a later clear
    // would wipe them.
    write("prefs clear");
    for (auto& [key, value] : engine.store().all()) {
        if (unwritable(key))
            write("# not reproduced: a store key no line can name");
        else
            write("prefs " + word(key) + " " + std::to_string(value));
    }
}

double SessionRecorder::beginFrame(double realNow) {
    ++frames_;
    // What the platform has now, so that a pause that just came is this frame's (the page runs one frame
    // as its tab hides, and none after); the rest goes on to the player at its poll.
    inner_.poll(early_);
    // Pause and resume move from early_ to the queue before an event is chosen below, so one that
    // finds the queue empty is released in this very frame.
    takeLifecycle(early_);
    if (host_ && host_->showAds() != cards_) {
        cards_ = host_->showAds();
        write(cards_ ? "host cards" : "# not reproduced: the ad cards were switched off here; a replay keeps them");
        // The last line is no longer a step, so the next step must begin its own line instead of
        // overwriting this one.
        runLength_ = 0;
    }
    // Pressed while the game was away: it went nowhere.
    while (!queue_.empty() && queue_.front().input() && paused_) queue_.pop_front();
    // One event a frame, each with its own line. Such a frame lasts kInputFrame whatever the real
    // time was; later steps make up the difference, as they are measured against clock_.
    if (!queue_.empty()) {
        release_ = queue_.front();
        queue_.pop_front();
        if (release_->kind == Event::Kind::Pause) paused_ = true;
        if (release_->kind == Event::Kind::Resume) paused_ = false;
        write(lineOf(*release_));
        runLength_ = 0;
        clock_ += kInputFrame;
        return clock_;
    }
    // What is left of the real time after all that was written, so rounding does not add up. With
    // frames 1/60 s apart from zero the steps are 0.0167, 0.0166 and 0.0167, and the clock stands
    // at 0.05. When input frames have run the clock ahead, the step is 0 until real time catches
    // up.
    const std::string seconds = written(std::max(0.0, realNow - origin_ - clock_), 4);
    clock_ += readBack(seconds);
    // Equal steps in a row share one line: a third 0.0167 turns `step 0.0167 2` into `step 0.0167
    // 3`.
    if (runLength_ > 0 && seconds == runStep_) {
        rewriteLast("step " + seconds + " " + std::to_string(++runLength_));
    } else {
        write("step " + seconds);
        runStep_ = seconds;
        runLength_ = 1;
    }
    return clock_;
}

void SessionRecorder::finish(size_t traceLines) {
    write("# end: " + std::to_string(frames_) + " frames; the trace has " + std::to_string(traceLines) + " lines");
    // Set after the closing line, because put drops everything once it is set.
    finished_ = true;
}

std::string SessionRecorder::lineOf(const Event& e) {
    using Type = engine::PointerEvent::Type;
    switch (e.kind) {
        case Event::Kind::Back:
            return "key back";
        case Event::Kind::Pause:
            return "app pause";
        case Event::Kind::Resume:
            return "app resume";
        case Event::Kind::Pointer:
            break;
    }
    const engine::PointerEvent& p = e.pointer;
    const char* type = p.type == Type::Down   ? "down"
                       : p.type == Type::Up   ? "up"
                       : p.type == Type::Move ? "move"
                                              : "wheel";
    std::string line = std::string("pointer ") + type + " " + written(p.position.x, 1) + " " + written(p.position.y, 1);
    if (p.type == Type::Wheel) line += " " + written(p.wheel, 2);
    return line;
}

// Moves pauses and resumes into the queue, in order with the presses. Quit stays in the input, so
// it reaches the player without waiting and without a line.
void SessionRecorder::takeLifecycle(engine::InputFrame& input) {
    std::vector<engine::AppEvent> passed;
    for (engine::AppEvent e : input.lifecycle) {
        if (e == engine::AppEvent::Quit) {
            passed.push_back(e);
            continue;
        }
        Event ev;
        ev.kind = e == engine::AppEvent::Pause ? Event::Kind::Pause : Event::Kind::Resume;
        queue_.push_back(ev);
    }
    input.lifecycle.swap(passed);
}

void SessionRecorder::poll(engine::InputFrame& input) {
    input = std::move(early_);
    // Emptied so that a further poll does not deliver the same input twice.
    early_ = {};
    engine::InputFrame later;
    // Picks up what came since beginFrame polled. A pause or resume found now waits in the queue
    // for a later frame, since this frame's line is already written.
    inner_.poll(later);
    takeLifecycle(later);
    for (auto& p : later.pointer) input.pointer.push_back(p);
    for (auto k : later.keys) input.keys.push_back(k);
    for (auto e : later.lifecycle) input.lifecycle.push_back(e);
    if (later.turned) input.turned = later.turned;
    // A released pause or resume goes in front, so the player meets it before a Quit in the same
    // frame. A released press stays for consume.
    if (release_ && !release_->input()) {
        input.lifecycle.insert(input.lifecycle.begin(), release_->kind == Event::Kind::Pause
                                                            ? engine::AppEvent::Pause
                                                            : engine::AppEvent::Resume);
        release_.reset();
    }
}

void SessionRecorder::take(engine::PointerEvent e) {
    using Type = engine::PointerEvent::Type;
    // A pointer line carries no finger number, so every finger is recorded and played as pointer
    // 0.
    e.pointer = 0;
    e.position = {float(readBack(written(e.position.x, 1))), float(readBack(written(e.position.y, 1)))};
    e.wheel = float(readBack(written(e.wheel, 2)));
    // Movement with nothing pressed is left out.
    if (e.type == Type::Move && !pressed_) return;
    // Tested after rounding: a turn of 0.004 is written as 0 and dropped.
    if (e.type == Type::Wheel && e.wheel == 0) return;
    if (e.type == Type::Down) pressed_ = true;
    if (e.type == Type::Up) pressed_ = false;
    // Moves waiting back to back become one with the newest position. At one event a frame, a fast
    // drag would otherwise fall further and further behind the finger.
    if (e.type == Type::Move && !queue_.empty() && queue_.back().kind == Event::Kind::Pointer &&
        queue_.back().pointer.type == Type::Move) {
        queue_.back().pointer.position = e.position;
        return;
    }
    Event ev;
    ev.pointer = e;
    queue_.push_back(ev);
}

bool SessionRecorder::consume(engine::InputFrame& input) {
    // Noted before the released event is added, so the result speaks only of pointer input that
    // arrived in this frame; a back key alone gives false.
    const bool took = !input.pointer.empty();
    for (const engine::PointerEvent& e : input.pointer) take(e);
    input.pointer.clear();
    // Only Back is taken and recorded; other keys stay in the input for whoever comes next.
    std::erase_if(input.keys, [this](engine::KeyAction k) {
        if (k != engine::KeyAction::Back) return false;
        Event ev;
        ev.kind = Event::Kind::Back;
        queue_.push_back(ev);
        return true;
    });
    // Added only after the fresh input was taken out, or the released event would go back into the
    // queue and never reach the game.
    if (release_ && release_->input()) {
        if (release_->kind == Event::Kind::Back)
            input.keys.push_back(engine::KeyAction::Back);
        else
            input.pointer.push_back(release_->pointer);
        release_.reset();
    }
    return took;
}

}  // namespace app
