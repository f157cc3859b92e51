// The SDL backend's audio device, opened on a thread of its own: where there is no sound card, SDL's
// drivers take a tenth of a second and more to give up, which the first frame does not wait for. Sounds
// asked for meanwhile wait, one per voice as a voice plays one, and start once the device is up; a clip
// that would already be over by then is dropped. Only the opener touches SDL's audio and the mixer until
// the frame's thread takes its result; what it has to say is said from there too.
#include <atomic>
#include <map>
#include <utility>

#include "platform/sdl/sdl_impl.h"

namespace platform::sdl {

struct AudioOpening {
    struct Waiting {
        engine::AudioClip clip;
        bool loop = false;
        float volume = 1;
        Uint64 askedAt = 0;  // performance counter
    };

    // One of SDL's threads, whose own per-thread state SDL frees when it ends.
    SDL_Thread* thread = nullptr;
    std::atomic<bool> done{false};
    // Written by the opener before `done`, read after it.
    bool up = false, oggUp = false;
    std::vector<std::pair<bool, std::string>> notes;  // (an error, the text) in the order they came

    // The frame's thread's alone.
    std::map<int, Waiting> waiting;  // by voice
    bool paused = false;

    void open() {
        auto tryOpen = []() -> bool {
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
            if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        };
        oggUp = (Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) != 0;
        up = tryOpen();
        if (!up) {
            // Machines without a sound card (CI, containers) still run the game; their sound goes nowhere.
            notes.emplace_back(false,
                               std::string("no audio device (") + SDL_GetError() + "); sound goes to the dummy driver");
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
            up = tryOpen();
            if (!up)
                notes.emplace_back(true,
                                   std::string("sound is off: the audio mixer could not start: ") + Mix_GetError());
        }
        done.store(true, std::memory_order_release);
    }
};

SdlPlatform::Impl::Impl() = default;
SdlPlatform::Impl::~Impl() = default;

void SdlPlatform::Impl::initAudio() {
    audioOpening = std::make_unique<AudioOpening>();
    AudioOpening* opening = audioOpening.get();
    opening->thread = SDL_CreateThread(
        [](void* data) {
            static_cast<AudioOpening*>(data)->open();
            return 0;
        },
        "audio opener", opening);
    if (!opening->thread) opening->open();  // no thread to be had: open here, as the frames would wait anyway
}

bool SdlPlatform::Impl::audioReady(bool wait) {
    if (!audioOpening) return audioUp;
    if (!wait && !audioOpening->done.load(std::memory_order_acquire)) return false;
    std::unique_ptr<AudioOpening> opening = std::move(audioOpening);
    if (opening->thread) SDL_WaitThread(opening->thread, nullptr);
    for (const auto& [isError, text] : opening->notes) isError ? error(text) : warning(text);
    mixInitOgg = opening->oggUp;
    audioUp = opening->up;
    if (!audioUp) return false;
    channelsAllocated = Mix_AllocateChannels(-1);
    const Uint64 now = SDL_GetPerformanceCounter();
    for (const auto& [voice, w] : opening->waiting) {
        const double late = static_cast<double>(now - w.askedAt) / counterFreq;
        if (!w.loop && w.clip.length > 0 && late > w.clip.length) continue;  // it would be over by now
        startSound(voice, w.clip, w.loop, w.volume);
    }
    if (opening->paused) Mix_Pause(-1);
    return true;
}

void SdlPlatform::Impl::holdPlay(int voice, const engine::AudioClip& clip, bool loop, float volume) {
    if (audioOpening) audioOpening->waiting[voice] = {clip, loop, volume, SDL_GetPerformanceCounter()};
}

void SdlPlatform::Impl::holdStop(int voice) {
    if (audioOpening) audioOpening->waiting.erase(voice);
}

void SdlPlatform::Impl::holdVolume(int voice, float volume) {
    if (!audioOpening) return;
    auto it = audioOpening->waiting.find(voice);
    if (it != audioOpening->waiting.end()) it->second.volume = volume;
}

void SdlPlatform::Impl::holdPause(bool paused) {
    if (audioOpening) audioOpening->paused = paused;
}

}  // namespace platform::sdl
