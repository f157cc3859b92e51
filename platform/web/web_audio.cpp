// The browser backend's sound: one Web Audio source per voice through a gain of the source's volume; the
// clips are decoded by the browser from the preloaded files the first time they are asked for.
#include <emscripten.h>

#include <algorithm>

#include "platform/web/web_platform.h"

// clang-format off
EM_JS(void, mq_js_play, (int voice, const char* path, int loop, float volume), {
    mythquizPage.play(voice, UTF8ToString(path), loop, volume);
});
EM_JS(void, mq_js_volume, (int voice, float volume), { mythquizPage.volume(voice, volume); });
EM_JS(void, mq_js_stop, (int voice), { mythquizPage.stop(voice); });
EM_JS(void, mq_js_hold, (int held), { mythquizPage.hold(!!held); });
// clang-format on

namespace platform::web {

void WebPlatform::playSound(int voice, const engine::AudioClip& clip, bool loop, float volume) {
    if (clip.path.empty()) return;
    mq_js_play(voice, clip.path.c_str(), loop ? 1 : 0, std::clamp(volume, 0.0f, 1.0f));
}

void WebPlatform::setSoundVolume(int voice, float volume) { mq_js_volume(voice, std::clamp(volume, 0.0f, 1.0f)); }

void WebPlatform::stopSound(int voice) { mq_js_stop(voice); }

void WebPlatform::pauseSounds() { mq_js_hold(1); }

void WebPlatform::resumeSounds() { mq_js_hold(0); }

}  // namespace platform::web
