// The one place that picks the coroutine header: the web toolchain's clang only has the experimental one.
#pragma once

#if __has_include(<coroutine>) && !defined(MYTHQUIZ_EXPERIMENTAL_COROUTINES)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
// Clang 14 says at every coroutine that the experimental header goes in its next release; it is the only one
// this toolchain has, so the note is no fault of ours (from here to the end of the file that includes this).
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
