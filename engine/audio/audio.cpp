#include "engine/audio/audio.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/serial/fields.h"

namespace engine {

void Audio::play(int voice, const AudioClipRef& clip, bool loop) {
    if (!clip) return;
    if (Platform* p = engine_.platform()) p->playSound(voice, *clip, loop);
    if (engine_.events().soundStarted) engine_.events().soundStarted(clip->name);
}

void Audio::stop(int voice) {
    if (Platform* p = engine_.platform()) p->stopSound(voice);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::fields(serial::Fields& f) {
    f.field("clip", clip);
    f.field("loop", loop);
    f.field("playOnAwake", playOnAwake);
    f.field("volume", volume);
    f.method("Play", this, &AudioSource::Play);
    f.method("Stop", this, &AudioSource::Stop);
}

void AudioSource::Play() {
    if (!clip) {
        Log::warn("AudioSource on " + node().path() + ": no clip to play");
        return;
    }
    if (voice_ == 0) voice_ = engine().audio().newVoice();
    engine().audio().play(voice_, clip, loop);
    playing_ = true;
}

void AudioSource::Stop() {
    if (voice_ != 0 && playing_) engine().audio().stop(voice_);
    playing_ = false;
}

}  // namespace engine
