#pragma once

// The coroutine library types under one name: the web toolchain's libc++ (13) has them only
// in <experimental/coroutine>, which clang 14 accepts for C++20 coroutines.
#if __has_include(<coroutine>)
#include <coroutine>
namespace spanfall::coro {
using std::coroutine_handle;
using std::suspend_always;
} // namespace spanfall::coro
#else
#include <experimental/coroutine>
// clang 14 warns at every coroutine that the experimental traits will go in LLVM 15; this
// toolchain has no other.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
namespace spanfall::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace spanfall::coro
#endif
