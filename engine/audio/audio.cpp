/*
 * Connects sound sources on nodes to the platform's voices. An AudioSource takes a voice number at
 * its first Play and keeps it; Audio passes its requests on to the platform, if one is set, and
 * holds the application-wide pause. Whether a sound is still playing is not asked of the platform:
 * the source works it out from the clip's length and the engine's clock.
 */
#include "engine/audio/audio.h"

#include <algorithm>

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
    // Sent with or without a platform, so a listener learns of the sound even when nothing can be
    // heard.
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
    if (Platform* p = engine_.platform()) p->pauseSounds();
}

void Audio::resume() {
    if (!paused_) return;
    paused_ = false;
    if (Platform* p = engine_.platform()) p->resumeSounds();
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::fields(serial::Fields& f) {
    f.field("clip", clip);
    f.field("loop", loop);
    f.field("playOnAwake", playOnAwake);
    // The setter is replaced so that a loaded value goes through setVolume: 1.5 is stored as 1,
    // and a playing voice hears the change. A value that fails to parse leaves volume_ untouched.
    serial::FieldRef volume = serial::makeRef(volume_);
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
    if (voice_ == 0) voice_ = engine().audio().newVoice();
    engine().audio().play(voice_, clip, loop, volume_);
    playing_ = true;
    startedAt_ = engine().time().realtimeSinceStartup();
    // Length and loop are copied, so changing the fields later does not alter how long this sound
    // counts as playing.
    length_ = clip->length;
    looping_ = loop;
}

void AudioSource::Stop() {
    // A clip that ran out by itself leaves playing_ true, so the first Stop after it still reaches
    // the platform; a second one does not.
    if (voice_ != 0 && playing_) engine().audio().stop(voice_);
    playing_ = false;
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    if (looping_ || length_ <= 0) return true;
    // A 2-second clip started at 10.0 is playing at 11.9 and over at 12.0.
    return engine().time().realtimeSinceStartup() - startedAt_ < length_;
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (voice_ != 0 && isPlaying()) engine().audio().setVolume(voice_, volume_);
}

}  // namespace engine
