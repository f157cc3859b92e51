// The SDL backend's sound: one mixer channel per engine voice, clips loaded on first use. The device itself
// opens beside the first frames (sdl_audio_open.cpp).
#include "platform/sdl/sdl_impl.h"

namespace platform::sdl {

namespace {

// Clamped first, then scaled to the mixer's 0 to 128: 0.5 gives 64, and 1.7 gives 128.
int mixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

// A voice keeps the channel it gets on first use, numbered in order of arrival. With 8 channels
// allocated, the ninth voice gets channel 8 and the pool doubles to 16.
int SdlPlatform::Impl::channelFor(int voice) {
    auto it = voiceChannel.find(voice);
    if (it != voiceChannel.end()) return it->second;
    const int channel = static_cast<int>(voiceChannel.size());
    if (channel >= channelsAllocated) channelsAllocated = Mix_AllocateChannels(std::max(8, channelsAllocated * 2));
    voiceChannel[voice] = channel;
    return channel;
}

void SdlPlatform::Impl::closeAudio() {
    // Waits for the opener thread, so that none of its work is still running when the mixer is
    // torn down. Sounds held until now may start here and are halted next.
    audioReady(true);
    if (audioUp) {
        Mix_HaltChannel(-1);
        // Chunks are freed while the mixer is still open and after the halt, since a playing
        // channel reads from its chunk.
        for (auto& [path, chunk] : chunks)
            if (chunk) Mix_FreeChunk(chunk);
        chunks.clear();
        Mix_CloseAudio();
    }
    if (mixInitOgg) Mix_Quit();
}

void SdlPlatform::playSound(int voice, const engine::AudioClip& clip, bool loop, float volume) {
    Impl& m = *impl_;
    // This call may itself take the opener's result, starting the held sounds before this one.
    // After a failed opening it stays false and the hold functions do nothing, so the game runs on
    // in silence.
    if (!m.audioReady()) return m.holdPlay(voice, clip, loop, volume);
    m.startSound(voice, clip, loop, volume);
}

void SdlPlatform::Impl::startSound(int voice, const engine::AudioClip& clip, bool loop, float volume) {
    Impl& m = *this;
    auto it = m.chunks.find(clip.path);
    if (it == m.chunks.end()) {
        Mix_Chunk* chunk = clip.path.empty() ? nullptr : Mix_LoadWAV(clip.path.c_str());
        if (!chunk)
            m.error("sound " +
                    (clip.path.empty() ? "'" + clip.name + "' has no file"
                                       : clip.path + " could not be read (" + std::string(Mix_GetError()) + ")") +
                    "; it stays silent");
        // A failed load is stored as null too, so the file is not tried, nor the error reported,
        // at every play.
        it = m.chunks.emplace(clip.path, chunk).first;
    }
    if (!it->second) return;
    const int channel = m.channelFor(voice);
    // Halted before the volume changes, so the voice's previous sound is not heard at the new
    // level.
    Mix_HaltChannel(channel);
    Mix_Volume(channel, mixerVolume(volume));
    if (Mix_PlayChannel(channel, it->second, loop ? -1 : 0) < 0)
        m.warning("sound " + clip.path + " could not start: " + Mix_GetError());
}

void SdlPlatform::stopSound(int voice) {
    Impl& m = *impl_;
    if (!m.audioReady()) return m.holdStop(voice);
    // Looked up without channelFor, so a voice that has never played takes no channel.
    auto it = m.voiceChannel.find(voice);
    if (it != m.voiceChannel.end()) Mix_HaltChannel(it->second);
}

void SdlPlatform::setSoundVolume(int voice, float volume) {
    Impl& m = *impl_;
    if (!m.audioReady()) return m.holdVolume(voice, volume);
    auto it = m.voiceChannel.find(voice);
    if (it != m.voiceChannel.end()) Mix_Volume(it->second, mixerVolume(volume));
}

void SdlPlatform::pauseSounds() {
    if (!impl_->audioReady()) return impl_->holdPause(true);
    Mix_Pause(-1);
}

void SdlPlatform::resumeSounds() {
    if (!impl_->audioReady()) return impl_->holdPause(false);
    Mix_Resume(-1);
}

}  // namespace platform::sdl
