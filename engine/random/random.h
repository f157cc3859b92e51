// Random numbers: the global source the games draw from, seedable generators that a component owns, and
// random identifiers. A scenario can seed everything and script the global source's next values.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace engine {

class Random {
public:
    // Uniform in [0, 1].
    static float value();
    // Float range: both ends included. Integer range: min included, max excluded (min when max <= min).
    static float Range(float min, float max);
    static int Range(int min, int max);

    // Seeds the global source and every generator made afterwards with a default seed.
    static void seed(uint32_t seed);
    // The next draws return these values in [0, 1) (scaled into the requested range), then the seeded
    // sequence goes on.
    static void script(const std::vector<float>& values);
    // The seed that new generators take instead of the clock, when one was set.
    static std::optional<uint32_t> seedOverride();
    // Forgets the seed override and the script (tests start from a clean slate).
    static void reset();

private:
    static float next01();
};

// A pseudo-random generator of its own, for a component that draws independently of the global source.
class Rng {
public:
    Rng();  // the seed override if one is set, else a seed from the clock
    explicit Rng(uint32_t seed);
    // Uniform integer in [0, maxExclusive); 0 when maxExclusive <= 0.
    int next(int maxExclusive);

private:
    std::mt19937 engine_;
};

// A new random identifier in the 36-character text form: 8-4-4-4-12 lower-case hex digits.
std::string newGuid();

}  // namespace engine
