/*
 * Callers leave a request under `lock_` and wake one worker thread, which does the slow work with
 * the lock released: first it looks for the voice of the language `canSpeak` asked about, then it
 * synthesises, converts and plays one text at a time. A job is not taken up until that search has
 * succeeded, so `canSpeak` has to be called before a reading can be heard. `speak` and `stop`
 * raise `generation_`, and a result that carries an older number is thrown away instead of played.
 */
#include "platform/sdl/sdl_speech.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/espeak_synth.h"

namespace platform::sdl {

namespace {

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

SdlSpeech::SdlSpeech(Warn warn) : warn_(std::move(warn)) {
    worker_ = std::thread([this] { run(); });
}

SdlSpeech::~SdlSpeech() {
    {
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep. The join must come before the frees, since the worker may still be replacing
        // `chunk_` and `buffer_`.
        std::lock_guard<std::mutex> hold(lock_);
        quit_ = true;
        ++generation_;
    }
    changed_.notify_all();
    worker_.join();
    if (chunk_) Mix_FreeChunk(chunk_);  // halts the channel that plays it
    SDL_free(buffer_);
}

bool SdlSpeech::canSpeak(const std::string& language) {
    std::string warning;
    bool ready = false;
    {
        std::lock_guard<std::mutex> hold(lock_);
        // The first language asked for is the only one looked up; asking for another later returns
        // false, even with the engine ready.
        if (probedLanguage_.empty()) {
            probedLanguage_ = language;
            changed_.notify_all();
        }
        if (engine_ == Engine::Failed && !warned_) {
            warned_ = true;
            warning = failure_;
        }
        ready = engine_ == Engine::Ready && language == probedLanguage_;
    }
    // Called with the lock released, so a callback that comes back into this object does not
    // deadlock.
    if (!warning.empty() && warn_) warn_("nothing is read aloud: " + warning);
    return ready;
}

void SdlSpeech::speak(const std::string& text, const std::string& language, int channel) {
    std::lock_guard<std::mutex> hold(lock_);
    ++generation_;
    // What was read before stops now, not once the new text is ready.
    if (playingChannel_ >= 0) Mix_HaltChannel(playingChannel_);
    // Without a channel the call only cancels: the raised generation drops work under way, and
    // clearing `job_` drops a text still waiting.
    if (channel < 0) {
        job_ = false;
        return;
    }
    job_ = true;
    text_ = text;
    language_ = language;
    channel_ = channel;
    askedAt_ = steadySeconds();
    changed_.notify_all();
}

void SdlSpeech::stop() {
    std::lock_guard<std::mutex> hold(lock_);
    ++generation_;
    job_ = false;
    if (playingChannel_ >= 0) Mix_HaltChannel(playingChannel_);
}

SdlSpeech::Started SdlSpeech::started() const {
    std::lock_guard<std::mutex> hold(lock_);
    return started_;
}

bool SdlSpeech::waitStarted(uint64_t readings, double timeout) const {
    std::unique_lock<std::mutex> hold(lock_);
    // `changed_` also serves the worker, so it is signalled with `notify_all`; waking a single
    // thread could pick the wrong one.
    return changed_.wait_for(hold, std::chrono::duration<double>(timeout),
                             [&] { return started_.readings >= readings; });
}

void SdlSpeech::run() {
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        // A job that arrives during the voice search stays in `job_` and is taken once the engine
        // is ready; after a failed search none is taken.
        changed_.wait(hold, [&] {
            return quit_ || (engine_ == Engine::Unknown && !probedLanguage_.empty()) ||
                   (job_ && engine_ == Engine::Ready);
        });
        if (quit_) return;
        if (engine_ == Engine::Unknown) {
            const std::string language = probedLanguage_;
            hold.unlock();
            std::string why;
            const bool ok = espeak::hasVoice(language, why);
            hold.lock();
            engine_ = ok ? Engine::Ready : Engine::Failed;
            failure_ = why;
            continue;
        }
        // Cleared before playing, so a `speak` that arrives meanwhile sets it again and the next
        // round takes the newest text. The copies are needed because that call overwrites the
        // members.
        job_ = false;
        const std::string text = text_, language = language_;
        const int channel = channel_;
        const unsigned generation = generation_;
        const double askedAt = askedAt_;
        hold.unlock();
        play(text, language, channel, generation, askedAt);
        hold.lock();
    }
}

void SdlSpeech::play(const std::string& text, const std::string& language, int channel, unsigned generation,
                     double askedAt) {
    // Takes `lock_` itself, so `play` must be entered with the lock released.
    const auto outdated = [&] {
        std::lock_guard<std::mutex> hold(lock_);
        return quit_ || generation_ != generation;
    };
    espeak::Samples s = espeak::synthesize(text, language, outdated);
    if (s.mono.empty()) return;

    // To the format the mixer was opened with (its rate, channels and sample type).
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0) return;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, s.rate, format, static_cast<Uint8>(channels), rate) < 0) return;
    cvt.len = static_cast<int>(s.mono.size() * sizeof(int16_t));
    // The conversion works in place and needs room for its largest stage: 1000 samples are 2000
    // bytes, and with a `len_mult` of 4 the buffer takes 8000.
    auto* buffer = static_cast<unsigned char*>(SDL_malloc(static_cast<size_t>(cvt.len) * cvt.len_mult));
    if (!buffer) return;
    std::memcpy(buffer, s.mono.data(), static_cast<size_t>(cvt.len));
    cvt.buf = buffer;
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        SDL_free(buffer);
        return;
    }
    // The chunk only points at `buffer`, so the two are freed separately. `len_cvt` is filled in
    // by the conversion alone, hence the plain length when none was needed.
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(buffer, static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len));
    if (!chunk) {
        SDL_free(buffer);
        return;
    }
    int peak = 0;
    for (int16_t v : s.mono) peak = std::max(peak, std::abs(static_cast<int>(v)));

    std::lock_guard<std::mutex> hold(lock_);
    // Checked again because a `speak` or `stop` may have come during the conversion. The lock is
    // then held until the channel plays, so a later `stop` finds `playingChannel_` set and halts
    // it.
    if (quit_ || generation_ != generation) {
        Mix_FreeChunk(chunk);
        SDL_free(buffer);
        return;
    }
    // The old chunk goes before its buffer: freeing it halts the channel, after which the mixer no
    // longer reads those bytes.
    if (chunk_) Mix_FreeChunk(chunk_);
    SDL_free(buffer_);
    chunk_ = chunk;
    buffer_ = buffer;
    playingChannel_ = channel;
    Mix_Volume(channel, MIX_MAX_VOLUME);
    Mix_PlayChannel(channel, chunk, 0);
    started_.readings += 1;
    started_.samples = s.mono.size();
    started_.rate = s.rate;
    started_.peak = peak;
    started_.seconds = steadySeconds() - askedAt;
    changed_.notify_all();
}

}  // namespace platform::sdl
