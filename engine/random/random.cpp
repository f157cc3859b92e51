/*
 * Draws come from one shared state: a generator for values, a queue of scripted values in front of
 * it and a second generator for identifiers. Both Range overloads and value go through next01,
 * which empties the queue before it touches the generator, so scripted draws use up nothing of the
 * seeded sequence. An Rng reads the shared seed override once, while it is constructed, so a
 * repeatable run must call seed before it makes its default-seeded generators.
 */
#include "engine/random/random.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {
struct GlobalRandom {
    std::mt19937 engine{static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
    std::optional<uint32_t> seedOverride;
    std::deque<float> scripted;
    // Separate from the value generator, so making an identifier does not shift the draws that
    // follow.
    std::mt19937 guidEngine{std::random_device{}()};
};
GlobalRandom& global() {
    static GlobalRandom g;
    return g;
}
uint32_t clockSeed() {
    return static_cast<uint32_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}
}  // namespace

float Random::next01() {
    auto& g = global();
    if (!g.scripted.empty()) {
        float v = g.scripted.front();
        g.scripted.pop_front();
        return v;
    }
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(g.engine);
}

float Random::value() { return next01(); }

float Random::Range(float min, float max) { return min + next01() * (max - min); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Range(2, 5) with a draw of 0.5 gives 2 + floor(1.5) = 3; a draw of 1 gives 5, which the next
    // line brings back to 4.
    int v = min + static_cast<int>(std::floor(next01() * static_cast<float>(max - min)));
    return v >= max ? max - 1 : v;  // a draw of exactly 1 stays inside the range
}

void Random::seed(uint32_t seed) {
    auto& g = global();
    g.engine.seed(seed);
    // The XOR gives the two generators different seeds, yet identifiers still repeat from run to
    // run with the same seed.
    g.guidEngine.seed(seed ^ 0x9E3779B9u);
    g.seedOverride = seed;
}

void Random::script(const std::vector<float>& values) {
    auto& q = global().scripted;
    q.insert(q.end(), values.begin(), values.end());
}

std::optional<uint32_t> Random::seedOverride() { return global().seedOverride; }

void Random::reset() {
    auto& g = global();
    g.seedOverride.reset();
    g.scripted.clear();
    g.engine.seed(clockSeed());
    g.guidEngine.seed(std::random_device{}());
}

Rng::Rng() : engine_(Random::seedOverride().value_or(clockSeed())) {}
Rng::Rng(uint32_t seed) : engine_(seed) {}

int Rng::next(int maxExclusive) {
    if (maxExclusive <= 0) return 0;
    return std::uniform_int_distribution<int>(0, maxExclusive - 1)(engine_);
}

std::string newGuid() {
    auto& g = global();
    uint8_t bytes[16];
    for (auto& b : bytes) b = static_cast<uint8_t>(g.guidEngine() & 0xFF);
    // Keeps the low four bits: 0xAB becomes 0x4B.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    char out[37];
    std::snprintf(out, sizeof out, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                  bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return out;
}

}  // namespace engine
