// The two answer sounds of the quiz games. Every game scene that judges answers holds one AudioManager; the
// games reach it through AudioManager::Instance at the moment an answer is judged. It lives and dies with its
// scene: once the scene is gone, Instance reads as none until the next scene's copy wakes.
#pragma once

#include "engine/assets/sprite.h"
#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/serial/fields.h"

namespace game {

class AudioManager : public engine::Component {
    MQ_COMPONENT(AudioManager)

public:
    // The live answer-sound component. Anyone may read it (`if (AudioManager::Instance)
    // AudioManager::Instance->PlayRightAnswer();`); only AudioManager itself can point it elsewhere.
    class InstanceRef {
    public:
        InstanceRef() = default;
        InstanceRef(const InstanceRef&) = delete;
        InstanceRef& operator=(const InstanceRef&) = delete;
        AudioManager* get() const { return ref_.get(); }
        AudioManager* operator->() const { return ref_.get(); }
        explicit operator bool() const { return static_cast<bool>(ref_); }

    private:
        friend class AudioManager;
        engine::Ref<AudioManager> ref_;
    };
    static inline InstanceRef Instance;

    engine::AudioClipRef rightAnswerClip;
    engine::AudioClipRef wrongAnswerClip;

    void Awake() override;
    void fields(engine::serial::Fields& f) override;

    // Both cut a sound that is still playing: the two clips share one source. While the player has switched
    // the sound off (SoundSetting), they only cut it.
    void PlayRightAnswer();
    void PlayWrongAnswer();
    // The last answer sound is still sounding (a reading waits for it).
    bool isPlaying() const;

private:
    engine::Ref<engine::AudioSource> soundEffectSource;

    void play(const engine::AudioClipRef& clip);
};

}  // namespace game
