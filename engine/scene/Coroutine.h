#pragma once
// The C++20 coroutine library under one name, `engine::coro`, for every toolchain the game builds
// with. GCC and newer standard libraries ship <coroutine>; the libc++ of the web toolchain (clang 14,
// libc++ 13) still has the same types only under <experimental/coroutine>. Shared code includes this
// header and writes coro::coroutine_handle, coro::suspend_always, and so on.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#else
#error "No coroutine library: a C++20 standard library with <coroutine> is needed"
#endif
