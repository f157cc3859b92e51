#include "game/presentation/read_aloud.h"

#include <string_view>

#include "engine/audio/audio.h"
#include "engine/core/callback_list.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/ui/controls.h"
#include "game/presentation/audio_manager.h"
#include "game/presentation/read_aloud_setting.h"
#include "game/presentation/sound_setting.h"

namespace game {

namespace {

// Marks after which a voice pauses by itself: no comma needs adding.
bool endsInPause(std::string_view s) {
    static constexpr std::string_view kMarks[] = {"。", "！", "？", "，", "、", "：", "；", "…",
                                                  "）", ".",  "!",  "?",  ",",  ":",  ";"};
    for (std::string_view m : kMarks)
        if (s.size() >= m.size() && s.substr(s.size() - m.size()) == m) return true;
    return false;
}

// Appends one piece of text, a line at a time, a comma between lines that have no mark of their own.
void appendPiece(std::string& out, std::string_view piece) {
    size_t from = 0;
    while (from <= piece.size()) {
        size_t end = piece.find('\n', from);
        if (end == std::string_view::npos) end = piece.size();
        std::string_view line = piece.substr(from, end - from);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.remove_suffix(1);
        while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        if (!line.empty()) {
            if (!out.empty() && !endsInPause(out)) out += "，";
            out += line;
        }
        from = end + 1;
    }
}

const engine::ui::Text* shown(const engine::Ref<engine::ui::Text>& ref) {
    const engine::ui::Text* t = ref.get();
    if (!t || !t->enabled() || !t->node().activeInHierarchy()) return nullptr;
    return t;
}

bool answerSoundPlaying() { return AudioManager::Instance && AudioManager::Instance->isPlaying(); }

}  // namespace

void ReadAloud::Awake() {
    if (auto* button = node().getComponent<engine::ui::Button>())
        button->onClick.addListener(engine::Callback::method(this, &ReadAloud::Read));
    ReadAloudSetting::showWhereSpoken(node());
}

std::string ReadAloud::Spoken() const {
    std::string out;
    for (const auto& ref : texts)
        if (const auto* t = shown(ref)) appendPiece(out, t->text);
    for (size_t i = 0; i < options.size(); ++i) {
        const auto* t = shown(options[i]);
        if (!t) continue;
        const char letter = static_cast<char>('A' + (i % 26));
        std::string_view option = t->text;
        // The option's label as the board writes it ("A. 女娲") gives way to the letter read with a pause.
        if (option.size() >= 2 && option[0] == letter && (option[1] == '.' || option[1] == ' '))
            option.remove_prefix(option[1] == '.' ? 2 : 1);
        std::string body;
        appendPiece(body, option);
        if (body.empty()) continue;
        if (!out.empty() && !endsInPause(out)) out += "。";
        out += letter;
        out += "，";
        out += body;
        if (!endsInPause(out)) out += "。";
    }
    if (const auto* t = shown(prompt); t && !out.empty()) {
        std::string lead;
        appendPiece(lead, t->text);
        if (!lead.empty()) {
            if (!endsInPause(lead)) lead += "，";
            out = lead + out;
        }
    }
    return out;
}

void ReadAloud::Read() {
    stop();
    if (!SoundSetting::on(engine().store())) return;
    reading_ = engine().audio().speak(Spoken(), ReadAloudSetting::kLanguage);
}

bool ReadAloud::reading() const { return reading_ != 0 && engine().audio().reading() == reading_; }

void ReadAloud::stop() {
    engine().audio().stopSpeaking(reading_);
    reading_ = 0;
}

void ReadAloud::Update() {
    // The voice may come up after the scene (a browser lists its voices late).
    ReadAloudSetting::showWhereSpoken(node());
    const bool running = engine().time().timeScale() != 0;
    if (wasRunning_ && !running) stop();
    wasRunning_ = running;
    if (reading_ != 0 && !SoundSetting::on(engine().store())) stop();
}

void ReadAloud::LateUpdate() {
    // After the games have refreshed their labels for this frame (the scenes place the speaker after them).
    std::string now = Spoken();
    if (!lastSeen_ || now != last_) {
        stop();
        last_ = std::move(now);
        lastSeen_ = true;
        // Read once the text has stood for a frame: a question and its options may arrive a frame apart.
        pending_ = autoRead && !last_.empty();
        return;
    }
    if (!pending_) return;
    auto& store = engine().store();
    if (!ReadAloudSetting::on(store) || !SoundSetting::on(store)) {
        pending_ = false;
        return;
    }
    if (engine().time().timeScale() == 0 || answerSoundPlaying()) return;
    pending_ = false;
    Read();
}

void ReadAloud::OnDisable() { stop(); }

std::string ReadAloud::validate() const {
    if (!node().getComponent<engine::ui::Button>() || !node().getComponent<engine::ui::Image>())
        return "needs a Button and an Image on its own node";
    if (texts.empty() && options.empty()) return "reads nothing: texts and options are both empty";
    return {};
}

void ReadAloud::fields(engine::serial::Fields& f) {
    f.field("prompt", prompt, {.tooltip = "先读的提示，只在有别的可读时读"});
    f.field("texts", texts, {.tooltip = "读出的文字，按顺序"});
    f.field("options", options, {.tooltip = "选项，按 A、B、C、D 读出"});
    f.field("autoRead", autoRead, {.tooltip = "自动朗读打开时，新题目出现就读一遍"});
    f.property("Spoken", engine::serial::readOnlyValue(engine::serial::FieldKind::String, "string",
                                                       [this] { return engine::serial::Json(Spoken()); }));
    f.property("reading", engine::serial::readOnlyValue(engine::serial::FieldKind::Bool, "bool",
                                                        [this] { return engine::serial::Json(reading()); }));
    f.method("Read", this, &ReadAloud::Read);
}

}  // namespace game
