/*
 * Passes sound and speech requests to the platform and keeps the little state needed to answer for
 * them without asking it back. An AudioSource takes a voice number from the engine's Audio and
 * plays, stops and sets volume through it, judging by the clock whether its clip has ended.
 * Without a platform the calls still update this state but make no sound.
 */
#include "engine/audio/audio.h"

#include <algorithm>

#include "engine/audio/speech_text.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/serial/fields.h"

namespace engine {

void Audio::play(int voice, const AudioClipRef& clip, bool loop, float volume) {
    if (!clip) return;
    if (Platform* p = engine_.platform()) {
        p->playSound(voice, *clip, loop, volume);
        // Held like every other voice until the application resumes.
        if (paused_) p->pauseSounds();
    }
    if (engine_.events().soundStarted) engine_.events().soundStarted(clip->name);
}

void Audio::setVolume(int voice, float volume) {
    if (Platform* p = engine_.platform()) p->setSoundVolume(voice, volume);
}

void Audio::stop(int voice) {
    if (Platform* p = engine_.platform()) p->stopSound(voice);
}

void Audio::pause() {
    if (paused_) return;
    paused_ = true;
    // Speech is cut, not held, so resume() does not bring it back.
    stopSpeaking();
    if (Platform* p = engine_.platform()) p->pauseSounds();
}

void Audio::resume() {
    if (!paused_) return;
    paused_ = false;
    if (Platform* p = engine_.platform()) p->resumeSounds();
}

bool Audio::canSpeak(const std::string& language) const {
    Platform* p = engine_.platform();
    return p && p->canSpeak(language);
}

unsigned Audio::speak(std::string_view text, const std::string& language) {
    if (paused_ || !canSpeak(language)) return 0;
    const SpeechText checked = speechText(text);
    if (checked.verdict == SpeechText::Verdict::NotUtf8) {
        if (!warnedNotUtf8_) Log::warn("a text to read aloud is not UTF-8: nothing is read");
        warnedNotUtf8_ = true;
        return 0;
    }
    if (checked.verdict == SpeechText::Verdict::Empty) return 0;
    // canSpeak() returned true above, so the platform is not null here.
    engine_.platform()->speak(checked.text, language);
    reading_ = ++readings_;
    // After reading 4294967295 the counter wraps to 0; both become 1 so that a started reading
    // never returns 0.
    if (readings_ == 0) reading_ = readings_ = 1;  // 0 means none
    if (engine_.events().spoken) engine_.events().spoken(checked.text);
    return reading_;
}

void Audio::stopSpeaking() {
    if (reading_ == 0) return;
    reading_ = 0;
    if (Platform* p = engine_.platform()) p->stopSpeaking();
}

void Audio::stopSpeaking(unsigned reading) {
    // A caller holding an old number must not cut a newer reading.
    if (reading != 0 && reading == reading_) stopSpeaking();
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::fields(serial::Fields& f) {
    f.field("clip", clip);
    f.field("loop", loop);
    f.field("playOnAwake", playOnAwake);
    serial::FieldRef volume = serial::makeRef(volume_);
    // Going through setVolume clamps the loaded value and passes it on to a sound already playing.
    volume.set = [this](const serial::Json& j, serial::Resolver* r, std::string& error) {
        float v = volume_;
        if (!serial::fromJson(j, v, r, error)) return false;
        setVolume(v);
        return true;
    };
    f.property("volume", std::move(volume));
    f.property("isPlaying",
               serial::readOnlyValue(serial::FieldKind::Bool, "bool", [this] { return serial::Json(isPlaying()); }));
    f.method("Play", this, &AudioSource::Play);
    f.method("Stop", this, &AudioSource::Stop);
}

void AudioSource::Play() {
    if (!clip) {
        Log::warn("AudioSource on " + node().path() + ": no clip to play");
        return;
    }
    // The voice is kept for later plays, so a restart cuts this source's own earlier sound.
    if (voice_ == 0) voice_ = engine().audio().newVoice();
    engine().audio().play(voice_, clip, loop, volume_);
    playing_ = true;
    startedAt_ = engine().time().realtimeSinceStartup();
    // Copies, so that changing clip or loop during play does not alter when this sound counts as
    // over.
    length_ = clip->length;
    looping_ = loop;
}

void AudioSource::Stop() {
    if (voice_ != 0 && playing_) engine().audio().stop(voice_);
    playing_ = false;
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    // With a known length, a 2.5 s clip started at 10.0 is playing at 12.4 and over at 12.5.
    if (looping_ || length_ <= 0) return true;
    return engine().time().realtimeSinceStartup() - startedAt_ < length_;
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (voice_ != 0 && isPlaying()) engine().audio().setVolume(voice_, volume_);
}

}  // namespace engine
