#include "game/presentation/audio_manager.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "game/presentation/sound_setting.h"

namespace game {

void AudioManager::Awake() {
    if (Instance && Instance.get() != this) {
        // A second copy in the same scene: the first one keeps the role.
        engine().destroy(&node());
        return;
    }
    Instance.ref_ = this;
    auto* source = node().addComponent<engine::AudioSource>();
    source->loop = false;
    soundEffectSource = source;
}

void AudioManager::fields(engine::serial::Fields& f) {
    // Shown for inspection only: scenes and scenarios read the live instance but never set it.
    engine::serial::FieldRef instance = engine::serial::makeRef(Instance.ref_);
    instance.set = [](const engine::serial::Json&, engine::serial::Resolver*, std::string& error) {
        error = "Instance is set by AudioManager itself";
        return false;
    };
    f.property("Instance", std::move(instance));
    f.field("rightAnswerClip", rightAnswerClip);
    f.field("wrongAnswerClip", wrongAnswerClip);
    f.field("soundEffectSource", soundEffectSource);
    f.method("PlayRightAnswer", this, &AudioManager::PlayRightAnswer);
    f.method("PlayWrongAnswer", this, &AudioManager::PlayWrongAnswer);
}

void AudioManager::PlayRightAnswer() { play(rightAnswerClip); }

void AudioManager::PlayWrongAnswer() { play(wrongAnswerClip); }

bool AudioManager::isPlaying() const {
    const auto* source = soundEffectSource.get();
    return source && source->isPlaying();
}

void AudioManager::play(const engine::AudioClipRef& clip) {
    auto* source = soundEffectSource.get();
    if (!source) return;
    source->clip = clip;
    // An empty clip plays nothing, but it still takes the source's place: the sound before it ends. With the
    // sound switched off in the menu, every request is such a silence.
    if (clip)
        SoundSetting::play(*source);
    else
        source->Stop();
}

}  // namespace game
