/*
 * Advances scaled and real clocks from one frame delta and turns scaled time into fixed steps,
 * carrying the remainder to the next frame.
 */
#include "engine/time/time.h"

#include <algorithm>

namespace engine {

void Time::setTimeScale(float scale) {
    if (scale < 0) scale = 0;
    bool changed = scale != timeScale_;
    timeScale_ = scale;
    if (changed && onTimeScaleChanged) onTimeScaleChanged(scale);
}

int Time::beginFrame(double realDelta) {
    if (realDelta < 0) realDelta = 0;
    ++frameCount_;
    realtime_ += realDelta;
    unscaledDelta_ = realDelta;
    double capped = std::min(realDelta, maximumDeltaTime);
    deltaTime_ = capped * timeScale_;
    time_ += deltaTime_;
    // Returning here keeps the accumulated remainder, so a pause resumes mid-step.
    if (timeScale_ <= 0 || fixedDeltaTime_ <= 0) return 0;
    fixedAccumulator_ += deltaTime_;
    int steps = 0;
    // A small tolerance keeps 0.02 s steps from drifting one frame late through rounding.
    while (fixedAccumulator_ + 1e-9 >= fixedDeltaTime_ && steps < maxFixedStepsPerFrame) {
        fixedAccumulator_ -= fixedDeltaTime_;
        ++steps;
    }
    // At scale 1, a 0.3 s frame owes 15 steps of 0.02 s: 8 run, 0.14 s is dropped.
    if (steps == maxFixedStepsPerFrame && fixedAccumulator_ > fixedDeltaTime_) fixedAccumulator_ = 0;
    return steps;
}

}  // namespace engine
