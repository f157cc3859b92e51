// The browser backend's reading aloud: the page's speechSynthesis, in a voice for the language asked.
#include <emscripten.h>

#include "platform/web/web_platform.h"

// clang-format off
EM_JS(int, mq_js_can_speak, (const char* lang), { return mythquizPage.canSpeak(UTF8ToString(lang)); });
EM_JS(void, mq_js_speak, (const char* text, const char* lang), {
    mythquizPage.speak(UTF8ToString(text), UTF8ToString(lang));
});
EM_JS(void, mq_js_stop_speaking, (), { mythquizPage.stopSpeaking(); });
// clang-format on

namespace platform::web {

bool WebPlatform::canSpeak(const std::string& language) {
    const int can = mq_js_can_speak(language.c_str());
    if (can < 0 && !warnedNoSpeech_) {
        warnedNoSpeech_ = true;
        consoleLine("warn", "this browser has no speech engine: nothing is read aloud");
    }
    return can > 0;
}

void WebPlatform::speak(const std::string& text, const std::string& language) {
    mq_js_speak(text.c_str(), language.c_str());
}

void WebPlatform::stopSpeaking() { mq_js_stop_speaking(); }

}  // namespace platform::web
