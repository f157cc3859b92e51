// The SDL backend's reading aloud: the engine's calls, handed to SdlSpeech with the mixer channel it plays on.
#include "platform/sdl/sdl_impl.h"

namespace platform::sdl {

namespace {
// The engine's voices count up from 1: this one is never handed out.
constexpr int kSpeechVoice = -1;
}  // namespace

SdlSpeech& SdlPlatform::speech() {
    Impl& m = *impl_;
    if (!m.speech) m.speech = std::make_unique<SdlSpeech>([&m](const std::string& w) { m.warning(w); });
    return *m.speech;
}

bool SdlPlatform::canSpeak(const std::string& language) {
    if (impl_->opt.systemSpeech) return impl_->opt.systemSpeech->canSpeak(language);
    return speech().canSpeak(language);
}

void SdlPlatform::speak(const std::string& text, const std::string& language) {
    Impl& m = *impl_;
    if (m.opt.systemSpeech) return m.opt.systemSpeech->speak(text, language);
    // A reading asked for while the device still opens is synthesised and then not heard, as a sound would be
    // that the opening outlasts.
    speech().speak(text, language, m.audioReady() ? m.channelFor(kSpeechVoice) : -1);
}

void SdlPlatform::stopSpeaking() {
    if (impl_->opt.systemSpeech) return impl_->opt.systemSpeech->stop();
    if (impl_->speech) impl_->speech->stop();
}

}  // namespace platform::sdl
