// Reading aloud on the desktop: espeak-ng (espeak_synth.h) synthesises on a worker thread of its own, so a
// tap never waits for it, and the samples, turned to the mixer's format, play on a mixer channel of their
// own. That is the channel the game's sounds share the mixer with: the application's pause holds it like
// every other, and with the dummy driver it goes nowhere as they do. A newer text or a stop drops a
// synthesis still under way and cuts what plays.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

struct Mix_Chunk;

namespace platform::sdl {

class SdlSpeech {
public:
    using Warn = std::function<void(const std::string&)>;
    // `warn` is called on the thread that asks canSpeak, never on the worker.
    explicit SdlSpeech(Warn warn);
    ~SdlSpeech();
    SdlSpeech(const SdlSpeech&) = delete;
    SdlSpeech& operator=(const SdlSpeech&) = delete;

    // Whether espeak-ng came up with a voice for the language; false until the worker has found out (it
    // starts the library without holding up the frame). A failure is warned about once.
    bool canSpeak(const std::string& language);
    // Plays on `channel` of the mixer once synthesised; with the mixer closed (`channel` < 0) nothing is
    // synthesised or heard.
    void speak(const std::string& text, const std::string& language, int channel);
    void stop();

    // What the mixer was handed last, for the tests and the benchmark.
    struct Started {
        uint64_t readings = 0;  // readings handed to the mixer so far
        size_t samples = 0;     // mono samples the last one came as, at `rate`
        int rate = 0;
        int peak = 0;        // its loudest sample (0: silence)
        double seconds = 0;  // from its speak() to the moment it was handed to the mixer
    };
    Started started() const;
    // Waits until `readings` readings have been handed to the mixer, at most `timeout` seconds; false when
    // they have not.
    bool waitStarted(uint64_t readings, double timeout) const;

private:
    void run();
    void play(const std::string& text, const std::string& language, int channel, unsigned generation, double askedAt);

    Warn warn_;
    mutable std::mutex lock_;
    mutable std::condition_variable changed_;
    // What the worker is to do next.
    bool quit_ = false;
    bool job_ = false;
    std::string text_, language_;
    int channel_ = -1;
    double askedAt_ = 0;
    unsigned generation_ = 0;  // every speak and stop counts up: older work is dropped
    // What the worker found and played.
    enum class Engine { Unknown, Ready, Failed } engine_ = Engine::Unknown;
    std::string probedLanguage_;
    std::string failure_;  // why the engine did not come up, until warned about
    bool warned_ = false;
    Mix_Chunk* chunk_ = nullptr;
    unsigned char* buffer_ = nullptr;
    int playingChannel_ = -1;
    Started started_;
    std::thread worker_;
};

}  // namespace platform::sdl
