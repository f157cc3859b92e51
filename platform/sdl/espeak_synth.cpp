#include "platform/sdl/espeak_synth.h"

#include <espeak-ng/speak_lib.h>

#include <cstring>
#include <mutex>

namespace platform::sdl::espeak {

namespace {

std::mutex g_lock;  // the library keeps its state in globals
bool g_tried = false;
int g_rate = 0;
std::string g_failure;
std::string g_voice;  // the voice selected last

// At most this much speech from one text (the engine caps texts well below it).
constexpr size_t kMaxSeconds = 120;

struct Collect {
    Samples* out;
    const std::function<bool()>* cancelled;
    bool stopped = false;  // cancelled: nothing is kept
    bool full = false;     // at the cap: what came so far is kept
};

int onSamples(short* wav, int count, espeak_EVENT* events) {
    auto* c = events ? static_cast<Collect*>(events->user_data) : nullptr;
    if (!c) return 0;
    if (c->cancelled && *c->cancelled && (*c->cancelled)()) {
        c->stopped = true;
        return 1;
    }
    if (wav && count > 0) {
        if (c->out->mono.size() + static_cast<size_t>(count) > kMaxSeconds * static_cast<size_t>(g_rate)) {
            c->full = true;
            return 1;
        }
        c->out->mono.insert(c->out->mono.end(), wav, wav + count);
    }
    return 0;
}

// espeak-ng's names for the voices of the languages it is asked for.
std::string voiceName(const std::string& language) {
    if (language.rfind("zh", 0) == 0 || language.rfind("cmn", 0) == 0) return "cmn";
    return language;
}

bool startLocked(std::string& why) {
    if (!g_tried) {
        g_tried = true;
        g_rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (g_rate <= 0) {
            g_failure = "espeak-ng could not start (is espeak-ng-data installed?)";
            g_rate = 0;
        } else {
            espeak_SetSynthCallback(onSamples);
        }
    }
    why = g_failure;
    return g_rate > 0;
}

bool selectLocked(const std::string& language, std::string& why) {
    const std::string name = voiceName(language);
    if (name == g_voice) return true;
    if (espeak_SetVoiceByName(name.c_str()) != EE_OK) {
        why = "espeak-ng has no voice '" + name + "' for " + language;
        return false;
    }
    g_voice = name;
    return true;
}

}  // namespace

bool hasVoice(const std::string& language, std::string& why) {
    std::lock_guard<std::mutex> hold(g_lock);
    return startLocked(why) && selectLocked(language, why);
}

Samples synthesize(const std::string& text, const std::string& language, const std::function<bool()>& cancelled) {
    std::lock_guard<std::mutex> hold(g_lock);
    Samples out;
    std::string why;
    if (!startLocked(why) || !selectLocked(language, why) || text.empty()) return out;
    out.rate = g_rate;
    Collect collect{&out, &cancelled};
    const espeak_ERROR e =
        espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &collect);
    if ((e != EE_OK && !collect.full) || collect.stopped) out.mono.clear();
    return out;
}

}  // namespace platform::sdl::espeak
