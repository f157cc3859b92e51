// One fuzz target = one source under tests/fuzz/targets/, its entry written with MYTHQUIZ_FUZZ_TARGET(name).
// In the fuzz build (clang, libFuzzer) each source becomes its own fuzzer; in every other build the same
// entries are linked into one replay program, which the suite runs over the inputs kept under
// tests/fuzz/<name>/regressions/, so a fault that a fuzzer once found stays found by any compiler.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

using Entry = int (*)(const uint8_t* data, size_t size);

// Replay build only: makes the entry reachable by its name.
bool registerTarget(const char* name, Entry entry);

inline std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A property that must hold whatever the input: broken, it is a finding like a crash.
[[noreturn]] inline void broken(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: does not hold: %s\n", file, line, what);
    std::abort();
}

}  // namespace fuzz

#define FUZZ_CHECK(cond) ((cond) ? (void)0 : ::fuzz::broken(#cond, __FILE__, __LINE__))

#ifdef MYTHQUIZ_FUZZ_REPLAY
#define MYTHQUIZ_FUZZ_TARGET(name)                                                                \
    static int fuzzEntry(const uint8_t* data, size_t size);                                       \
    [[maybe_unused]] static const bool fuzzRegistered = ::fuzz::registerTarget(#name, fuzzEntry); \
    static int fuzzEntry(const uint8_t* data, size_t size)
#else
#define MYTHQUIZ_FUZZ_TARGET(name) extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
#endif
