// The sound model: the engine hands out voices, one per audio source, and tells the platform which clip to
// start or stop on each, and how loud. Starting a clip on a voice cuts whatever that voice was playing. The
// engine knows when a sound is over from the clip's length (read from the file's header) and the real time
// of the frames that have run: no frame runs while the application is paused, and the platform holds every
// voice then, so the two clocks stay together.
#pragma once

#include <string>
#include <string_view>

#include "engine/assets/sprite.h"
#include "engine/core/component.h"

namespace engine {

class Engine;

class Audio {
public:
    explicit Audio(Engine& engine) : engine_(engine) {}
    int newVoice() { return nextVoice_++; }
    void play(int voice, const AudioClipRef& clip, bool loop, float volume);
    void setVolume(int voice, float volume);
    void stop(int voice);
    // The application's pause: every voice holds, and one started while paused holds from its start.
    void pause();
    void resume();
    bool paused() const { return paused_; }

    // Reading aloud, through the platform's speech engine: one text at a time, a new one cutting the last.
    // speak checks the text (speech_text.h) and returns the number of the reading it started, 0 when it read
    // nothing (no engine, a text with nothing to read or not UTF-8, the application paused). stopSpeaking()
    // cuts whatever is read; stopSpeaking(n) only reading n, if nothing has cut it yet. The pause cuts it.
    bool canSpeak(const std::string& language) const;
    unsigned speak(std::string_view text, const std::string& language);
    void stopSpeaking();
    void stopSpeaking(unsigned reading);
    // The reading that nothing has cut yet (it may have finished on its own), 0 when there is none.
    unsigned reading() const { return reading_; }

private:
    Engine& engine_;
    int nextVoice_ = 1;
    bool paused_ = false;
    unsigned reading_ = 0;
    unsigned readings_ = 0;
    bool warnedNotUtf8_ = false;
};

// A source of sound on a node: one clip at a time, Play restarts it from the beginning. It is playing from
// Play until Stop, or until the clip's length of real time has passed (a looping clip plays until Stop).
class AudioSource : public Component {
    MQ_COMPONENT(AudioSource)
public:
    AudioClipRef clip;
    bool loop = false;
    bool playOnAwake = false;

    void Awake() override;
    void OnDisable() override;
    void fields(serial::Fields& f) override;
    const char* mainField() const override { return "clip"; }

    void Play();
    void Stop();
    bool isPlaying() const;
    // 0 (silent) to 1; a change reaches a sound that is playing.
    float volume() const { return volume_; }
    void setVolume(float volume);

private:
    int voice_ = 0;
    bool playing_ = false;
    float volume_ = 1;
    double startedAt_ = 0;  // the engine's real time at Play
    double length_ = 0;     // of the clip being played; 0: unknown
    bool looping_ = false;
};

}  // namespace engine
