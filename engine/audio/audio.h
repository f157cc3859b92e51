// The sound model: the engine hands out voices, one per audio source, and tells the platform which clip to
// start or stop on each. Starting a clip on a voice cuts whatever that voice was playing.
#pragma once

#include <string>

#include "engine/assets/sprite.h"
#include "engine/core/component.h"

namespace engine {

class Engine;

class Audio {
public:
    explicit Audio(Engine& engine) : engine_(engine) {}
    int newVoice() { return nextVoice_++; }
    void play(int voice, const AudioClipRef& clip, bool loop);
    void stop(int voice);

private:
    Engine& engine_;
    int nextVoice_ = 1;
};

// A source of sound on a node: one clip at a time, Play restarts it from the beginning.
class AudioSource : public Component {
    MQ_COMPONENT(AudioSource)
public:
    AudioClipRef clip;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1;

    void Awake() override;
    void OnDisable() override;
    void fields(serial::Fields& f) override;
    const char* mainField() const override { return "clip"; }

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }

private:
    int voice_ = 0;
    bool playing_ = false;
};

}  // namespace engine
