// Game time and real time for one frame. Game time is real time (capped per frame) times the global time
// scale; while the scale is 0 game time, fixed steps and game-time waits all stand still.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Time {
public:
    // The global time scale. Setting it reports a change to the observer (the scenario trace).
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale);

    float deltaTime() const { return static_cast<float>(deltaTime_); }  // scaled, this frame
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
    double time() const { return time_; }  // scaled time at frame start
    double realtimeSinceStartup() const { return realtime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float step) { fixedDeltaTime_ = step; }
    uint64_t frameCount() const { return frameCount_; }

    // Frame delta at most this long, so that a stall does not turn into a burst of game time.
    static constexpr double maximumDeltaTime = 1.0 / 3.0;
    static constexpr int maxFixedStepsPerFrame = 8;

    // Advances the clocks at the start of a frame; returns the number of fixed steps due this frame.
    int beginFrame(double realDelta);

    std::function<void(float)> onTimeScaleChanged;

private:
    float timeScale_ = 1.0f;
    double deltaTime_ = 0, unscaledDelta_ = 0;
    double time_ = 0, realtime_ = 0;
    float fixedDeltaTime_ = 0.02f;
    double fixedAccumulator_ = 0;
    uint64_t frameCount_ = 0;
};

}  // namespace engine
